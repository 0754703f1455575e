// The channel across processes, with the reference runtime as the peer: what the editor's Run,
// Stop, Pause and stop-with-last-line rely on.

#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ipc_test_support.h"
#include "platform/CopyData.h"
#include "platform/ExecuteRequest.h"
#include "platform/WindowEndpoint.h"
#include "support/ScopedEnv.h"
#include "support/runtime/ReferenceRuntime.h"

// Passed to posix_spawn so that each runtime inherits this process's environment, including the
// XDG_RUNTIME_DIR that runtimeEnv sets.
extern char** environ;

namespace orv {
namespace {

using namespace std::chrono_literals;

// Each test spawns the reference runtimes found in the app folder. The runtimes send their
// messages to the editor's window endpoint, and that endpoint is addressed by the handle passed in
// "-debug::<handle>".
class RuntimeChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("ORV_RUNTIME_RECORD");
    app = dir.Root() + "/app/";
    std::filesystem::create_directory(app);
    test::InstallReferenceRuntimes(app);
    // The test's own pid serves as the editor's handle. The runtime record later shows it as "from
    // <pid>".
    editorHandle = static_cast<std::uint32_t>(::getpid());
    editor = WindowEndpoint::Create(
        dir.Folder(), "TfrmOrvedit", editorHandle,
        [this](const CopyData& m) {
          // Only number 0 messages are kept, which are the "row N" and "stop" reports. Any other
          // number is ignored.
          if (m.number == 0) received.push_back(m.text);
        },
        nullptr);
    ASSERT_TRUE(editor);
  }

  void TearDown() override {
    // waitpid blocks until every spawned runtime has exited, so a runtime still running would hold
    // up teardown.
    for (pid_t pid : started_) ::waitpid(pid, nullptr, 0);
  }

  std::string Script(const std::string& name, const std::string& text) {
    std::string path = app + name;
    // Binary mode writes "\r\n" exactly as given.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  void Start(const std::string& runtime, std::vector<std::string> args) {
    // argv[0] is the runtime's full path, because posix_spawn searches no PATH.
    args.insert(args.begin(), app + runtime);
    std::vector<char*> argv;
    // The pointers point into the strings held in args, which stay alive until posix_spawn has
    // returned.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    ASSERT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    started_.push_back(pid);
  }

  // For example, a handle of 4242 gives "-debug::4242".
  std::string Debug() const { return "-debug::" + std::to_string(editorHandle); }

  // Serves the editor's endpoint until `count` "stop" messages have come.
  bool ServeUntilStops(std::size_t count, std::chrono::seconds limit = 20s) {
    auto end = std::chrono::steady_clock::now() + limit;
    // Pumps the endpoints in 10 ms slices so the editor endpoint keeps receiving. It returns false
    // once the limit passes before `count` stops have come.
    while (std::count(received.begin(), received.end(), "stop") < static_cast<long>(count)) {
      if (std::chrono::steady_clock::now() > end) return false;
      ProcessOwnEndpoints(10ms);
    }
    return true;
  }

  bool WaitForWindows(std::size_t count) {
    auto end = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < end) {
      std::size_t n = 0;
      // Counts the endpoints of every runtime class in the folder, so two runtimes of different
      // classes together satisfy a count of 2.
      for (const auto& cls : kRuntimeWindowClasses) n += EnumerateWindows(dir.Folder(), cls).size();
      if (n >= count) return true;
      ProcessOwnEndpoints(5ms);
    }
    return false;
  }

  test::IpcFolder dir;
  // The runtimes find the endpoint folder through the environment they inherit.
  test::ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", dir.Root()};
  std::string app;
  std::uint32_t editorHandle = 0;
  std::unique_ptr<WindowEndpoint> editor;
  std::vector<std::string> received;

 private:
  std::vector<pid_t> started_;
};

TEST_F(RuntimeChannelTest, RuntimeReportsEveryLineThenStop) {
  std::string script = Script("orvedit.bak", "a\r\nb\r\nc\r\n");
  Start("orvanta.exe", {script, Debug(), "-lineno"});
  ASSERT_TRUE(ServeUntilStops(1));
  // With -lineno, the runtime sends one "row N" per script line before "stop".
  EXPECT_EQ(received, (std::vector<std::string>{"row 1", "row 2", "row 3", "stop"}));
  auto record = test::ReadRuntimeRecord(app);
  // Entries 1 to 3 of the record hold the arguments, in the order they were passed.
  ASSERT_GE(record.size(), 4u);
  EXPECT_EQ(record[1], "arg " + script);
  EXPECT_EQ(record[2], "arg " + Debug());
  EXPECT_EQ(record[3], "arg -lineno");
}

TEST_F(RuntimeChannelTest, WithoutLinenoOnlyStopComes) {
  Start("clumi.exe", {Script("s.lumi", "a\nb\n"), Debug()});
  ASSERT_TRUE(ServeUntilStops(1));
  EXPECT_EQ(received, std::vector<std::string>{"stop"});
}

TEST_F(RuntimeChannelTest, StopReachesRuntimesOfBothClassesAtOnce) {
  std::string script = Script("wait.ovt", "!wait\n");
  Start("orvanta.exe", {script, Debug()});
  Start("vlumi.exe", {script, Debug()});
  // "!wait" keeps both runtimes running until the broadcast reaches them.
  ASSERT_TRUE(WaitForWindows(2));
  auto results =
      BroadcastCopyData(dir.Folder(), kRuntimeWindowClasses, "break", 1001, editorHandle);
  ASSERT_EQ(results.size(), 2u);
  for (auto& r : results) EXPECT_EQ(r.result, SendResult::Delivered) << r.window.className;
  // Each runtime answers with its own "stop", so two must come.
  EXPECT_TRUE(ServeUntilStops(2));
}

TEST_F(RuntimeChannelTest, PauseHoldsTheRuntimeUntilBreak) {
  Start("glumi.exe", {Script("wait.lumi", "!wait\n"), Debug()});
  ASSERT_TRUE(WaitForWindows(1));
  auto paused = BroadcastCopyData(dir.Folder(), kRuntimeWindowClasses, "pause", 1001, editorHandle);
  ASSERT_EQ(paused.size(), 1u);
  EXPECT_EQ(paused[0].result, SendResult::Delivered);
  // While the runtime is paused, no stop may come within a second, so false is the expected
  // outcome.
  EXPECT_FALSE(ServeUntilStops(1, 1s));
  BroadcastCopyData(dir.Folder(), kRuntimeWindowClasses, "break", 1001, editorHandle);
  EXPECT_TRUE(ServeUntilStops(1));
  auto record = test::ReadRuntimeRecord(app);
  std::string pid = std::to_string(editorHandle);
  EXPECT_NE(std::find(record.begin(), record.end(), "recv 1001 pause from " + pid), record.end());
}

TEST_F(RuntimeChannelTest, BreakOrveditByExecuteRequestShowsTheLastLineAndStops) {
  Start("orvanta.exe", {Script("wait.ovt", "x\n!wait\n"), Debug(), "-lineno"});
  auto end = std::chrono::steady_clock::now() + 20s;
  while (received.size() < 2 && std::chrono::steady_clock::now() < end) ProcessOwnEndpoints(5ms);
  EXPECT_EQ(SendExecuteRequest(dir.Folder(), "orvanta", "command", "break orvedit", 5s),
            SendResult::Delivered);
  ASSERT_TRUE(ServeUntilStops(1));
  // On "break orvedit", the runtime repeats its current line, "row 2", before it stops.
  EXPECT_EQ(received, (std::vector<std::string>{"row 1", "row 2", "row 2", "stop"}));
}

TEST_F(RuntimeChannelTest, RuntimeCanDriveTheEditorByExecuteRequest) {
  std::vector<std::string> requests;
  // Serves "orvedit" for the "command" topic, the target of the script's "!exec orvedit" line.
  auto service = ServiceEndpoint::Create(
      dir.Folder(), "orvedit", editorHandle, {"command"},
      [&](const ExecuteRequest& r) { requests.push_back(r.command); }, nullptr);
  ASSERT_TRUE(service);
  Start("orvanta.exe", {Script("tool.ovt", "!exec orvedit insert hello\n"), Debug()});
  ASSERT_TRUE(ServeUntilStops(1));
  EXPECT_EQ(requests, std::vector<std::string>{"insert hello"});
  // The runtime writes its send result to the record, and that can come after "stop", hence the
  // wait.
  EXPECT_TRUE(test::WaitForRuntimeRecord(app, "exec-sent orvedit insert hello Delivered"));
}

}  // namespace
}  // namespace orv
