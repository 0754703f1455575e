/*
 * Drives runs and the channel back from the runtimes. A run finds the runtime for the language
 * mode, records the caret row and the backup, writes the security level and the run copy, plays a
 * cue, and then starts the runtime's command line. The line-by-line run writes no security record.
 * Stop and Pause broadcast a copy-data message to the runtime windows. Stop with last line sends
 * an execute request; when no runtime answers, it starts one without focus and retries while
 * serving this window's own endpoints. Incoming copy-data number 0 and execute requests become
 * macro lines for OnMacro, and errors that escape a handler are shown in a message box.
 */
#include "execution/Runner.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "editor/EditorEx.h"
#include "execution/CommandLines.h"
#include "execution/SecurityRecord.h"
#include "forms/CommandTable.h"
#include "foundation/cp932.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "platform/CopyData.h"
#include "platform/ExecuteRequest.h"
#include "platform/FileOps.h"
#include "platform/Process.h"
#include "platform/RuntimeSearch.h"
#include "platform/Ui.h"
#include "platform/WindowEndpoint.h"
#include "shell/host/Host.h"
#include "shell/host/HostRegistries.h"

namespace orv {

namespace {

// The runtime started only to take "break orvedit" should not take the focus from the editor.
// Window managers that follow the startup-notification protocol (the toolkits hand
// DESKTOP_STARTUP_ID on to the first window) do not activate a window whose launch time is 0.
// Starting it minimised is the runtime's own choice: X11 gives another program no say.
class LaunchWithoutFocus {
 public:
  // The previous value is kept so that the destructor can restore it. The changed variable
  // therefore lives only as long as this object.
  LaunchWithoutFocus() {
    if (const char* previous = std::getenv(kVariable)) previous_ = previous;
    ::setenv(kVariable, "orvedit-stop_TIME0", 1);
  }
  ~LaunchWithoutFocus() {
    if (previous_) {
      ::setenv(kVariable, previous_->c_str(), 1);
    } else {
      ::unsetenv(kVariable);
    }
  }
  LaunchWithoutFocus(const LaunchWithoutFocus&) = delete;
  LaunchWithoutFocus& operator=(const LaunchWithoutFocus&) = delete;

 private:
  static constexpr const char* kVariable = "DESKTOP_STARTUP_ID";
  std::optional<std::string> previous_;
};

constexpr const char* kEditorClass = "TfrmOrvedit";
constexpr const char* kCommandTopic = "command";
constexpr const char* kRuntimeService = "orvanta";
constexpr const char* kStopWithLastLine = "break orvedit";
constexpr const char* kOrvantaRuntime = "orvanta.exe";

// The views point into the received message, so each line is copied into its own string before it
// is handed on.
std::vector<std::string> MacroLines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::string_view line : SplitLines(text)) lines.emplace_back(line);
  return lines;
}

}  // namespace

// The process id serves as the handle, which gives each running editor its own number after
// "-debug::".
std::uint32_t ProcessWindowHandle() { return static_cast<std::uint32_t>(::getpid()); }

// By default StartCommand calls RunCommand. Tests replace it to see command lines without starting
// anything.
TRunner::TRunner(const THost& host, std::uint32_t handle, std::string serviceName)
    : StartCommand([](std::string_view commandLine) { return RunCommand(commandLine); }),
      host_(host),
      notice_(host.feedback.Services(),
              [&feedback = host.feedback](std::string_view text) { feedback.SetStatusText(text); }),
      handle_(handle),
      serviceName_(std::move(serviceName)) {}

TRunner::~TRunner() = default;

// ------------------------------------------------------------------------------ channel

// A message handled on the event loop: whatever escapes it is the application's error report.
template <typename Message>
std::function<void(const Message&)> TRunner::Reporting(void (TRunner::*handler)(const Message&)) {
  // The wrapper captures `this`, so it is valid only while the runner lives; the runner owns the
  // endpoints that hold it. Only exceptions derived from std::exception are caught and shown.
  return [this, handler](const Message& message) {
    try {
      (this->*handler)(message);
    } catch (const std::exception& error) {
      Report(error);
    }
  };
}

void TRunner::OpenChannel(std::optional<EndpointFolder> folder) {
  // Both old endpoints are dropped first, so a reopen that fails leaves no stale endpoint behind
  // and ChannelOpen returns false.
  service_.reset();
  window_.reset();
  std::string reason;
  folder_ = folder ? std::move(folder) : EndpointFolder::OpenDefault(&reason);
  if (!folder_) {
    host_.feedback.SetStatusText(reason);
    return;
  }
  window_ = WindowEndpoint::Create(*folder_, kEditorClass, handle_,
                                   Reporting(&TRunner::CopyDataMessage), &reason);
  if (!window_) {
    host_.feedback.SetStatusText(reason);
    return;
  }
  // The service is made only after the window endpoint exists. If the service fails, the window
  // endpoint stays and ChannelOpen still returns true.
  service_ = ServiceEndpoint::Create(*folder_, serviceName_, handle_, {kCommandTopic},
                                     Reporting(&TRunner::ExecuteMacroRequest), &reason);
  if (!service_) host_.feedback.SetStatusText(reason);
}

std::vector<ListeningEndpoint*> TRunner::Endpoints() const {
  std::vector<ListeningEndpoint*> endpoints;
  if (window_) endpoints.push_back(window_.get());
  if (service_) endpoints.push_back(service_.get());
  return endpoints;
}

void TRunner::ProcessPending(ListeningEndpoint& endpoint) {
  try {
    endpoint.ProcessPending();
  } catch (const std::exception& error) {
    Report(error);
  }
}

// When an error escapes, it is shown and the call returns true; otherwise the result of
// ProcessOwnEndpoints is returned.
bool TRunner::ServeEndpoints(std::chrono::milliseconds timeout) {
  try {
    return ProcessOwnEndpoints(timeout);
  } catch (const std::exception& error) {
    Report(error);
    return true;
  }
}

void TRunner::Report(const std::exception& error) {
  host_.feedback.Services().ShowMessage(error.what());
}

void TRunner::CopyDataMessage(const CopyData& message) {
  // Any number other than 0, for example 1001, is dropped, and so is everything while no macro
  // taker is set.
  if (message.number != kMacroNumber || !OnMacro) return;
  OnMacro(message.sender, MacroLines(message.text));
}

void TRunner::ExecuteMacroRequest(const ExecuteRequest& request) {
  // An execute request carries no sender window, so the macro taker gets 0 as the sender.
  if (OnMacro) OnMacro(0, MacroLines(request.command));
}

// ---------------------------------------------------------------------------- running

std::string TRunner::RunCopy() const {
  return RunCopyPath(host_.documents.FileName(), host_.settings.DataPath());
}

bool TRunner::WriteRunCopy(const std::string& path) {
  try {
    host_.documents.WriteCopy(path);
  } catch (const Error& error) {
    host_.feedback.Services().ShowMessage(error.what());
    return false;
  }
  return true;
}

std::optional<std::string> TRunner::Runtime(std::string_view name) {
  return notice_.Find(host_.settings.AppPath(), name);
}

void TRunner::Start(const std::string& runtime, const std::optional<std::string>& commandLine) {
  // A runtime that was found but would not start is said, as one that is missing: a run that
  // shows nothing must never look like a run that worked.
  if (commandLine && !StartCommand(*commandLine)) notice_.NotStarted(runtime);
}

void TRunner::mnuRunClick() {
  // Without a runtime nothing is written: no run copy, no security record.
  const std::optional<std::string> runtime =
      Runtime(RuntimeFileName(host_.documents.Mode(), host_.settings.Options().lumiraRunMode));
  if (!runtime) return;
  // The caret row is recorded before anything else is written, so even a run that fails later
  // keeps its start row.
  host_.documents.SetRunStartRow(host_.documents.ActiveEditor().CaretRow());
  const std::string copy = RunCopy();
  host_.documents.AddBakFile(copy);
  // The security record is written before the copy. If it fails, no copy is written and nothing is
  // started.
  try {
    RecordRunSecurity(host_.documents.FileName(), host_.settings.DataPath(),
                      host_.settings.Options().securityLevel);
  } catch (const Error& error) {
    host_.feedback.Services().ShowMessage(error.what());
    return;
  }
  if (!WriteRunCopy(copy)) return;
  host_.feedback.PlayCue(TCue::Ki);
  const bool followLine = host_.settings.Options().followRunningLine;
  Start(*runtime, RunCommandLine(*runtime, copy, handle_, followLine));
}

// The line-by-line run writes no security record and records no start row; the level travels on
// the command line instead.
void TRunner::mnuLineStopClick() {
  const std::optional<std::string> runtime = Runtime(kOrvantaRuntime);
  if (!runtime) return;
  const std::string copy = RunCopy();
  if (!WriteRunCopy(copy)) return;
  host_.feedback.PlayCue(TCue::Ki);
  Start(*runtime,
        LineStopCommandLine(*runtime, handle_, host_.settings.Options().securityLevel, copy));
}

void TRunner::SendToRuntimes(const char* text) {
  // StopCommand is set even when there is no endpoint folder, so it always holds the last text
  // that was asked for.
  StopCommand = text;
  if (!folder_) return;
  BroadcastCopyData(*folder_, kRuntimeWindowClasses, StopCommand, kRuntimeNumber, handle_);
}

void TRunner::mnuStopClick() { SendToRuntimes("break"); }

void TRunner::mnuPauseClick() { SendToRuntimes("pause"); }

void TRunner::mnuStop2Click() {
  if (!folder_) return;
  auto request = [this] {
    return SendExecuteRequest(*folder_, kRuntimeService, kCommandTopic, kStopWithLastLine,
                              kRuntimeAnswerLimit);
  };
  // A reply, or any failure other than a missing endpoint, ends here; only a missing endpoint
  // leads to starting a runtime.
  if (request() != SendResult::NoEndpoint) return;
  // Every error on this way is silent, a missing runtime too.
  const std::optional<std::string> runtime =
      LookUpRuntime(host_.settings.AppPath(), kOrvantaRuntime).path;
  const std::optional<std::string> program = runtime ? QuoteProgram(*runtime) : std::nullopt;
  if (!program) return;
  bool startedRuntime = false;
  {
    // The scope ends right after the start, so the environment variable is restored before the
    // wait loop begins.
    const LaunchWithoutFocus unfocused;
    startedRuntime = StartCommand(*program);
  }
  if (!startedRuntime) return;
  // The runtime just started needs a moment before it serves its endpoint; this window's own
  // endpoints are served meanwhile.
  const auto start = std::chrono::steady_clock::now();
  // The service list is checked before each request so that no request is sent before the runtime
  // is listed. Each round serves this window's endpoints for up to 20 ms. After StartedRuntimeWait
  // (5000 ms by default) the loop gives up silently.
  while (RemainingTime(start, StartedRuntimeWait).count() > 0) {
    if (!EnumerateServices(*folder_, kRuntimeService).empty() &&
        request() != SendResult::NoEndpoint) {
      return;
    }
    ServeEndpoints(std::chrono::milliseconds(20));
  }
}

void TRunner::mnuVlumiClick(int tag) {
  // Tags outside 0 to 2 are ignored; for example, a tag of 3 leaves the run mode unchanged.
  if (tag < 0 || tag > 2) return;
  host_.settings.Options().lumiraRunMode = tag;
}

// A tool script is passed to the runtime by its path, without a run copy or a security record.
void TRunner::RunTool(const std::string& path) {
  const std::optional<std::string> runtime = Runtime(kOrvantaRuntime);
  if (runtime) Start(*runtime, ToolCommandLine(*runtime, path, handle_));
}

void TRunner::mnuAboutClick() {
  // Without the runtime that would show the about script, the editor says it itself.
  if (!LookUpRuntime(host_.settings.AppPath(), kOrvantaRuntime).path) {
    host_.feedback.Services().ShowMessage(AboutText());
    return;
  }
  RunTool(host_.settings.AppPath() + "tools" + PathDelim + "about" + PathDelim + "about.ovt");
}

std::string TRunner::AboutText() const {
  return Sjis("おるばんたエディタ ") + ORV_VERSION +
         Sjis(
             "\r\n\r\nライセンス: 開発者がすべての権利を保有しています。\r\n\r\n"
             "プログラムのフォルダ: ") +
         host_.settings.AppPath() + Sjis("\r\n設定とデータのフォルダ: ") +
         host_.settings.DataPath() + Sjis("\r\nツールのフォルダ: ") +
         host_.settings.Options().toolsDir + Sjis("\r\nマニュアルのフォルダ: ") +
         host_.settings.Options().docDir +
         Sjis("\r\n\r\nおるばんたのランタイムがないので、エディタがこの案内を出しています。");
}

void TRunner::mnuDEMOClick() { RunTool(host_.settings.AppPath() + "orvanta.ovt"); }

void TRunner::mnuTaiwaClick() {
  RunTool(host_.settings.AppPath() + "tools" + PathDelim + Sjis("対話式実行ツール.ovt"));
}

void TRunner::mnuRegToolClick() {
  RunTool(host_.settings.AppPath() + "tools" + PathDelim + "RegMenu.ovt");
}

void TRunner::mnuInstallerClick() {
  RunTool(host_.settings.AppPath() + "tools" + PathDelim + "install.ovt");
}

}  // namespace orv
