// F5 in the real window finds the language's runtime where Linux keeps it, or says that it
// cannot: which runtime, the folders searched, where the protocol is described.

#include <QAction>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <optional>

#include "app/OrveditProgram.h"
#include "gtest/gtest.h"
#include "gui/shell/MainWindow.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/Text.h"
#include "support/qt/TestApp.h"
#include "support/runtime/ReferenceRuntime.h"

namespace orv {
namespace {

using test::Utf8;

// The program over an application folder without runtimes, with only `bin` on the search path.
class RuntimeSearchProgramTest : public ::testing::Test {
 protected:
  void Start() {
    test::TestApp();
    std::string reason;
    // The endpoint folder is opened here and handed to the program through the options; on failure
    // the reason is printed and `program` stays null.
    folder = EndpointFolder::Open(runtimeDir / "orvedit", &reason);
    ASSERT_TRUE(folder) << reason;
    TOrveditEnvironment env;
    env.appPath = app.Path();
    TExecutionOptions options;
    options.folder = folder;
    program = std::make_unique<OrveditProgram>(ui, env, options);
    program->Start();
    window = &program->Window();
  }
  void TearDown() override {
    // Start may have stopped at its assertion before the program existed, in which case there is
    // nothing to stop or close.
    if (!program) return;
    window->Action("mnuStop")->trigger();
    QTest::qWait(100);
    window->Form().edtMain.SetModified(false);
    window->close();
    program.reset();
  }
  bool WaitForRecord(const std::string& line) {
    // Polls the record in bin, where the runtimes are installed, 2000 times at 10 ms (about 20 s);
    // qWait processes events between reads.
    for (int i = 0; i < 2000; ++i) {
      const auto lines = test::ReadRuntimeRecord(bin.Path());
      if (std::find(lines.begin(), lines.end(), line) != lines.end()) return true;
      QTest::qWait(10);
    }
    return false;
  }

  test::TempFolder app, bin, runtimeDir;
  // PATH holds only bin, so a runtime is found on the search path only when a test installs it
  // there.
  test::ScopedEnv path{"PATH", bin.Path()};
  test::ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtimeDir.Path()};
  test::ScriptedUi ui;
  std::optional<EndpointFolder> folder;
  std::unique_ptr<OrveditProgram> program;
  MainWindow* window = nullptr;
};

TEST_F(RuntimeSearchProgramTest, F5WithoutARuntimeSaysWhichAndWhereAndWritesNothing) {
  Start();
  window->Form().edtMain.SetText("a\r\n");
  window->Action("mnuRun")->trigger();
  ASSERT_EQ(ui.Texts("ShowMessage").size(), 1u);
  const std::string message = Utf8(ui.Texts("ShowMessage")[0]);
  // The message must name the runtime looked for, the application folder, /usr/local/lib/orvanta/,
  // bin and the protocol document.
  for (const std::string& part :
       {std::string("「vlumi.exe」"), app.Path(), std::string("/usr/local/lib/orvanta/"),
        bin.Path(), std::string("runtime-protocol.md")}) {
    EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
  }
  EXPECT_EQ(window->StatusLabel()->text(),
            QString::fromUtf8("ランタイム「vlumi.exe」が見つかりません。"));
  EXPECT_FALSE(app.Exists("orvedit.bak"));

  // A second F5 in the same session shows no second box and still writes no backup.
  window->Action("mnuRun")->trigger();
  EXPECT_EQ(ui.Texts("ShowMessage").size(), 1u) << "the box once after each start";
  EXPECT_FALSE(app.Exists("orvedit.bak"));
}

TEST_F(RuntimeSearchProgramTest, ARuntimeOnlyOnTheSearchPathRunsAndTheLineIsFollowed) {
  test::InstallReferenceRuntimes(bin.Path());
  Start();
  TfrmOrvedit& form = window->Form();
  EXPECT_TRUE(form.Menu["mnuOrvanta"].checked) << "the runtime on the path decides the mode";
  form.edtMain.SetText("first\r\n!wait\r\nthird");
  form.edtMain.SetCaret(2, 0);
  form.Options().followRunningLine = true;
  window->Action("mnuRun")->trigger();

  ASSERT_TRUE(WaitForRecord("sent row 2 Delivered"));
  // Row 2, reported from the !wait line, puts the caret on index 1; stop moves it back to index 2.
  EXPECT_EQ(form.edtMain.CaretRow(), 1);
  window->Action("mnuStop")->trigger();
  ASSERT_TRUE(WaitForRecord("sent stop Delivered"));
  EXPECT_EQ(form.edtMain.CaretRow(), 2);
  EXPECT_TRUE(ui.Texts("ShowMessage").empty());
}

}  // namespace
}  // namespace orv
