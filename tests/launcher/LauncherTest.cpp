// The launcher stub: its search order and the runtime's argument vector, the registered
// runtime read from the file-type store, and the stub itself when no runtime is anywhere (the
// download prompt on the terminal and through a desktop dialog program).

#include "launcher/Launcher.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "launcher/DownloadPrompt.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/runtime/LauncherRun.h"

namespace orv::launcher {
namespace {

TEST(LauncherSearch, FoldersOfPaths) {
  EXPECT_EQ(FolderOf("/app/game.exe"), "/app/");
  EXPECT_EQ(FolderOf("/game.exe"), "/");
  EXPECT_EQ(FolderOf("game.exe"), "");
  EXPECT_EQ(ParentFolder("/home/u/app/"), "/home/u/");
  EXPECT_EQ(ParentFolder("/app/"), "/");
  EXPECT_EQ(ParentFolder("/"), "");  // a stub in the root folder tries the current one again
  // A registered value without quotes names a path that may hold blanks: the whole value.
  const std::pair<const char*, const char*> registered[] = {
      {"\"/opt/Program Files/rt/orvanta.exe\" \"%1\" %*", "/opt/Program Files/rt/"},
      {"/opt/rt/orvanta.exe %1", "/opt/rt/"},
      {"/opt/my rt/orvanta.exe", "/opt/my rt/"},
      {"\"/opt/unclosed/orvanta.exe", "/opt/unclosed/"},
      {"orvanta.exe", ""},
  };
  for (const auto& [value, folder] : registered) EXPECT_EQ(RegisteredRuntimeFolder(value), folder);
}

TEST(LauncherSearch, CandidatesInOrderAndTheRuntimesArguments) {
  TLaunchPlace place{"/home/u/app/game.exe", "/work", "\"/reg/orvanta.exe\" \"%1\" %*", "/p1:/p2"};
  EXPECT_EQ(CandidateFolders(place),
            (std::vector<std::string>{"/home/u/app/", "/work", "/usr/local/lib/orvanta/",
                                      "/usr/lib/orvanta/", "/home/u/app/bin/", "/home/u/", "/reg/",
                                      "/p1", "/p2"}));
  place.registeredCommand.reset();
  place.searchPath.reset();
  EXPECT_EQ(CandidateFolders(place).size(), 6u);

  EXPECT_EQ(RuntimeArguments("/rt/orvanta.exe", "/app/game.exe", {}),
            (std::vector<std::string>{"/rt/orvanta.exe", "-runtime", "/app/game.exe"}));
  // Arguments travel as a vector: a blank or a tab inside one keeps it whole.
  EXPECT_EQ(RuntimeArguments("r", "g", {"b c", "x\ty", "\"q\""}),
            (std::vector<std::string>{"r", "-runtime", "g", "b c", "x\ty", "\"q\""}));
}

TEST(LauncherSearch, RegisteredCommandFromTheStore) {
  test::TempFolder data;
  test::ScopedEnv home("XDG_DATA_HOME", data.Path());
  EXPECT_FALSE(ReadRegisteredCommand());
  const auto store = [&](const std::string& value) {
    data.Write("orvedit/classes.ini",
               "[.ovt]\r\n@=ovtFile\r\n[ovtFile\\shell\\open\\command]\r\n@=" + value + "\r\n");
  };
  store("\"/opt/rt/orvanta.exe\" \"%1\" %*");
  EXPECT_EQ(ReadRegisteredCommand(), "\"/opt/rt/orvanta.exe\" \"%1\" %*");
  store(std::string(1023, 'x'));
  EXPECT_TRUE(ReadRegisteredCommand());
  store(std::string(1024, 'x'));  // longer than the stub reads: unreadable
  EXPECT_FALSE(ReadRegisteredCommand());
}

// A display server as far as a client's first look goes: a socket that accepts connections.
class FakeDisplay {
 public:
  explicit FakeDisplay(const std::string& path) : path_(path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(::listen(fd_, 8), 0);
  }
  ~FakeDisplay() { ::close(fd_); }
  std::string Variable() const { return "WAYLAND_DISPLAY=" + path_; }

 private:
  std::string path_;
  int fd_ = -1;
};

// The stub started with no runtime in any folder it searches.
class LonelyStubTest : public ::testing::Test {
 protected:
  test::ProgramRun Start(const std::string& searchPath, std::vector<std::string> env = {}) {
    env.insert(env.end(), {"PATH=" + searchPath, "HOME=" + home.Path(),
                           "XDG_DATA_HOME=" + home.Path(), "LOG=" + (home / "log")});
    for (const std::string& extra : test::SanitizerEnvironment()) env.push_back(extra);
    return test::RunProgram(ORV_LAUNCHER_STUB, {"arg"}, cwd.Path(), env);
  }
  // The fake programs' log once it holds `awaited` (they may run after the stub has ended).
  std::string LogWith(const std::string& awaited) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string log;
    while (log.find(awaited) == std::string::npos && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      log = home.Exists("log") ? home.Read("log") : "";
    }
    return log;
  }
  void FakeProgram(const std::string& name, int exitCode) {
    bin.Write(name, "#!/bin/sh\n{ printf '%s|' " + name + " \"$@\"; echo; } >> \"$LOG\"\nexit " +
                        std::to_string(exitCode) + "\n");
    ::chmod((bin / name).c_str(), 0755);
  }

  test::TempFolder home, cwd, bin;
};

TEST_F(LonelyStubTest, WithoutADesktopThePromptGoesToStandardErrorAnsweredNo) {
  const test::ProgramRun run = Start(bin.Path());
  EXPECT_EQ(run.exitCode, kNothingRan);
  EXPECT_EQ(run.output, "");
  EXPECT_NE(run.errors.find("ランタイムがありません。\n"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("ダウンロード先 :\nhttps://www.orvanta.example/download/\n"),
            std::string::npos);
  EXPECT_NE(run.errors.find("お詫び\n申し訳ありませんが、"), std::string::npos);
  EXPECT_EQ(run.errors.find('\r'), std::string::npos);
}

TEST_F(LonelyStubTest, DesktopDialogProgramAsksAndYesOpensTheDownloadPage) {
  FakeProgram("zenity", 0);
  FakeProgram("xdg-open", 0);
  const FakeDisplay display(home / "wayland-0");
  const test::ProgramRun run = Start(bin.Path(), {display.Variable()});
  EXPECT_EQ(run.exitCode, kNothingRan);
  EXPECT_EQ(run.errors, "");
  const std::string log = LogWith("xdg-open");
  EXPECT_NE(log.find("zenity|--question|--title=ランタイムがありません。|--text=このプログラム"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("zenity|--info|--title=ランタイムのダウンロード|"), std::string::npos) << log;
  EXPECT_NE(log.find("xdg-open|https://www.orvanta.example/download/|"), std::string::npos) << log;
}

TEST_F(LonelyStubTest, KdialogNoShowsTheApologyAndOpensNothing) {
  FakeProgram("kdialog", 1);
  FakeProgram("xdg-open", 0);
  const FakeDisplay display(home / "wayland-0");
  EXPECT_EQ(Start(bin.Path(), {display.Variable()}).exitCode, kNothingRan);
  const std::string log = LogWith("--sorry");
  EXPECT_NE(log.find("kdialog|--title|ランタイムがありません。|--yesno|"), std::string::npos)
      << log;
  EXPECT_NE(log.find("kdialog|--title|お詫び|--sorry|申し訳ありませんが"), std::string::npos)
      << log;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(home.Read("log").find("xdg-open"), std::string::npos);
}

TEST_F(LonelyStubTest, DialogProgramsOnlyWithADisplayThatAnswers) {
  // zenity with a display variable but no server prints "cannot open display" and nothing
  // else; the prompt must reach the user another way: here a desktop notification.
  FakeProgram("zenity", 0);
  FakeProgram("notify-send", 0);
  const test::ProgramRun run =
      Start(bin.Path(), {"DISPLAY=:87", "WAYLAND_DISPLAY=" + (home / "gone")});
  EXPECT_EQ(run.exitCode, kNothingRan);
  EXPECT_NE(run.errors.find("ランタイムがありません。\n"), std::string::npos) << run.errors;
  const std::string log = LogWith("お詫び");
  EXPECT_EQ(log.find("zenity"), std::string::npos) << log;
  EXPECT_NE(log.find("notify-send|--app-name=orvan_exe|ランタイムがありません。|このプログラム"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("notify-send|--app-name=orvan_exe|お詫び|"), std::string::npos) << log;
}

TEST_F(LonelyStubTest, ADialogProgramThatCannotShowItsDialogGivesWayToTheNext) {
  FakeProgram("zenity", 255);  // as zenity ends when it cannot use the display
  FakeProgram("kdialog", 0);
  FakeProgram("xdg-open", 0);
  const FakeDisplay display(home / "wayland-0");
  EXPECT_EQ(Start(bin.Path(), {display.Variable()}).exitCode, kNothingRan);
  const std::string log = LogWith("xdg-open");
  EXPECT_NE(log.find("zenity|--question|"), std::string::npos) << log;
  EXPECT_NE(log.find("kdialog|--title|ランタイムがありません。|--yesno|"), std::string::npos)
      << log;
  // Once failed, zenity is not asked again for the next message.
  EXPECT_NE(log.find("kdialog|--title|ランタイムのダウンロード|--msgbox|"), std::string::npos)
      << log;
  EXPECT_EQ(log.find("zenity|--info"), std::string::npos) << log;
}

// A copy of the stub in a folder of its own, so that its own folder can hold what a test puts.
TEST(LauncherStub, PassesOverWhatIsNotARunnableRuntimeToTheNextFolder) {
  test::TempFolder app, cwd, home, path;
  std::filesystem::copy_file(ORV_LAUNCHER_STUB, app / "game.exe");
  ::chmod((app / "game.exe").c_str(), 0755);
  app.MakeFolder("orvanta.exe");                    // its own folder: a folder of that name
  cwd.Write("orvanta.exe", "#!/bin/sh\nexit 0\n");  // the current folder: no execute bit
  app.Write("bin/orvanta.exe", "not a program");    // its bin folder: cannot be started
  ::chmod((app / "bin/orvanta.exe").c_str(), 0755);
  path.Write("orvanta.exe",
             "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$LOG.tmp\"\n/bin/mv \"$LOG.tmp\" \"$LOG\"\n");
  ::chmod((path / "orvanta.exe").c_str(), 0755);
  std::vector<std::string> env = {"PATH=" + path.Path(), "HOME=" + home.Path(),
                                  "XDG_DATA_HOME=" + home.Path(), "LOG=" + (home / "log")};
  for (const std::string& extra : test::SanitizerEnvironment()) env.push_back(extra);
  const test::ProgramRun run = test::RunProgram(app / "game.exe", {"a"}, cwd.Path(), env);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!home.Exists("log") && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(home.Exists("log"));
  EXPECT_EQ(home.Read("log"), "-runtime\n" + (app / "game.exe") + "\na\n");
}

TEST_F(LonelyStubTest, RuntimeThatIsAScriptGetsTheArgumentVectorUnchanged) {
  // Started directly as a program (its "#!" line picks the interpreter), never by a shell.
  cwd.Write("orvanta.exe",
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$LOG.tmp\"\n/bin/mv \"$LOG.tmp\" \"$LOG\"\n");
  ::chmod((cwd / "orvanta.exe").c_str(), 0755);
  std::vector<std::string> env = {"PATH=" + bin.Path(), "HOME=" + home.Path(),
                                  "XDG_DATA_HOME=" + home.Path(), "LOG=" + (home / "log")};
  for (const std::string& extra : test::SanitizerEnvironment()) env.push_back(extra);
  const test::ProgramRun run =
      test::RunProgram(ORV_LAUNCHER_STUB, {"b c", "x\ty", "$HOME;"}, cwd.Path(), env);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors, "");
  const std::string stub = std::filesystem::canonical(ORV_LAUNCHER_STUB).string();
  EXPECT_EQ(LogWith("$HOME;"), "-runtime\n" + stub + "\nb c\nx\ty\n$HOME;\n");
}

TEST(LauncherStub, FindsOnlyExecutableProgramsOnTheSearchPath) {
  test::TempFolder a, b;
  a.Write("zenity", "not executable");
  b.Write("zenity", "#!/bin/sh\n");
  ::chmod((b / "zenity").c_str(), 0755);
  EXPECT_EQ(FindOnSearchPath("zenity", a.Path() + ":" + b.Path()), b / "zenity");
  EXPECT_EQ(FindOnSearchPath("zenity", a.Path()), "");
  EXPECT_EQ(FindOnSearchPath("zenity", ""), "");
}

}  // namespace
}  // namespace orv::launcher
