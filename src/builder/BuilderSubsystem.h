#pragma once

// The builder in the main window: the make-executable dialog, its menu command, and a new
// document clearing the dialog's list. Made before the window starts.

#include <functional>

#include "builder/frmMixFile.h"
#include "shell/host/Host.h"

namespace orv {

class TBuilderSubsystem {
 public:
  explicit TBuilderSubsystem(const THost& host);
  TBuilderSubsystem(const TBuilderSubsystem&) = delete;
  TBuilderSubsystem& operator=(const TBuilderSubsystem&) = delete;

  TfrmMixFile& MixFile() { return mixFile_; }
  // Shows the dialog modally (the Qt layer's); nothing while none is attached.
  std::function<void(TfrmMixFile&)> ShowMixFile;
  void mnuMakeExeFileClick();

 private:
  TfrmMixFile mixFile_;
};

}  // namespace orv
