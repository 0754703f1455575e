#pragma once

// Loading a skin: its icon strips replace the toolbar and menu icons and the tool tabs'
// icons, the skin's name becomes the option skinName, and the tab bar is drawn again. Cutting
// bitmaps is the Qt layer's part, behind TSkinPainter.

#include <string>

namespace orv {

class TFeedbackHost;
class TSettingsHost;

class TSkinPainter {
 public:
  virtual ~TSkinPainter() = default;
  // Clear the image list, give it icons of `size` pixels and cut them from the strip, the
  // strip's top-left colour transparent; the toolbar buttons become size + 8 pixels. False
  // when the bitmap cannot be read: the list then holds blank icons.
  virtual bool ReplaceMainImages(const std::string& bitmap, int size) = 0;
  virtual bool ReplaceToolTabImages(const std::string& bitmap, int size) = 0;
  virtual void RedrawTabBar() = 0;
};

class TSkinLoader {
 public:
  TSkinLoader(TSettingsHost& settings, TFeedbackHost& feedback)
      : settings_(settings), feedback_(feedback) {}

  // The Qt layer's painter; without one only the skin's name is taken.
  TSkinPainter* Painter = nullptr;

  // An empty name means "default". A strip the folder lacks leaves those icons as they were.
  void LoadSkin(const std::string& name);

 private:
  TSettingsHost& settings_;
  TFeedbackHost& feedback_;
};

}  // namespace orv
