#pragma once

// Running programs: Run, the line-by-line run, Stop, Pause, stop with last line, the Lumira
// run mode, tool scripts, and the channel by which runtimes and tool scripts talk back. The
// main window is a window endpoint of class "TfrmOrvedit" whose handle is the number passed
// after "-debug::", and serves the execute-request service "orvedit", topic "command"; both
// hand their macros to OnMacro (the macro interpreter).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "execution/RuntimeNotice.h"
#include "platform/EndpointFolder.h"
#include "platform/IpcFrames.h"
#include "shell/host/Host.h"

namespace orv {

class ListeningEndpoint;
class ServiceEndpoint;
class WindowEndpoint;

inline constexpr std::uint32_t kMacroNumber = 0;       // copy-data number of a macro
inline constexpr std::uint32_t kRuntimeNumber = 1001;  // copy-data number of "break", "pause"

// The handle of this program's main window: its process id.
std::uint32_t ProcessWindowHandle();

class TRunner {
 public:
  using MacroHandler = std::function<void(std::uint32_t sender, const std::vector<std::string>&)>;

  // `serviceName`: the program file name before its first full stop.
  TRunner(const THost& host, std::uint32_t handle = ProcessWindowHandle(),
          std::string serviceName = "orvedit");
  ~TRunner();
  TRunner(const TRunner&) = delete;
  TRunner& operator=(const TRunner&) = delete;

  // Makes the window and service endpoints in the endpoint folder (the default one unless a
  // folder is given). When the channel cannot be used the reason goes to the status bar and
  // the editor goes on without it: runs still start, nothing comes back.
  void OpenChannel(std::optional<EndpointFolder> folder = std::nullopt);
  bool ChannelOpen() const { return window_ != nullptr; }
  std::uint32_t Handle() const { return handle_; }
  // The endpoints the event loop watches (their Fd()), and how it serves one of them: an
  // error that escapes a macro is shown as the application's error report.
  std::vector<ListeningEndpoint*> Endpoints() const;
  void ProcessPending(ListeningEndpoint& endpoint);
  // A headless event loop: serves the endpoints made on this thread for up to `timeout`.
  bool ServeEndpoints(std::chrono::milliseconds timeout);

  // ------------------------------------------------------------------------- handlers
  void mnuRunClick();
  void mnuLineStopClick();
  void mnuStopClick();
  void btnStopClick() { mnuStopClick(); }
  void mnuPauseClick();
  void mnuStop2Click();
  void mnuVlumiClick(int tag);  // mnuVlumi, mnuGlumi, mnuClumi: tags 0, 1, 2
  void RunTool(const std::string& path);
  void mnuAboutClick();
  void mnuDEMOClick();
  void mnuTaiwaClick();
  void mnuRegToolClick();
  void mnuInstallerClick();

  // A copy-data message to the main window: number 0 carries a macro, others are ignored.
  void CopyDataMessage(const CopyData& message);
  // An execute request on the topic "command".
  void ExecuteMacroRequest(const ExecuteRequest& request);

  MacroHandler OnMacro;
  // Starts a command line without waiting (RunCommand); a seam for tests.
  std::function<bool(std::string_view commandLine)> StartCommand;
  // The text the last Stop or Pause sent.
  std::string StopCommand;
  // How long stop with last line waits for a runtime it started to answer.
  std::chrono::milliseconds StartedRuntimeWait{5000};

 private:
  std::string RunCopy() const;
  bool WriteRunCopy(const std::string& path);
  // The runtime `name` as the search finds it; nothing, once the user is told, when there is
  // none.
  std::optional<std::string> Runtime(std::string_view name);
  void Start(const std::string& runtime, const std::optional<std::string>& commandLine);
  // The editor's own About: version, licence and the folders in use.
  std::string AboutText() const;
  void SendToRuntimes(const char* text);
  void Report(const std::exception& error);
  template <typename Message>
  std::function<void(const Message&)> Reporting(void (TRunner::*handler)(const Message&));

  THost host_;
  TRuntimeNotice notice_;
  std::uint32_t handle_;
  std::string serviceName_;
  std::optional<EndpointFolder> folder_;
  std::unique_ptr<WindowEndpoint> window_;
  std::unique_ptr<ServiceEndpoint> service_;
};

}  // namespace orv
