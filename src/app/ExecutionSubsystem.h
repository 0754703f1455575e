#pragma once

// Running programs wired into the main window: the runner with its channel, the macro
// interpreter the channel hands its macros to, the security tool and the file association,
// their commands registered with the window. The program makes one after the main window has
// started and keeps it for the window's life; the Qt layer watches Runner().Endpoints().

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "execution/FileAssociation.h"
#include "execution/Runner.h"
#include "execution/frmSecurityTool.h"
#include "macros/MacroInterpreter.h"
#include "platform/EndpointFolder.h"

namespace orv {

struct THost;

struct TExecutionOptions {
  std::uint32_t handle = ProcessWindowHandle();
  std::string serviceName = "orvedit";    // the program file name before its first full stop
  std::string editorProgram = "orvedit";  // the editor's program file in AppPath
  std::optional<EndpointFolder> folder;   // the default endpoint folder when not given
};

class TExecutionSubsystem {
 public:
  explicit TExecutionSubsystem(const THost& host, TExecutionOptions options = {});

  TRunner& Runner() { return runner_; }
  TMacroInterpreter& Macros() { return macros_; }
  TfrmSecurityTool& SecurityTool() { return securityTool_; }
  TFileAssociation& Association() { return association_; }

  void mnuSecurityToolClick();
  // Shows the security tool modally (the Qt layer's dialog); nothing while none is attached.
  std::function<void(TfrmSecurityTool&)> ShowSecurityTool;

 private:
  void RegisterCommands(const THost& host);

  TRunner runner_;
  TMacroInterpreter macros_;
  TfrmSecurityTool securityTool_;
  TFileAssociation association_;
};

}  // namespace orv
