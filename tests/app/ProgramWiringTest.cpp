// Running programs wired into the real main window: every item of running has its command,
// the items that share one command reach it with their tags, and the macros act through the
// window's own commands.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "app/RunFixture.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::RunFixture;
using test::Sj;

// Each test starts the editor in SetUp through the fixture, which also supplies the members used
// below: form, app, ui and started.
class ProgramWiringTest : public RunFixture {
 protected:
  void SetUp() override { StartEditor(); }
  // Hands one copy-data message straight to the runner on this thread, with 7 and 0 as its first
  // two fields and the macro text passed through Sj, so its effect can be checked as soon as the
  // call returns.
  void Macro(std::string_view utf8) { Runner().CopyDataMessage({7, 0, Sj(utf8)}); }
};

TEST_F(ProgramWiringTest, MenuItemsOfRunningAreBoundAndEnabled) {
  // Each listed item must be enabled once start-up is done; the failing item's name goes into the
  // message.
  for (const char* item : {"mnuRun", "mnuLineStop", "mnuStop", "mnuStop2", "mnuPause", "mnuTaiwa",
                           "mnuAbout", "mnuDEMO", "mnuRegTool", "mnuInstaller", "mnuSecurityTool",
                           "mnuRelatedOVT", "mnuDelRelatedOVT", "mnuVlumi"}) {
    EXPECT_TRUE(form->Menu.IsEnabled(item)) << item;
  }
  // Every tool button that has a name must have its command registered; buttons with an empty name
  // are skipped.
  for (const TToolButton& button : form->ToolBar) {
    if (!button.name.empty()) {
      EXPECT_TRUE(form->Commands().Has(button.command)) << button.name;
    }
  }
  // Start-up's choice for an Orvanta installation still stands.
  EXPECT_FALSE(form->Menu.IsEnabled("mnuLumiraMode"));
  EXPECT_FALSE(form->Menu["N46"].visible);
}

TEST_F(ProgramWiringTest, RunModeItemsShareOneCommandAndRunCopiesAreKeptOnce) {
  // Three empty files made executable, so that each runtime exists as a runnable file before the
  // language mode and the run modes are chosen.
  for (const char* runtime : {"vlumi.exe", "glumi.exe", "clumi.exe"}) {
    app.Write(runtime, "");
    ::chmod((app / runtime).c_str(), 0755);
  }
  form->mnuLumiraClick();
  const char* items[] = {"mnuVlumi", "mnuGlumi", "mnuClumi"};
  // The order 1, 2, 0 makes each click change the choice, including back to the first; for
  // example, clicking mnuGlumi sets lumiraRunMode to 1 and leaves only mnuGlumi checked.
  for (int i : {1, 2, 0}) {
    ASSERT_TRUE(form->Menu.Click(items[i]));
    EXPECT_EQ(form->Options().lumiraRunMode, i);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(form->Menu[items[j]].checked, i == j);
    ASSERT_TRUE(form->Menu.Click("mnuRun"));
  }
  // Three runs start three programs, yet the backup list holds the one backup path only once.
  EXPECT_EQ(started.size(), 3u);
  EXPECT_EQ(form->BakFiles, std::vector<std::string>{app / "orvedit.bak"});
}

TEST_F(ProgramWiringTest, NewAsksAboutChangesLikeTheCommand) {
  form->edtMain.SetText("text");
  form->edtMain.SetModified(true);
  // The No reply lets "new" discard the change and empty the text; ExpectAllRepliesUsed then
  // proves the question was asked.
  ui.yesNoCancel.push_back(TModalResult::No);
  Macro("new\r\n");
  EXPECT_EQ(form->edtMain.Text(), "");
  ui.ExpectAllRepliesUsed();
}

TEST_F(ProgramWiringTest, OpenKeepsTheLanguageMode) {
  form->mnuLumiraClick();
  app.Write("other.ovt", "other text\r\n");
  Macro("open " + app / "other.ovt");
  EXPECT_EQ(form->edtMain.Text(), "other text\r\n");
  EXPECT_EQ(form->FileName(), app / "other.ovt");
  EXPECT_EQ(form->Mode(), TLanguageMode::Lumira);  // the mode does not follow the file
}

TEST_F(ProgramWiringTest, RowAndStopMoveTheWindowsCaret) {
  form->edtMain.SetText("line1\r\nline2\r\nline3\r\nline4");
  // Macro rows count from 1 and caret rows from 0, so "row 3" gives 2; "row 99" is past the four
  // rows and leaves the caret where the previous case put it.
  const std::pair<const char*, int> cases[] = {{"row 3", 2}, {"row 99", 2}, {"row 4", 3}};
  for (const auto& [macro, row] : cases) {
    Macro(macro);
    EXPECT_EQ(form->edtMain.CaretRow(), row) << macro;
  }
  form->edtMain.SetCaret(1, 0);
  // During the run "row 4" moves the caret to 3, and "stop" brings it back to row 1, where it was
  // when the run began.
  Runner().mnuRunClick();
  Macro("row 4");
  Macro("stop");
  EXPECT_EQ(form->edtMain.CaretRow(), 1);
}

}  // namespace
}  // namespace orv
