#pragma once

// Skins in the main window: the loader (which also shows the settings file's skin once the
// window has started), the skin dialog and its menu command. Made before the window starts.

#include <functional>

#include "appearance/SkinLoader.h"
#include "appearance/frmSetting.h"
#include "shell/host/Host.h"

namespace orv {

class TAppearanceSubsystem {
 public:
  explicit TAppearanceSubsystem(const THost& host);
  TAppearanceSubsystem(const TAppearanceSubsystem&) = delete;
  TAppearanceSubsystem& operator=(const TAppearanceSubsystem&) = delete;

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
