#pragma once

// Running programs in the main window: the runner with its channel, the security tool and the
// file association, their commands registered with the window. Made before the window starts;
// the channel opens once the window has started. Macros the channel receives go to OnMacro's
// taker (the program hands them to the macro interpreter); the Qt layer watches
// Runner().Endpoints().

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "execution/FileAssociation.h"
#include "execution/Runner.h"
#include "execution/frmSecurityTool.h"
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
  TExecutionSubsystem(const TExecutionSubsystem&) = delete;
  TExecutionSubsystem& operator=(const TExecutionSubsystem&) = delete;

  TRunner& Runner() { return runner_; }
  TfrmSecurityTool& SecurityTool() { return securityTool_; }
  TFileAssociation& Association() { return association_; }

  void mnuSecurityToolClick();
  // Shows the security tool modally (the Qt layer's dialog); nothing while none is attached.
  std::function<void(TfrmSecurityTool&)> ShowSecurityTool;

 private:
  void RegisterCommands(const THost& host);

  TRunner runner_;
  TfrmSecurityTool securityTool_;
  TFileAssociation association_;
  std::optional<EndpointFolder> folder_;  // until the channel opens
};

}  // namespace orv
