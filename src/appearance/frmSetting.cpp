#include "appearance/frmSetting.h"

#include "appearance/AppearanceTexts.h"
#include "appearance/SkinInfo.h"
#include "foundation/files.h"
#include "platform/Ui.h"
#include "shell/EditorHost.h"

namespace orv {

namespace t = appearance_texts;

TfrmSetting::TfrmSetting(TEditorHost& host, TSkinLoader& loader) : host_(host), loader_(loader) {}

void TfrmSetting::FormShow() {
  CloseRequested = false;
  btnSkinEnumClick();
  chkXP = host_.Skin().xp;
}

void TfrmSetting::btnSkinEnumClick() {
  lstSkin = ListSkins(host_.AppPath());
  lstSkinIndex = -1;
}

void TfrmSetting::lstSkinClick() {
  imgPrev.clear();
  imgPrev2.clear();
  memSkin.clear();
  if (lstSkinIndex < 0 || lstSkinIndex >= static_cast<int>(lstSkin.size())) return;
  const std::string folder =
      SkinFolder(host_.AppPath(), lstSkin[static_cast<std::size_t>(lstSkinIndex)]);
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
  if (lstSkinIndex < 0 || lstSkinIndex >= static_cast<int>(lstSkin.size())) {
    host_.Services().ShowMessage(t::kNoSkinChosen);
    return;
  }
  host_.Skin().xp = chkXP;
  btnOkEnabled = false;
  loader_.LoadSkin(lstSkin[static_cast<std::size_t>(lstSkinIndex)]);
  btnOkEnabled = true;
  CloseRequested = true;
}

void TfrmSetting::btnCancelClick() { CloseRequested = true; }

TAppearance::TAppearance(TEditorHost& host) : loader_(host), setting_(host, loader_) {
  host.Commands().Register("mnuSkin", [this] { mnuSkinClick(); });
  host.Hooks().LoadSkin = [this](const std::string& name) { loader_.LoadSkin(name); };
}

void TAppearance::mnuSkinClick() {
  setting_.FormShow();
  if (ShowSetting) ShowSetting(setting_);
}

}  // namespace orv
