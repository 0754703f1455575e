// What the real window does so that the user's text is never lost quietly: a text brought
// back from the work-in-progress file still counts as unsaved, and a Save As that fails leaves
// the document under its old name and says why in Japanese.

#include <QAction>
#include <QTest>
#include <cerrno>
#include <memory>

#include "app/OrveditProgram.h"
#include "foundation/files.h"
#include "gtest/gtest.h"
#include "gui/EditorWidget.h"
#include "gui/shell/MainWindow.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/Text.h"
#include "support/qt/TestApp.h"

namespace orv {
namespace {

using test::Sj;
using test::Utf8;

class KeepingTheTextTest : public ::testing::Test {
 protected:
  void SetUp() override { test::TestApp(); }
  void TearDown() override {
    SetFileFaultHook({});
    Stop();
  }
  void Start() {
    TOrveditEnvironment env;
    env.appPath = app.Path();
    program = std::make_unique<OrveditProgram>(ui, env);
    program->Start();
  }
  void Stop() {
    if (!program) return;
    form().edtMain.SetModified(false);
    window().close();
    program.reset();
  }
  MainWindow& window() { return program->Window(); }
  TfrmOrvedit& form() { return program->Form(); }
  void Type(const QString& text) {
    window().MainEditor()->setFocus();
    QTest::keyClicks(window().MainEditor(), text);
  }
  bool TitleMarksModified() { return window().windowTitle().contains(QStringLiteral("-*")); }

  test::TempFolder app;
  test::ScriptedUi ui;
  std::unique_ptr<OrveditProgram> program;
};

TEST_F(KeepingTheTextTest, TextBackFromWorkInProgressIsStillUnsaved) {
  struct Case {
    const char* name;
    bool named;  // saved once before the edit
  } cases[] = {{"untitled", false}, {"named", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    if (c.named) {
      ui.saveFiles = {app / "named.ovt"};
      window().Action("MnuSaveAs")->trigger();
    }
    Type(QStringLiteral("draft"));
    window().Action("mnuKakikakeClose")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window().isVisible(); }));
    program.reset();

    Start();
    EXPECT_EQ(form().edtMain.Text(), "draft");
    EXPECT_TRUE(form().edtMain.Modified());
    EXPECT_TRUE(TitleMarksModified()) << window().windowTitle().toStdString();
    // Closing asks; cancelled, the window and the file stay.
    ui.yesNoCancel = {TModalResult::Cancel};
    window().close();
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(ui.Texts("AskYesNoCancel").size(), 1u);
    EXPECT_TRUE(app.Exists("おるばんた書きかけ.txt"));
    ui.prompts.clear();
    Stop();
  }
}

// The reasons a save fails that a user can act on: a folder that has gone, no right to write,
// a full disk, a file system mounted read-only.
TEST_F(KeepingTheTextTest, AFailedSaveAsKeepsTheOldNameAndSaysWhyInJapanese) {
  struct Case {
    const char* name;
    std::string target;
    int error;  // made to happen at the temporary file's creation or at the write
    FileStep step;
    const char* reason;
  } cases[] = {
      {"missing folder", app / "gone/new.ovt", 0, FileStep::Write,
       "ファイルまたはフォルダが見つかりません"},
      {"no right", app / "new.ovt", EACCES, FileStep::CreateTemp, "アクセスが許可されていません"},
      {"disk full", app / "new.ovt", ENOSPC, FileStep::Write, "ディスクに空きがありません"},
      {"read-only", app / "new.ovt", EROFS, FileStep::CreateTemp,
       "読み取り専用のファイルシステムです"},
  };
  Start();
  ui.saveFiles = {app / "old.ovt"};
  window().Action("MnuSaveAs")->trigger();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Type(QStringLiteral("x"));
    SetFileFaultHook([&](FileStep step, std::string_view path) {
      return step == c.step && path.find("new.ovt") != std::string_view::npos ? c.error : 0;
    });
    ui.saveFiles = {c.target};
    window().Action("MnuSaveAs")->trigger();
    SetFileFaultHook({});
    const std::vector<std::string> messages = ui.Texts("ShowMessage");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(Sj("を保存できません: ") + Sj(c.reason)), std::string::npos)
        << Utf8(messages[0]);
    EXPECT_EQ(form().FileName(), app / "old.ovt");
    EXPECT_TRUE(window().windowTitle().startsWith(QStringLiteral("old.ovt-*")))
        << window().windowTitle().toStdString();
    EXPECT_FALSE(app.Exists("new.ovt"));
    // Ctrl+S goes on writing to the old name.
    window().Action("mnuSave")->trigger();
    EXPECT_EQ(ui.Texts("ShowMessage").size(), 1u);
    EXPECT_EQ(app.Read("old.ovt"), form().edtMain.Text() + "\r\n");  // the last line ended too
    ui.prompts.clear();
  }
}

}  // namespace
}  // namespace orv
