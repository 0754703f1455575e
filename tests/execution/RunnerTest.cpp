// Run, the line-by-line run, the run modes and the tool scripts, with the command lines
// recorded instead of started; the channel's setup and the messages that come back.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "RunFixture.h"
#include "execution/SecurityRecord.h"
#include "platform/IniFile.h"
#include "platform/IpcMessages.h"

namespace orv {
namespace {

using test::RunFixture;
using test::Sj;

class RunnerTest : public RunFixture {
 protected:
  void SetUp() override { StartEditor(); }
  std::string Debug() const { return " -debug::" + std::to_string(ProcessWindowHandle()); }
  std::string Quoted(const std::string& path) const { return "\"" + path + "\""; }
};

TEST_F(RunnerTest, RunOfAnUntitledDocument) {
  form->edtMain.SetText("a\r\nb\r\nc");
  form->edtMain.SetCaret(1, 0);
  form->Menu["mnuRunLineNo"].checked = true;
  ASSERT_TRUE(form->Menu.Click("mnuRun"));

  const std::string copy = app / "orvedit.bak";
  EXPECT_EQ(app.Read("orvedit.bak"), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(form->RunStartRow, 1);
  EXPECT_EQ(form->BakFiles, std::vector<std::string>{copy});
  EXPECT_FALSE(app.Exists("security.ini"));  // the default level writes nothing
  EXPECT_TRUE(form->edtMain.Modified());
  EXPECT_EQ(form->FileName, "");

  form->Menu["mnuRunLineNo"].checked = false;
  form->mnuSecHighClick();
  form->edtMain.SetCaret(2, 0);
  Runner().mnuRunClick();
  EXPECT_EQ(form->BakFiles, std::vector<std::string>{copy});
  EXPECT_EQ(form->RunStartRow, 2);
  EXPECT_EQ(TIniFileEx(app / "security.ini").ReadString("orvedit.bak", "security", ""), "high");
  EXPECT_EQ(started, (std::vector<std::string>{
                         Quoted(app / "orvanta.exe") + " " + Quoted(copy) + Debug() + " -lineno",
                         Quoted(app / "orvanta.exe") + " " + Quoted(copy) + Debug()}));
}

TEST_F(RunnerTest, RunOfASavedDocumentUsesItsFolder) {
  app.Write("my progs/prog.ovt", "x\r\n");
  form->SetFileName(app / "my progs/prog.ovt");
  form->mnuSecLowClick();
  Runner().mnuRunClick();
  const std::string copy = app / "my progs/orvedit.bak";
  EXPECT_EQ(form->BakFiles, std::vector<std::string>{copy});
  EXPECT_TRUE(app.Exists("my progs/orvedit.bak"));
  EXPECT_EQ(app.Read("my progs/security.ini"), "[orvedit.bak]\r\nsecurity=low\r\n");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], Quoted(app / "orvanta.exe") + " " + Quoted(copy) + Debug());
}

TEST_F(RunnerTest, LumiraModeChoosesItsRuntimeButLineByLineStaysOrvanta) {
  form->mnuLumiraClick();
  const char* items[] = {"mnuVlumi", "mnuGlumi", "mnuClumi"};
  const char* runtimes[] = {"vlumi.exe", "glumi.exe", "clumi.exe"};
  for (int i : {1, 2, 0}) {
    ASSERT_TRUE(form->Menu.Click(items[i]));
    EXPECT_EQ(form->LumiraRunMode, i);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(form->Menu[items[j]].checked, i == j);
    Runner().mnuRunClick();
    EXPECT_EQ(started.back().rfind(Quoted(app / runtimes[i]), 0), 0u) << started.back();
  }
  form->mnuSecHighClick();
  Runner().mnuLineStopClick();
  EXPECT_EQ(started.back(), Quoted(app / "orvanta.exe") + " -linestop" + Debug() +
                                " -security high " + Quoted(app / "orvedit.bak"));
  EXPECT_EQ(form->BakFiles.size(), 1u);  // only Run records its copy
}

TEST_F(RunnerTest, ToolScriptsOfTheMenus) {
  const std::pair<const char*, std::string> tools[] = {
      {"mnuAbout", "tools/about/about.ovt"},          {"mnuDEMO", "orvanta.ovt"},
      {"mnuTaiwa", Sj("tools/対話式実行ツール.ovt")}, {"mnuRegTool", "tools/RegMenu.ovt"},
      {"mnuInstaller", "tools/install.ovt"},
  };
  for (const auto& [item, script] : tools) {
    ASSERT_TRUE(form->Menu.Click(item)) << item;
    EXPECT_EQ(started.back(), Quoted(app / "orvanta.exe") + " " + Quoted(app / script) + Debug());
  }
  EXPECT_FALSE(app.Exists("orvedit.bak"));
}

TEST_F(RunnerTest, ACopyThatCannotBeWrittenStopsTheRunAfterTheSecurityRecord) {
  app.MakeFolder("orvedit.bak");
  form->mnuSecHighClick();
  Runner().mnuRunClick();
  Runner().mnuLineStopClick();
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(ui.Texts("ShowMessage").size(), 2u);
  EXPECT_TRUE(app.Exists("security.ini"));
}

TEST_F(RunnerTest, ASecurityFileThatCannotBeWrittenStopsTheRun) {
  app.MakeFolder("security.ini");
  form->mnuSecHighClick();
  Runner().mnuRunClick();
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(ui.Texts("ShowMessage").size(), 1u);
  EXPECT_FALSE(app.Exists("orvedit.bak"));
}

TEST_F(RunnerTest, MenuItemsOfRunningAreBoundAndEnabled) {
  for (const char* item : {"mnuRun", "mnuLineStop", "mnuStop", "mnuStop2", "mnuPause", "mnuTaiwa",
                           "mnuAbout", "mnuDEMO", "mnuRegTool", "mnuInstaller", "mnuSecurityTool",
                           "mnuRelatedOVT", "mnuDelRelatedOVT", "mnuVlumi"}) {
    EXPECT_TRUE(form->Menu[item].enabled && form->Menu[item].onClick) << item;
  }
  for (const TToolButton& button : form->ToolBar) {
    if (!button.name.empty()) {
      EXPECT_TRUE(button.enabled && button.onClick) << button.name;
    }
  }
  // Start-up's choice for an Orvanta installation still stands.
  EXPECT_FALSE(form->Menu["mnuLumiraMode"].enabled);
  EXPECT_FALSE(form->Menu["N46"].visible);
}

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

TEST_F(RunnerTest, AnOpenEndpointFolderIsRefusedAndRunsStillStart) {
  parts.reset();
  const std::string folder = runtimeDir / "orvedit";
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  parts = std::make_unique<TExecutionSubsystem>(*form, ui);
  parts->Runner().StartCommand = [this](std::string_view line) {
    started.emplace_back(line);
    return true;
  };
  EXPECT_FALSE(Runner().ChannelOpen());
  EXPECT_EQ(form->Status.rfind(ipc_messages::kFolderOpenToOthers, 0), 0u);
  Runner().mnuStopClick();
  Runner().mnuStop2Click();
  Runner().mnuRunClick();
  EXPECT_EQ(started.size(), 1u);
}

}  // namespace
}  // namespace orv
