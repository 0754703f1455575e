#include "appearance/AppearanceSubsystem.h"

#include <string>

#include "forms/CommandTable.h"
#include "shell/host/HostRegistries.h"

namespace orv {

TAppearanceSubsystem::TAppearanceSubsystem(const THost& host)
    : loader_(host.settings, host.feedback), setting_(host.settings, host.feedback, loader_) {
  host.window.Commands().Register("mnuSkin", [this] { mnuSkinClick(); });
  // The skin of the settings file, once they are read (the default one is already shown).
  host.window.Registries().OnStarted([this, &settings = host.settings] {
    const std::string name = settings.Options().skinName;
    if (name != "default") loader_.LoadSkin(name);
  });
}

void TAppearanceSubsystem::mnuSkinClick() {
  setting_.FormShow();
  if (ShowSetting) ShowSetting(setting_);
}

}  // namespace orv
