#pragma once

// The user's tools in the main window: the macro tab with the Tool menu, the clipboard tab, and
// the macro interpreter by which runtimes and tool scripts drive the editor. Made before the
// window starts: the macro tab and the Tool menu take part in its start-up.

#include "macros/ClipboardTab.h"
#include "macros/MacroInterpreter.h"
#include "macros/MacroTab.h"
#include "shell/host/Host.h"

namespace orv {

class TMacrosSubsystem {
 public:
  explicit TMacrosSubsystem(const THost& host);
  TMacrosSubsystem(const TMacrosSubsystem&) = delete;
  TMacrosSubsystem& operator=(const TMacrosSubsystem&) = delete;

  TMacroTab& Tools() { return tools_; }
  TClipboardTab& Clipboard() { return clipboard_; }
  TMacroInterpreter& Interpreter() { return interpreter_; }

 private:
  TMacroTab tools_;
  TClipboardTab clipboard_;
  TMacroInterpreter interpreter_;
};

}  // namespace orv
