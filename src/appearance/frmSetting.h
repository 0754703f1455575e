#pragma once

// The skin dialog, headless: the skins to choose from with a preview of their strips and
// their description, and the tab-bar style. The Qt view binds its controls to the models here
// and calls the handlers.

#include <string>
#include <vector>

#include "appearance/SkinLoader.h"

namespace orv {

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

}  // namespace orv
