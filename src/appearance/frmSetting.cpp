/*
 * Drives the skin dialog's state through the public fields the view binds to. FormShow lists the
 * skin folders under the application path and loads the XP option. Choosing a skin fills the
 * preview bitmap paths and the description lines. OK writes the option back and loads the chosen
 * skin before asking the view to close; Cancel only asks it to close.
 */
#include "appearance/frmSetting.h"

#include "appearance/AppearanceTexts.h"
#include "appearance/SkinInfo.h"
#include "foundation/files.h"
#include "platform/Ui.h"
#include "shell/host/Host.h"

namespace orv {

namespace t = appearance_texts;

TfrmSetting::TfrmSetting(TSettingsHost& settings, TFeedbackHost& feedback, TSkinLoader& loader)
    : settings_(settings), feedback_(feedback), loader_(loader) {}

void TfrmSetting::FormShow() {
  CloseRequested = false;
  btnSkinEnumClick();
  chkXP = settings_.Options().skinXP;
}

void TfrmSetting::btnSkinEnumClick() {
  lstSkin = ListSkins(settings_.AppPath());
  // Resetting the choice stops an index into the old list from pointing at a different skin once
  // the list is rebuilt.
  lstSkinIndex = -1;
}

void TfrmSetting::lstSkinClick() {
  imgPrev.clear();
  imgPrev2.clear();
  memSkin.clear();
  // An index outside the list counts as no choice, so the previews and description stay empty.
  if (lstSkinIndex < 0 || lstSkinIndex >= static_cast<int>(lstSkin.size())) return;
  const std::string folder =
      SkinFolder(settings_.AppPath(), lstSkin[static_cast<std::size_t>(lstSkinIndex)]);
  if (FileExists(folder + "menu.bmp")) imgPrev = folder + "menu.bmp";
  if (FileExists(folder + "tab.bmp")) imgPrev2 = folder + "tab.bmp";
  const TSkinInfo info = ReadSkinInfo(folder);
  memSkin = {t::kSkinLine + info.name,
             t::kDescriptionLine + info.description,
             t::kRuleLine,
             t::kAuthorLine + info.author,
             t::kMailLine + info.mail,
             t::kWebLine + info.web};
}

void TfrmSetting::btnOkClick() {
  // Without a choice nothing is saved and the dialog stays open.
  if (lstSkinIndex < 0 || lstSkinIndex >= static_cast<int>(lstSkin.size())) {
    feedback_.Services().ShowMessage(t::kNoSkinChosen);
    return;
  }
  settings_.Options().skinXP = chkXP;
  // The OK button is disabled only while LoadSkin runs.
  btnOkEnabled = false;
  loader_.LoadSkin(lstSkin[static_cast<std::size_t>(lstSkinIndex)]);
  btnOkEnabled = true;
  CloseRequested = true;
}

void TfrmSetting::btnCancelClick() { CloseRequested = true; }

}  // namespace orv
