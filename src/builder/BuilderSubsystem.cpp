/*
 * Owns the make-executable dialog, registers its menu command with the window, and clears the
 * dialog's file list whenever a new document is made.
 */
#include "builder/BuilderSubsystem.h"

#include "forms/CommandTable.h"
#include "shell/host/HostRegistries.h"

namespace orv {

TBuilderSubsystem::TBuilderSubsystem(const THost& host)
    : mixFile_(host.documents, host.feedback, host.settings) {
  host.window.Commands().Register("mnuMakeExeFile", [this] { mnuMakeExeFileClick(); });
  host.window.Registries().OnNewDocument([this] { mixFile_.btnClearClick(); });
}

void TBuilderSubsystem::mnuMakeExeFileClick() {
  mixFile_.FormShow();
  if (ShowMixFile) ShowMixFile(mixFile_);
}

}  // namespace orv
