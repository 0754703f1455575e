#pragma once

// The reference tabs wired into the main window: the command tab, the GUI parts tab, the
// browser tab, help and word completion, their menu and popup commands, their part in the
// reload of the tool tabs, and their lists as drag sources for the editors. Made before the
// window starts (the tabs are filled during start-up).

#include "reference/BrowserTab.h"
#include "reference/CommandTab.h"
#include "reference/GuiPartsTab.h"
#include "reference/Help.h"
#include "reference/WordCompletion.h"
#include "shell/host/Host.h"

namespace orv {

class TReferenceSubsystem {
 public:
  explicit TReferenceSubsystem(const THost& host);
  TReferenceSubsystem(const TReferenceSubsystem&) = delete;
  TReferenceSubsystem& operator=(const TReferenceSubsystem&) = delete;

  TCommandTab& Commands() { return commands_; }
  TGuiPartsTab& GuiParts() { return guiParts_; }
  TBrowserTab& Browser() { return browser_; }
  THelp& Help() { return help_; }
  TWordCompletion& Completion() { return completion_; }

  // The command list's "エディタにサンプルを挿入": the sample of the selected command's page.
  void mnuInsSampleClick();

 private:
  void RegisterCommands();
  // While word completion is open its popup takes the characters typed into the editor.
  bool CompletionTakesCharacter();
  // The browser tab's address list: the manual and the product site.
  void ListBrowserAddresses();

  THost host_;
  TCommandTab commands_;
  TGuiPartsTab guiParts_;
  TBrowserTab browser_;
  THelp help_;
  TWordCompletion completion_;
};

}  // namespace orv
