#pragma once

// The skin dialog, headless: the skins to choose from with a preview of their strips and
// their description, and the tab-bar style. The Qt view binds its controls to the models here
// and calls the handlers.

#include <functional>
#include <string>
#include <vector>

#include "appearance/SkinLoader.h"

namespace orv {

struct THost;
class TFeedbackHost;
class TSettingsHost;

class TfrmSetting {
 public:
  TfrmSetting(TSettingsHost& settings, TFeedbackHost& feedback, TSkinLoader& loader);

  std::vector<std::string> lstSkin;  // skin folder names
  int lstSkinIndex = -1;             // the chosen skin, -1 for none
  bool chkXP = true;                 // "ツールタブを XP っぽくする"
  std::vector<std::string> memSkin;  // the description's lines
  std::string imgPrev;               // the bitmap of the upper preview (menu.bmp), or ""
  std::string imgPrev2;              // the lower preview's (tab.bmp), or ""
  bool btnOkEnabled = true;
  bool CloseRequested = false;  // the view closes the dialog

  void FormShow();
  void btnSkinEnumClick();
  void lstSkinClick();
  void btnOkClick();
  void btnCancelClick();

 private:
  TSettingsHost& settings_;
  TFeedbackHost& feedback_;
  TSkinLoader& loader_;
};

// Skins wired into the main window: the loader (also at start-up), the dialog and its menu
// command.
class TAppearance {
 public:
  explicit TAppearance(const THost& host);

  TSkinLoader& Loader() { return loader_; }
  TfrmSetting& Setting() { return setting_; }
  // Shows the dialog modally (the Qt layer's); nothing while none is attached.
  std::function<void(TfrmSetting&)> ShowSetting;
  void mnuSkinClick();

 private:
  TSkinLoader loader_;
  TfrmSetting setting_;
};

}  // namespace orv
