// Run, the line-by-line run, the run modes and the tool scripts, with the command lines
// recorded instead of started; the channel's setup and the messages that come back.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "execution/Runner.h"
#include "execution/SecurityRecord.h"
#include "platform/IniFile.h"
#include "platform/IpcMessages.h"
#include "support/FakeHost.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;

// A runtime stand-in: a program the search takes for a runtime.
void InstallRuntime(const test::TempFolder& folder, const char* name) {
  // Mode 0755 on the next line makes the file executable, which is what the runtime search looks
  // for.
  folder.Write(name, "#!/bin/sh\n");
  ::chmod((folder / name).c_str(), 0755);
}

// The runner over a fake window with its channel in a private endpoint folder, the four
// runtimes in the application folder and nothing on the search path; the command lines
// recorded instead of started.
class RunnerTest : public ::testing::Test {
 protected:
  // appPath is set before the runner is made, so the search finds the four runtimes in the
  // application folder while PATH points at an empty folder.
  void SetUp() override {
    host.appPath = app.Path();
    for (const char* runtime : kRuntimes) InstallRuntime(app, runtime);
    MakeRunner();
  }
  // Only the application folder's copies are removed; the search path stays empty unless a test
  // installs a runtime there.
  void RemoveRuntimes() {
    for (const char* runtime : kRuntimes) std::filesystem::remove(app / runtime);
  }
  // StartCommand is replaced before the channel opens, so every command line is recorded and
  // reported as started. The channel's endpoint lives under the private XDG_RUNTIME_DIR.
  void MakeRunner() {
    runner = std::make_unique<TRunner>(host);
    runner->StartCommand = [this](std::string_view line) {
      started.emplace_back(line);
      return true;
    };
    runner->OpenChannel();
  }
  TRunner& Runner() { return *runner; }
  // This is the -debug argument that the runner puts on each command line, built from the process
  // window handle.
  std::string Debug() const { return " -debug::" + std::to_string(ProcessWindowHandle()); }
  std::string Quoted(const std::string& path) const { return "\"" + path + "\""; }

  static constexpr const char* kRuntimes[] = {"orvanta.exe", "vlumi.exe", "glumi.exe", "clumi.exe"};
  test::TempFolder app, runtimeDir, searchPath;
  // The channel's endpoint folder is created under this private runtime folder.
  test::ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtimeDir.Path()};
  test::ScopedEnv pathEnv{"PATH", searchPath.Path()};
  test::FakeHost host;
  std::unique_ptr<TRunner> runner;
  std::vector<std::string> started;  // command lines, in order
};

// The untitled document's copy goes to the application folder, the run starts at the caret's row,
// and followRunningLine adds -lineno.
TEST_F(RunnerTest, RunOfAnUntitledDocument) {
  host.main.SetText("a\r\nb\r\nc");
  host.main.SetCaret(1, 0);
  host.options.followRunningLine = true;
  Runner().mnuRunClick();

  const std::string copy = app / "orvedit.bak";
  // The last line "c" had no break, yet the copy ends "c\r\n".
  EXPECT_EQ(app.Read("orvedit.bak"), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(host.RunStartRow(), 1);
  EXPECT_EQ(host.bakFiles, std::vector<std::string>{copy});
  EXPECT_FALSE(app.Exists("security.ini"));  // the default level writes nothing
  // Running neither saves the document nor gives it a name.
  EXPECT_TRUE(host.main.Modified());
  EXPECT_EQ(host.FileName(), "");
  EXPECT_EQ(host.cues, std::vector<int>{0});

  // The second run drops -lineno, and the "high" level writes security.ini with an "orvedit.bak"
  // section.
  host.options.followRunningLine = false;
  host.options.securityLevel = "high";
  host.main.SetCaret(2, 0);
  Runner().mnuRunClick();
  // The same path is added again on each run rather than kept once.
  EXPECT_EQ(host.bakFiles, (std::vector<std::string>{copy, copy}))
      << "the window keeps each run copy once";
  EXPECT_EQ(host.RunStartRow(), 2);
  EXPECT_EQ(TIniFileEx(app / "security.ini").ReadString("orvedit.bak", "security", ""), "high");
  EXPECT_EQ(started, (std::vector<std::string>{
                         Quoted(app / "orvanta.exe") + " " + Quoted(copy) + Debug() + " -lineno",
                         Quoted(app / "orvanta.exe") + " " + Quoted(copy) + Debug()}));
}

// For a saved document, the copy and security.ini go into the document's own folder, and the blank
// in "my progs" is quoted on the command line.
TEST_F(RunnerTest, RunOfASavedDocumentUsesItsFolder) {
  app.Write("my progs/prog.ovt", "x\r\n");
  host.SetFileName(app / "my progs/prog.ovt");
  host.options.securityLevel = "low";
  Runner().mnuRunClick();
  const std::string copy = app / "my progs/orvedit.bak";
  EXPECT_EQ(host.bakFiles, std::vector<std::string>{copy});
  EXPECT_TRUE(app.Exists("my progs/orvedit.bak"));
  // This is the exact byte content of the file, with CR LF endings.
  EXPECT_EQ(app.Read("my progs/security.ini"), "[orvedit.bak]\r\nsecurity=low\r\n");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], Quoted(app / "orvanta.exe") + " " + Quoted(copy) + Debug());
}

// In Lumira mode, run mode i picks runtimes[i]: 1 gives glumi.exe, 2 gives clumi.exe and 0 gives
// vlumi.exe. rfind(..., 0) == 0 checks that the line starts with the quoted runtime.
TEST_F(RunnerTest, LumiraModeChoosesItsRuntimeButLineByLineStaysOrvanta) {
  host.mode = TLanguageMode::Lumira;
  const char* runtimes[] = {"vlumi.exe", "glumi.exe", "clumi.exe"};
  for (int i : {1, 2, 0}) {
    Runner().mnuVlumiClick(i);
    EXPECT_EQ(host.options.lumiraRunMode, i);  // the window's menu shows it (its own test)
    Runner().mnuRunClick();
    EXPECT_EQ(started.back().rfind(Quoted(app / runtimes[i]), 0), 0u) << started.back();
  }
  host.options.securityLevel = "high";
  // The line-by-line run still uses orvanta.exe, writing -linestop, -debug and the security level
  // before the quoted copy path.
  Runner().mnuLineStopClick();
  EXPECT_EQ(started.back(), Quoted(app / "orvanta.exe") + " -linestop" + Debug() +
                                " -security high " + Quoted(app / "orvedit.bak"));
  EXPECT_EQ(host.bakFiles.size(), 3u);  // only Run records its copy
}

TEST_F(RunnerTest, ToolScriptsOfTheMenus) {
  // Each menu handler is paired with its script's path relative to the application folder, and
  // each starts orvanta.exe with that script and -debug.
  const std::pair<void (TRunner::*)(), std::string> tools[] = {
      {&TRunner::mnuAboutClick, "tools/about/about.ovt"},
      {&TRunner::mnuDEMOClick, "orvanta.ovt"},
      {&TRunner::mnuTaiwaClick, Sj("tools/対話式実行ツール.ovt")},
      {&TRunner::mnuRegToolClick, "tools/RegMenu.ovt"},
      {&TRunner::mnuInstallerClick, "tools/install.ovt"},
  };
  for (const auto& [handler, script] : tools) {
    (Runner().*handler)();
    EXPECT_EQ(started.back(), Quoted(app / "orvanta.exe") + " " + Quoted(app / script) + Debug());
  }
  // Tool scripts write no run copy.
  EXPECT_FALSE(app.Exists("orvedit.bak"));
}

// A folder at the copy's path makes copying fail. security.ini still appears, so the security
// record is written first; neither handler starts anything, and each shows one box.
TEST_F(RunnerTest, ACopyThatCannotBeWrittenStopsTheRunAfterTheSecurityRecord) {
  app.MakeFolder("orvedit.bak");
  host.options.securityLevel = "high";
  Runner().mnuRunClick();
  Runner().mnuLineStopClick();
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(host.ui.Texts("ShowMessage").size(), 2u);
  EXPECT_TRUE(app.Exists("security.ini"));
}

// When the security file cannot be written, the run stops before the copy, with one box.
TEST_F(RunnerTest, ASecurityFileThatCannotBeWrittenStopsTheRun) {
  app.MakeFolder("security.ini");
  host.options.securityLevel = "high";
  Runner().mnuRunClick();
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(host.ui.Texts("ShowMessage").size(), 1u);
  EXPECT_FALSE(app.Exists("orvedit.bak"));
}

// The runtime search comes before the security record and the copy, so a missing runtime leaves no
// file, no copy entry and no cue behind.
TEST_F(RunnerTest, WithNoRuntimeAnywhereNothingIsWrittenAndTheUserIsTold) {
  RemoveRuntimes();
  host.options.securityLevel = "high";
  Runner().mnuRunClick();
  EXPECT_TRUE(started.empty());
  EXPECT_FALSE(app.Exists("orvedit.bak"));
  EXPECT_FALSE(app.Exists("security.ini"));
  EXPECT_TRUE(host.bakFiles.empty());
  EXPECT_TRUE(host.cues.empty());
  EXPECT_EQ(test::Utf8(host.StatusText()), "ランタイム「orvanta.exe」が見つかりません。");
  ASSERT_EQ(host.ui.Texts("ShowMessage").size(), 1u);
  const std::string message = test::Utf8(host.ui.Texts("ShowMessage")[0]);
  // The box lists the application folder, a system folder, the search path and the protocol
  // document.
  for (const std::string& part : {app.Path(), std::string("/usr/lib/orvanta/"), searchPath.Path(),
                                  std::string("runtime-protocol.md")}) {
    EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
  }
  // The other roads to the same runtime say it in the status bar only.
  Runner().mnuRunClick();
  Runner().mnuLineStopClick();
  Runner().mnuDEMOClick();
  EXPECT_EQ(host.ui.Texts("ShowMessage").size(), 1u);
  EXPECT_FALSE(app.Exists("orvedit.bak"));
  // Another runtime has its own first time.
  host.mode = TLanguageMode::Lumira;
  // Run mode 1 selects glumi.exe, whose first miss shows a box of its own.
  Runner().mnuVlumiClick(1);
  Runner().mnuRunClick();
  ASSERT_EQ(host.ui.Texts("ShowMessage").size(), 2u);
  EXPECT_NE(host.ui.Texts("ShowMessage")[1].find("glumi.exe"), std::string::npos);
  EXPECT_TRUE(started.empty());
}

// A runtime found only on PATH is used for both the run and the tool scripts, with no prompt.
TEST_F(RunnerTest, ARuntimeOnlyOnTheSearchPathRuns) {
  RemoveRuntimes();
  InstallRuntime(searchPath, "orvanta.exe");
  Runner().mnuRunClick();
  Runner().mnuInstallerClick();
  EXPECT_EQ(
      started,
      (std::vector<std::string>{
          Quoted(searchPath / "orvanta.exe") + " " + Quoted(app / "orvedit.bak") + Debug(),
          Quoted(searchPath / "orvanta.exe") + " " + Quoted(app / "tools/install.ovt") + Debug()}));
  EXPECT_TRUE(host.ui.prompts.empty());
}

// When StartCommand returns false, the status bar gets the short text and the box starts with the
// runtime's full path.
TEST_F(RunnerTest, ARuntimeThatWillNotStartIsSaid) {
  runner->StartCommand = [](std::string_view) { return false; };
  Runner().mnuRunClick();
  EXPECT_EQ(test::Utf8(host.StatusText()), "ランタイム「orvanta.exe」を起動できません。");
  ASSERT_EQ(host.ui.Texts("ShowMessage").size(), 1u);
  EXPECT_EQ(test::Utf8(host.ui.Texts("ShowMessage")[0])
                .rfind("ランタイム「" + app / "orvanta.exe" + "」を起動できません。", 0),
            0u);
}

// With no runtime, About shows the editor's own box, which holds its version, its folders and a
// licence line, and nothing is started.
TEST_F(RunnerTest, AboutWithoutARuntimeIsTheEditorsOwn) {
  RemoveRuntimes();
  host.options.toolsDir = app / "tools/";
  host.options.docDir = app / "doc/";
  Runner().mnuAboutClick();
  EXPECT_TRUE(started.empty());
  ASSERT_EQ(host.ui.Texts("ShowMessage").size(), 1u);
  const std::string about = test::Utf8(host.ui.Texts("ShowMessage")[0]);
  EXPECT_EQ(about.rfind(std::string("おるばんたエディタ ") + ORV_VERSION + "\r\n", 0), 0u) << about;
  for (const std::string& folder : {app.Path(), app / "tools/", app / "doc/"}) {
    EXPECT_NE(about.find(folder), std::string::npos) << folder;
  }
  EXPECT_NE(about.find("ライセンス"), std::string::npos);
}

// Only CopyData number 0 reaches OnMacro, its text split at CR LF or LF: "insert a\r\nb\nc" gives
// three lines, while number 1001 is dropped. From the macro request, only "row 2" arrives.
TEST_F(RunnerTest, OnlyCopyDataNumberZeroCarriesAMacro) {
  std::vector<std::vector<std::string>> macros;
  Runner().OnMacro = [&](std::uint32_t, const std::vector<std::string>& lines) {
    macros.push_back(lines);
  };
  Runner().CopyDataMessage({42, 1001, "row 3"});
  Runner().CopyDataMessage({42, 0, "insert a\r\nb\nc"});
  Runner().ExecuteMacroRequest({"command", "row 2"});
  EXPECT_EQ(macros, (std::vector<std::vector<std::string>>{{"insert a", "b", "c"}, {"row 2"}}));
}

// mnuStop2Click starts orvanta.exe with no arguments. While it starts, DESKTOP_STARTUP_ID ends in
// "_TIME0", and afterwards it is "mine" again.
TEST_F(RunnerTest, StopWithLastLineStartsTheRuntimeWithoutTakingTheFocus) {
  test::ScopedEnv startup{"DESKTOP_STARTUP_ID", "mine"};
  std::string seen;
  Runner().StartCommand = [&](std::string_view line) {
    started.emplace_back(line);
    if (const char* id = std::getenv("DESKTOP_STARTUP_ID")) seen = id;
    return false;  // nothing answers: no wait for an endpoint
  };
  Runner().mnuStop2Click();
  EXPECT_EQ(started, std::vector<std::string>{Quoted(app / "orvanta.exe")});
  EXPECT_TRUE(seen.ends_with("_TIME0")) << "launch time 0: " << seen;
  EXPECT_STREQ(std::getenv("DESKTOP_STARTUP_ID"), "mine") << "the editor's own is kept";
}

TEST_F(RunnerTest, AnOpenEndpointFolderIsRefusedAndRunsStillStart) {
  // The runner is dropped so that a fresh one opens its channel over the changed folder.
  runner.reset();
  const std::string folder = runtimeDir / "orvedit";
  // The first runner's OpenChannel created "orvedit", so chmod must succeed here.
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  MakeRunner();
  EXPECT_FALSE(Runner().ChannelOpen());
  EXPECT_EQ(host.StatusText().rfind(ipc_messages::kFolderOpenToOthers, 0), 0u);
  Runner().mnuStopClick();
  Runner().mnuStop2Click();
  Runner().mnuRunClick();
  // Both stop handlers start nothing without a channel, and only the run starts a command.
  EXPECT_EQ(started.size(), 1u);
}

}  // namespace
}  // namespace orv
