#pragma once

// Skins in the Qt program: icon strips cut into the window's image lists, and the painter
// the headless skin loader works through.

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <optional>
#include <vector>

#include "appearance/SkinLoader.h"

namespace orv {

class MainWindow;

// `count` square icons of `size` pixels side by side from the left of a strip, the colour of
// its top-left pixel transparent; nothing when the bitmap cannot be read. Where the strip has
// a twin drawn at twice the size beside it ("menu@2x.bmp"), the icons take it for screens
// scaled by two.
std::optional<std::vector<QIcon>> CutIconStrip(const QString& path, int size, int count);
// The twin's name: "@2x" before the extension.
QString DoubleSizeStripPath(const QString& path);
// The whole strip as it looks on the toolbar (its top-left colour transparent); a null pixmap
// when it cannot be read.
QPixmap StripPreview(const QString& path);

class SkinPainter : public TSkinPainter {
 public:
  explicit SkinPainter(MainWindow& window) : window_(window) {}

  bool ReplaceMainImages(const std::string& bitmap, int size) override;
  bool ReplaceToolTabImages(const std::string& bitmap, int size) override;
  void RedrawTabBar() override;

 private:
  MainWindow& window_;
};

}  // namespace orv
