// Running programs in the Qt program: the editor's endpoints served by the Qt event loop,
// errors of a macro reported without stopping it, and a slow save that holds the channel, the
// keyboard and a close until it has written the text.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "app/OrveditProgram.h"
#include "foundation/files.h"
#include "gtest/gtest.h"
#include "gui/EditorWidget.h"
#include "gui/shell/MainWindow.h"
#include "platform/CopyData.h"
#include "platform/IniFile.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/Text.h"
#include "support/qt/TestApp.h"
#include "support/runtime/ReferenceRuntime.h"

namespace orv {
namespace {

using test::Sj;

class ProgramRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestApp();
    if (!app.Exists("orvanta.exe")) app.Write("orvanta.exe", "");
    std::string reason;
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
    window->Form().edtMain.SetModified(false);
    window->close();
    program.reset();
  }
  // Sends from another thread, as a runtime would, while the Qt loop runs here.
  SendResult SendFromRuntime(const std::string& text) {
    std::atomic<bool> done{false};
    SendResult result = SendResult::Failed;
    std::thread runtime([&] {
      result = SendCopyData(*folder, program->Execution().Runner().Handle(), text, 0, 99,
                            std::chrono::seconds(10));
      done = true;
    });
    while (!done) QTest::qWait(5);
    runtime.join();
    return result;
  }

  test::TempFolder app, runtimeDir;
  test::ScriptedUi ui;
  std::optional<EndpointFolder> folder;
  std::unique_ptr<OrveditProgram> program;
  MainWindow* window = nullptr;
};

TEST_F(ProgramRunTest, MacrosFromTheChannelActOnTheWindow) {
  TfrmOrvedit& form = window->Form();
  form.edtMain.SetText("a\r\nb\r\nc\r\nd");
  EXPECT_EQ(SendFromRuntime("row 3"), SendResult::Delivered);
  EXPECT_EQ(form.edtMain.CaretRow(), 2);
  EXPECT_EQ(window->StatusLabel()->text(), QStringLiteral("row 3\r\n"));
  EXPECT_TRUE(window->Action("mnuRun")->isEnabled());

  // A macro that fails is reported, answered, and the loop goes on.
  EXPECT_EQ(SendFromRuntime("open " + app / "missing.ovt"), SendResult::Delivered);
  EXPECT_EQ(ui.Texts("ShowMessage").size(), 1u);
  EXPECT_EQ(SendFromRuntime("row 1"), SendResult::Delivered);
  EXPECT_EQ(form.edtMain.CaretRow(), 0);
  EXPECT_EQ(form.edtMain.RowCount(), 4);

  // Messages faster than the screen refreshes: the window catches up with the last one.
  for (const char* row : {"row 2", "row 3", "row 4"}) {
    EXPECT_EQ(SendFromRuntime(row), SendResult::Delivered);
  }
  EXPECT_EQ(form.edtMain.CaretRow(), 3);
  for (int i = 0; i < 200 && !window->updatesEnabled(); ++i) QTest::qWait(5);
  EXPECT_TRUE(window->updatesEnabled());
  EXPECT_EQ(window->StatusLabel()->text(), QStringLiteral("row 4\r\n"));
}

class PaintCount : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    paints += event->type() == QEvent::Paint;
    return false;
  }
};

// While the document is written the window paints but takes nothing in: what the user types,
// a tool script's "insert" and a close wait until the save has written the text as it was.
TEST_F(ProgramRunTest, TypingAMacroAndACloseWaitForASlowSave) {
  TfrmOrvedit& form = window->Form();
  std::string text;  // about 9 MB, written in three parts
  for (int i = 0; text.size() < (9u << 20); ++i) text += "row " + std::to_string(i) + "\r\n";
  app.Write("big.ovt", text);
  ui.openFiles = {app / "big.ovt"};
  window->Action("mnuOpen")->trigger();
  ASSERT_EQ(form.edtMain.TextLength(), static_cast<int>(text.size()));
  EditorWidget* editor = window->MainEditor();
  editor->setFocus();

  PaintCount statusPaints;
  window->StatusLabel()->installEventFilter(&statusPaints);
  std::thread tool;
  std::atomic<bool> answered{false};
  SendResult inserted = SendResult::Failed;
  std::vector<QString> statuses;
  int parts = 0;
  SetFileFaultHook([&](FileStep step, std::string_view path) {
    if (step != FileStep::Write || path.find("big.ovt") == std::string_view::npos) return 0;
    if (++parts == 1) {
      QTest::keyClick(editor, Qt::Key_X);
      tool = std::thread([&] {
        inserted = SendCopyData(*folder, program->Execution().Runner().Handle(), "insert abc", 0,
                                99, std::chrono::seconds(20));
        answered = true;
      });
      window->close();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    statuses.push_back(window->StatusLabel()->text());
    return 0;
  });
  window->Action("mnuSave")->trigger();
  SetFileFaultHook(nullptr);

  const std::string saved = app.Read("big.ovt");
  EXPECT_TRUE(saved == text)
      << "saved " << saved.size() << " bytes of " << text.size() << ", first difference at "
      << std::mismatch(saved.begin(), saved.end(), text.begin(), text.end()).first - saved.begin();
  EXPECT_EQ(form.edtMain.TextLength(), static_cast<int>(text.size())) << "changed during the save";
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(statuses.size(), 3u);
  EXPECT_TRUE(statuses.back().startsWith(QString::fromUtf8("ファイルを保存しています… 88%")))
      << statuses.back().toStdString();
  EXPECT_GT(statusPaints.paints, 0) << "the window was not painted while it saved";

  // Then what waited goes on: the key, the close (which asks about the change; Cancel keeps
  // the window) and the macro.
  ui.yesNoCancel = {TModalResult::Cancel};
  for (int i = 0; i < 2000 && !(answered && ui.yesNoCancel.empty()); ++i) QTest::qWait(5);
  tool.join();
  EXPECT_EQ(inserted, SendResult::Delivered);
  const std::string first = form.edtMain.RowText(0);
  EXPECT_TRUE(first == "xabcrow 0" || first == "abcxrow 0") << first;
  EXPECT_EQ(ui.Texts("AskYesNoCancel").size(), 1u);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->StatusLabel()->text(), QStringLiteral("insert abc\r\n"));
}

// The Qt program with the reference runtime as the language runtime: the runtime finds the
// editor's endpoint folder through XDG_RUNTIME_DIR and its messages arrive through the loop.
class QtRunTest : public ProgramRunTest {
 protected:
  void SetUp() override {
    ::unsetenv("ORV_RUNTIME_RECORD");
    test::InstallReferenceRuntimes(app.Path());
    ProgramRunTest::SetUp();
  }
  void TearDown() override {
    window->Action("mnuStop")->trigger();
    RecordUntil([&](const auto& lines) {
      return std::count_if(lines.begin(), lines.end(), StartsWith("end ")) >=
             std::count_if(lines.begin(), lines.end(), StartsWith("start "));
    });
    ProgramRunTest::TearDown();
  }
  static auto StartsWith(std::string prefix) {
    return [prefix](const std::string& line) { return line.starts_with(prefix); };
  }
  // Runs the Qt loop until the runtimes' record satisfies `done`; false after 20 seconds.
  template <typename Done>
  bool RecordUntil(Done done) {
    for (int i = 0; i < 4000; ++i) {
      if (done(test::ReadRuntimeRecord(app.Path()))) return true;
      QTest::qWait(5);
    }
    return false;
  }
  bool RecordHas(const std::string& line) {
    return RecordUntil([&](const auto& lines) {
      return std::find(lines.begin(), lines.end(), line) != lines.end();
    });
  }

  test::ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtimeDir.Path()};
};

TEST_F(QtRunTest, RowsOfTheRunningProgramMoveTheCaretAndStopBringsItBack) {
  TfrmOrvedit& form = window->Form();
  form.edtMain.SetText("first\r\n!wait\r\nthird");
  form.edtMain.SetCaret(2, 0);
  form.Options().followRunningLine = true;
  window->Action("mnuRun")->trigger();

  ASSERT_TRUE(RecordHas("sent row 2 Delivered"));
  EXPECT_EQ(form.edtMain.CaretRow(), 1);
  window->Action("mnuStop")->trigger();
  ASSERT_TRUE(RecordHas("sent stop Delivered"));
  EXPECT_EQ(form.edtMain.CaretRow(), 2);
  EXPECT_EQ(app.Read("orvedit.bak"), "first\r\n!wait\r\nthird\r\n");
}

}  // namespace
}  // namespace orv
