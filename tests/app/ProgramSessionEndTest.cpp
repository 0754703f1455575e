// The end of the session reaching the real program while a message box is open.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"
#include "support/runtime/LauncherRun.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A SIGTERM during the start-up message box was swallowed by the box, and every later one was
// ignored: at logout the program stayed until it was killed. It ends now, its files written.
TEST(ProgramSessionEnd, EndsWhileAMessageBoxIsOpen) {
  test::TempFolder app, runtime;
  fs::copy_file(ORV_EDITOR_PROGRAM, app / "orvedit");
  std::vector<std::string> env = {"HOME=" + app.Path(), "PATH=/usr/bin:/bin",
                                  "QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + runtime.Path(),
                                  "QTWEBENGINE_DISABLE_SANDBOX=1"};
  for (const std::string& extra : test::SanitizerEnvironment()) env.push_back(extra);
  // A name Shift-JIS cannot hold: the window says so in a box as it starts.
  std::vector<std::string> args = {app / "orvedit", "\xC3\xA9.ovt"};
  std::vector<char*> argv, envp;
  for (std::string& arg : args) argv.push_back(arg.data());
  for (std::string& value : env) envp.push_back(value.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);

  const auto waitUntil = [](Clock::duration limit, const auto& done) {
    for (const auto end = Clock::now() + limit; Clock::now() < end;) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  };
  // The box is up by then: a SIGTERM before the program handles it would end it by the signal.
  std::this_thread::sleep_for(std::chrono::seconds(8));
  ::kill(pid, SIGTERM);
  int status = 0;
  const bool ended =
      waitUntil(std::chrono::seconds(20), [&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  ASSERT_TRUE(ended) << "the program went on showing its box";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(app.Exists("orvedit.ini"));
}

}  // namespace
}  // namespace orv
