#pragma once

// What the running program hands its main window: its own folder, the folder it may write
// to, and the command line in Shift-JIS.

#include <string>

#include "shell/frmOrvedit.h"

namespace orv {

// AppPath is the program's folder; the files the program writes go there when it is writable,
// otherwise to $XDG_CONFIG_HOME/orvedit/. A relative argument is taken from the current
// folder. An argument that Shift-JIS cannot hold is refused (TOrveditEnvironment::refusedArg),
// never read as another name. Throws orv::Error when Shift-JIS cannot hold the program's own
// folder.
TOrveditEnvironment ProgramEnvironment(int argc, const char* const* argv);

}  // namespace orv
