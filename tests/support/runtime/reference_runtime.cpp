// The reference runtime: a test peer that behaves towards the editor as a language runtime
// must (docs/runtime-protocol.md). It is installed in a test application folder under the
// runtime names; it never interprets a program. Each line of the script counts as one executed
// line; a line that starts with "!" steers the peer itself:
//   !note TEXT         record TEXT
//   !wait              serve the channel until "break" arrives (at most 20 s)
//   !sleep N           serve the channel for N milliseconds
//   !send TEXT         send TEXT as copy-data number 0 to the window given by -debug::
//   !exec SERVICE TEXT send TEXT as an execute request on topic "command" to SERVICE
// Its script is the file it is given, or the main entry of a pack: of the file named after
// "-runtime" (a mini executable), or else of its own program file when a pack is appended to
// it (a full executable).
// Everything it is given and does is appended to a record file, one event a line:
// ORV_RUNTIME_RECORD when set, otherwise "runtime-record.txt" beside the program.

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "builder/PackReader.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "platform/CopyData.h"
#include "platform/EndpointFolder.h"
#include "platform/ExecuteRequest.h"
#include "platform/WindowEndpoint.h"

namespace {

using namespace orv;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kStopNumber = 1001;
constexpr auto kLongestWait = 20s;
// A runtime waits for the editor's answer as SendMessage would, but a test must not hang.
constexpr auto kSendLimit = 10s;

std::string recordPath;

void Record(const std::string& line) {
  // One write per line with O_APPEND: lines of runtimes running side by side never mix.
  int fd = ::open(recordPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  std::string text = line + "\n";
  (void)!::write(fd, text.data(), text.size());
  ::close(fd);
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct Options {
  std::string script;
  std::string packFile;  // after -runtime
  std::optional<std::uint32_t> debugWindow;
  bool lineNumbers = false;
};

Options ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("-debug::", 0) == 0) {
      options.debugWindow = static_cast<std::uint32_t>(std::strtoul(arg.c_str() + 8, nullptr, 10));
    } else if (arg == "-lineno") {
      options.lineNumbers = true;
    } else if (arg == "-runtime" && i + 1 < argc) {
      options.packFile = argv[++i];
    } else if (arg == "-security" && i + 1 < argc) {
      ++i;
    } else if (arg != "-linestop" && options.script.empty()) {
      options.script = arg;
    }
  }
  return options;
}

class Runtime {
 public:
  Runtime(std::string className, Options options)
      : className_(std::move(className)), options_(std::move(options)) {}

  void Run() {
    OpenEndpoints();
    std::vector<std::string> lines = ReadScript();
    for (std::size_t i = 0; i < lines.size() && !stopped_; ++i) {
      current_ = i + 1;
      if (options_.lineNumbers) SendToEditor("row " + std::to_string(current_));
      Execute(lines[i]);
      Serve(0ms);
    }
    if (lastLineRequested_) SendToEditor("row " + std::to_string(current_));
    SendToEditor("stop");
    Record("end " + std::to_string(::getpid()));
  }

 private:
  void OpenEndpoints() {
    std::string reason;
    folder_ = EndpointFolder::OpenDefault(&reason);
    if (!folder_) {
      Record("noendpoint " + reason);
      return;
    }
    auto handle = static_cast<std::uint32_t>(::getpid());
    window_ = WindowEndpoint::Create(
        *folder_, className_, handle, [this](const CopyData& m) { Receive(m); }, &reason);
    if (!window_) Record("noendpoint " + reason);
    if (className_ == "TfrmOrvan") {
      service_ = ServiceEndpoint::Create(
          *folder_, "orvanta", handle, {"command"},
          [this](const ExecuteRequest& r) {
            Record("exec " + r.topic + " " + r.command);
            if (r.command == "break orvedit") {
              lastLineRequested_ = true;
              stopped_ = true;
            }
          },
          &reason);
    }
    Record("window " + std::to_string(handle) + "." + className_);
  }

  std::vector<std::string> ReadScript() {
    std::string text;
    if (!options_.packFile.empty()) {
      text = PackedScript(options_.packFile);
    } else if (!options_.script.empty()) {
      std::ifstream in(options_.script, std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), {});
    } else {
      std::error_code error;
      const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
      if (!error) text = PackedScript(self, false);
    }
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  // The main script of the pack at the end of the file, deciphered; its library entries are
  // only recorded.
  static std::string PackedScript(const std::string& file, bool mustHaveOne = true) {
    try {
      const TPack pack = TPack::ReadFile(FromOsPath(file).value_or(file));
      Record("pack " + file);
      std::string script;
      for (const TPackEntry& entry : pack.Entries()) {
        Record("entry " + entry.name + " " + std::to_string(entry.size) + " " +
               std::to_string(entry.flag));
        if (entry.name == "ORVANTA.OVT" || entry.name == "LUMIRA.LUMI") {
          script = pack.Content(entry);
        }
      }
      return script;
    } catch (const Error&) {
      if (mustHaveOne) Record("nopack " + file);
      return {};
    }
  }

  void Receive(const CopyData& message) {
    Record("recv " + std::to_string(message.number) + " " + message.text + " from " +
           std::to_string(message.sender));
    if (message.number != kStopNumber) return;
    if (message.text == "break") stopped_ = true;
    if (message.text == "pause") paused_ = !paused_;
  }

  void Execute(const std::string& line) {
    if (line.rfind("!note ", 0) == 0) {
      Record("note " + line.substr(6));
    } else if (line == "!wait") {
      Serve(kLongestWait, [this] { return stopped_; });
    } else if (line.rfind("!sleep ", 0) == 0) {
      Serve(std::chrono::milliseconds(std::atoi(line.c_str() + 7)));
    } else if (line.rfind("!send ", 0) == 0) {
      SendToEditor(line.substr(6));
    } else if (line.rfind("!exec ", 0) == 0 && folder_) {
      std::string rest = line.substr(6);
      std::size_t blank = rest.find(' ');
      std::string service = rest.substr(0, blank);
      std::string command = blank == std::string::npos ? "" : rest.substr(blank + 1);
      SendResult result = SendExecuteRequest(*folder_, service, "command", command, kSendLimit);
      Record("exec-sent " + service + " " + command + " " + SendResultName(result));
    }
  }

  // Serves the channel for `duration`, ending early when `done` says so; while paused it goes
  // on serving until "pause" or "break" comes again.
  template <typename Done = bool (*)()>
  void Serve(
      std::chrono::milliseconds duration, Done done = [] { return false; }) {
    Clock::time_point end = Clock::now() + duration;
    do {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      ProcessOwnEndpoints(paused_ ? 10ms : std::max(std::min(left, 10ms), 0ms));
      if (paused_ && !stopped_ && Clock::now() > end + kLongestWait) paused_ = false;
    } while (!stopped_ && !done() && (paused_ || Clock::now() < end));
  }

  void SendToEditor(const std::string& text) {
    if (!options_.debugWindow || !folder_) return;
    SendResult result = SendCopyData(*folder_, *options_.debugWindow, text, 0,
                                     static_cast<std::uint32_t>(::getpid()), kSendLimit);
    Record("sent " + text + " " + SendResultName(result));
  }

  std::string className_;
  Options options_;
  std::optional<EndpointFolder> folder_;
  std::unique_ptr<WindowEndpoint> window_;
  std::unique_ptr<ServiceEndpoint> service_;
  std::size_t current_ = 0;
  bool stopped_ = false;
  bool paused_ = false;
  bool lastLineRequested_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  std::string program = argc > 0 ? argv[0] : "orvanta.exe";
  const char* record = std::getenv("ORV_RUNTIME_RECORD");
  recordPath = record ? record : FolderOf(program) + "runtime-record.txt";
  std::string name = NameOf(program);
  Record("start " + name + " " + std::to_string(::getpid()));
  for (int i = 1; i < argc; ++i) Record(std::string("arg ") + argv[i]);
  bool lumira = name == "vlumi.exe" || name == "glumi.exe" || name == "clumi.exe";
  Runtime runtime(lumira ? "TfrmLumi" : "TfrmOrvan", ParseArguments(argc, argv));
  runtime.Run();
  return 0;
}
