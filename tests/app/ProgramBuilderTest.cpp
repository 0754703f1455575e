// The builder and the skins in the real program: a mini executable built through the
// make-executable dialog and through the headless build, each found by its launcher stub with
// the runtime in every folder the stub searches; the macro that opens the dialog; and a skin
// with the flat tab bar chosen in the skin dialog, kept until the next start.

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/OrveditProgram.h"
#include "builder/BuilderTexts.h"
#include "builder/PackReader.h"
#include "gtest/gtest.h"
#include "gui/bindings/ImageList.h"
#include "gui/shell/MainWindow.h"
#include "platform/IniFile.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/Text.h"
#include "support/qt/TestApp.h"
#include "support/runtime/LauncherRun.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::Sj;

// Each test gets a fresh app folder, a files folder for its inputs and outputs, and a runtime
// folder that also becomes XDG_RUNTIME_DIR. SetUp fills the app folder and then starts the
// program, and TearDown stops it. Start and Stop can also be called in the middle of a test to
// restart the program against the same folders.
class ProgramBuilderTest : public ::testing::Test {
 protected:
  // Everything the program should find in the app folder is written before Start, because the
  // program is built with appPath pointing at that folder.
  void SetUp() override {
    test::TestApp();
    app.Write("orvanta.exe", "");  // Orvanta mode
    fs::create_directories(app / "tools/bin");
    // The launcher stub is placed under tools/bin so that the built executables, which are later
    // run through their stub, can be made in this folder.
    fs::copy_file(ORV_LAUNCHER_STUB, app / "tools/bin/orvan_exe.exe");
    // The whole distributed skin folder is copied. The skin test expects three entries in the
    // list, with sakura and yoru at rows 1 and 2.
    fs::copy(std::string(ORV_SOURCE_DIR) + "/dist/skin", app / "skin", fs::copy_options::recursive);
    Start();
  }
  void TearDown() override { Stop(); }

  // The endpoint folder sits under runtimeDir/orvedit, the folder XDG_RUNTIME_DIR names here. If
  // it fails to open, the ASSERT returns from Start only, leaving program null, and Stop then does
  // nothing.
  void Start() {
    std::string reason;
    TOrveditEnvironment env;
    env.appPath = app.Path();
    TExecutionOptions options;
    options.folder = EndpointFolder::Open(runtimeDir / "orvedit", &reason);
    ASSERT_TRUE(options.folder) << reason;
    program = std::make_unique<OrveditProgram>(ui, env, options);
    program->Start();
  }
  // Stop can run twice, as the skin test and TearDown do: the second call returns at once because
  // program was reset.
  void Stop() {
    if (!program) return;
    // The modified flag is cleared first so that closing the window finds no unsaved text.
    program->Window().Form().edtMain.SetModified(false);
    program->Window().close();
    program.reset();
  }
  MainWindow& Window() { return program->Window(); }

  // Runs `interact` on the modal dialog that `open` shows, from inside the dialog's own loop.
  void WithDialog(const char* name, const std::function<void()>& open,
                  const std::function<void(QDialog&)>& interact) {
    // seen records whether the named dialog ever became the active modal widget. If open() returns
    // without showing it, the check at the end fails with the dialog's name.
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // A modal widget that is not a QDialog, or has another object name, is skipped and polling
      // goes on. This keeps a message box from getting the dialog's interaction.
      if (!dialog || dialog->objectName() != QLatin1String(name)) return;
      poll.stop();
      seen = true;
      interact(*dialog);
      // If interact left the dialog open, rejecting it ends its modal loop so open() can return;
      // otherwise the test would stay blocked inside the dialog.
      if (dialog->isVisible()) dialog->reject();
    });
    // The timer starts before open() because open() blocks in the dialog's loop, and the timer's
    // slot is what runs during that loop.
    poll.start();
    open();
    EXPECT_TRUE(seen) << name;
  }

  template <typename T>
  static T* Child(QDialog& dialog, const char* name) {
    // A missing child records a failure that names it, then still returns nullptr.
    T* child = dialog.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  // Members are built in declaration order, so runtimeDir exists before runtimeEnv reads its path.
  test::TempFolder app, files, runtimeDir;
  test::ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtimeDir.Path()};
  // The scripted UI answers save dialogs from saveFiles and collects shown messages, which
  // Texts("ShowMessage") returns.
  test::ScriptedUi ui;
  std::unique_ptr<OrveditProgram> program;
};

TEST_F(ProgramBuilderTest, DialogBuildsAMiniExecutableThatFindsTheRuntime) {
  // ExpectRuntimeFoundInEveryFolder later looks for this note text, "made in the dialog", in each
  // run.
  Window().Form().edtMain.SetText("!note made in the dialog\r\n");
  files.Write("data/readme.txt", "読んでね\n");  // UTF-8: packed as Shift-JIS, and said
  // The builder's save dialog is answered with game.exe in the files folder.
  ui.saveFiles.push_back(files / "game.exe");
  ASSERT_TRUE(Window().Action("mnuMakeExeFile")->isEnabled());
  WithDialog(
      "frmMixFile", [&] { Window().Action("mnuMakeExeFile")->trigger(); },
      [&](QDialog& dialog) {
        EXPECT_TRUE(Child<QRadioButton>(dialog, "radioExe0")->isChecked());
        // radioExe0 starts checked; radioExe1 is the choice under which the message checked below
        // names the mini build.
        Child<QRadioButton>(dialog, "radioExe1")->click();
        auto* list = Child<QListWidget>(dialog, "lstMix");
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(files / "data/readme.txt"))});
        // As the desktop drags: the list takes the drag in, then the drop.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &drop);
        // One dropped file gives one list entry, and the base path becomes the dropped file's
        // folder with a trailing slash: files/data/.
        EXPECT_EQ(list->count(), 1);
        EXPECT_EQ(Child<QLineEdit>(dialog, "edtBasicPath")->text(),
                  QString::fromStdString(files / "data/"));
        // OK builds while the dialog is still open and then closes it, so WithDialog finds nothing
        // left to reject.
        Child<QPushButton>(dialog, "btnOK")->click();
        EXPECT_FALSE(dialog.isVisible());
      });
  // Exactly one message is shown: the built text, the converted text, then a line naming each
  // converted file with the encoding it was read in.
  EXPECT_EQ(ui.Texts("ShowMessage"),
            std::vector<std::string>{builder_texts::kMiniBuilt + builder_texts::kConverted +
                                     "\r\nreadme.txt (UTF-8)"});
  const TPack pack = TPack::ReadFile(files / "game.exe");
  // The entry is named README.TXT in upper case, and the file's \n break comes back as \r\n.
  EXPECT_EQ(pack.Content(*pack.FindEntry("README.TXT")), Sj("読んでね\r\n"));
  test::ExpectRuntimeFoundInEveryFolder(files / "game.exe", "made in the dialog");
}

TEST_F(ProgramBuilderTest, MacroOpensTheDialogAndNewEmptiesItsList) {
  // The list is preloaded with one entry so the dialog shows it and mnuNew has something to empty.
  program->Builder().MixFile().lstMix = {"/p/a.txt"};
  WithDialog(
      "frmMixFile",
      [&] {
        // The "makeexe" macro arrives as a copy-data message and opens the dialog modally from
        // inside this call.
        program->Execution().Runner().CopyDataMessage({7, 0, "makeexe"});
      },
      [&](QDialog& dialog) {
        EXPECT_EQ(Child<QListWidget>(dialog, "lstMix")->count(), 1);
        // btnClose shuts the dialog without building, so the list keeps its entry until mnuNew.
        Child<QPushButton>(dialog, "btnClose")->click();
      });
  Window().Action("mnuNew")->trigger();
  EXPECT_TRUE(program->Builder().MixFile().lstMix.empty());
}

TEST_F(ProgramBuilderTest, HeadlessBuildNeedsNoDisplay) {
  files.Write("game.ovt", "!note made without a window\r\n");
  files.Write("data/a.txt", "a");
  files.Write("data/sub/b.txt", "b");
  // The environment is listed in full and names no display and no Qt platform, so the build runs
  // without a display.
  std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + files.Path()};
  for (const std::string& extra : test::SanitizerEnvironment()) env.push_back(extra);
  // With --use-path, the files after the output name are paths relative to the working directory,
  // which here is the files folder.
  const test::ProgramRun built =
      test::RunProgram(ORV_EDITOR_PROGRAM,
                       {"--make-exe", "orvanta-mini", "game.ovt", "mini.exe", "--use-path",
                        "data/a.txt", "data/sub/b.txt"},
                       files.Path(), env);
  ASSERT_EQ(built.exitCode, 0) << built.errors;
  EXPECT_EQ(
      built.output,
      "ミニ実行ファイルの作成が終了しました。\nランタイムorvanta.exeと共に配布してください。\n");

  const test::ProgramRun listed =
      test::RunProgram(ORV_EDITOR_PROGRAM, {"--pack-list", "mini.exe"}, files.Path(), env);
  EXPECT_EQ(listed.exitCode, 0);
  // Names are upper-cased, the subfolder is kept as SUB/, and the script is stored as ORVANTA.OVT.
  // The third column is the stored size: 1 byte for each data file, and 29 for the script, which
  // is "!note " (6) plus "made without a window" (21) plus CRLF (2).
  EXPECT_EQ(listed.output, "A.TXT\t806\t1\t1\nSUB/B.TXT\t807\t1\t1\nORVANTA.OVT\t808\t29\t1\n");
  test::ExpectRuntimeFoundInEveryFolder(files / "mini.exe", "made without a window");

  // The output name Orvanta.exe is refused even though the message spells it orvanta.exe, so the
  // runtime's name is matched without regard to case. The run exits with 1 and writes no file.
  const test::ProgramRun refused = test::RunProgram(
      ORV_EDITOR_PROGRAM, {"--make-exe", "orvanta-mini", "game.ovt", "Orvanta.exe"}, files.Path(),
      env);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.errors, "orvanta.exeには、上書き出来ません。\n");
  EXPECT_FALSE(files.Exists("Orvanta.exe"));
}

TEST_F(ProgramBuilderTest, SkinDialogChoosesASkinAndTheFlatTabBarUntilTheNextStart) {
  ASSERT_TRUE(Window().Action("mnuSkin")->isEnabled());
  WithDialog(
      "frmSetting", [&] { Window().Action("mnuSkin")->trigger(); },
      [&](QDialog& dialog) {
        auto* list = Child<QListWidget>(dialog, "lstSkin");
        // The ASSERT ends the interaction before item() is used on rows that do not exist.
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("sakura"));
        EXPECT_EQ(list->item(2)->text(), QStringLiteral("yoru"));
        // Selecting a row fills both preview images and the memo with that skin's description.
        list->setCurrentRow(1);
        EXPECT_FALSE(Child<QLabel>(dialog, "imgPrev")->pixmap().isNull());
        EXPECT_FALSE(Child<QLabel>(dialog, "imgPrev2")->pixmap().isNull());
        EXPECT_TRUE(Child<QPlainTextEdit>(dialog, "memSkin")
                        ->toPlainText()
                        .startsWith(QStringLiteral("スキン：さくら\n")));
        auto* xp = Child<QCheckBox>(dialog, "chkXP");
        // chkXP starts checked; the click clears it, and that cleared state is stored as skinXP
        // "0".
        EXPECT_TRUE(xp->isChecked());
        xp->click();
        Child<QPushButton>(dialog, "btnOk")->click();
        EXPECT_FALSE(dialog.isVisible());
      });
  // These checks run twice, before and after the restart. The 24 and 20 pixel icon sizes and the ×
  // close button are what the test expects from sakura with chkXP cleared.
  const auto expectSakuraFlat = [&] {
    EXPECT_EQ(Window().MainImages().IconSize(), QSize(24, 24));
    EXPECT_EQ(Window().ToolTabImages().IconSize(), QSize(20, 20));
    EXPECT_EQ(Window().findChild<QToolButton*>(QStringLiteral("btnClosePanel"))->text(),
              QStringLiteral("×"));
  };
  expectSakuraFlat();

  // The ini file is read only after Stop, so the settings checked are the ones the ended program
  // left behind.
  Stop();
  const TIniFileEx ini(app / "orvedit.ini");
  EXPECT_EQ(ini.ReadString("frmOrvedit", "SkinName", ""), "sakura");
  EXPECT_EQ(ini.ReadString("frmOrvedit", "skinXP", ""), "0");
  Start();
  expectSakuraFlat();
  // Neither the dialog nor the restart showed a message.
  EXPECT_TRUE(ui.Texts("ShowMessage").empty());
}

// Not a check: with ORV_SCREENSHOT_DIR set (scripts/screenshots.sh, under Xvfb) it draws the
// make-executable dialog, the skin dialog with its preview, and the window with the second
// skin and the flat tab bar into that folder.
TEST_F(ProgramBuilderTest, DocumentationScreenshots) {
  const char* folder = std::getenv("ORV_SCREENSHOT_DIR");
  // Without the folder the test is skipped, so ordinary runs write no images.
  if (!folder) GTEST_SKIP() << "ORV_SCREENSHOT_DIR is not set";
  const QString out = QString::fromLocal8Bit(folder) + QLatin1Char('/');
  // A fixed window size gives the screenshots the same dimensions on every run.
  Window().resize(860, 560);
  Window().Form().edtMain.SetText(
      Sj("// 三回あいさつする\r\n回数＝0\r\n3回\r\n"
         "　　「こんにちは」と表示\r\n　　回数＝回数＋1\r\n"
         "ここまで\r\n「おわり」と表示\r\n"));
  Window().Form().SetFileName(files / "hello.ovt");
  files.Write("hello/picture.png", "png");
  files.Write("hello/sound/start.wav", "wav");
  // The files go through the list's drop handler directly, with no drag events.
  program->Builder().MixFile().lstMixDropFiles(
      {files / "hello/picture.png", files / "hello/sound/start.wav"});
  // settle waits 300 ms while events are processed, so previews and layout are drawn before each
  // grab.
  const auto settle = [] { QTest::qWait(300); };
  WithDialog(
      "frmMixFile", [&] { Window().Action("mnuMakeExeFile")->trigger(); },
      [&](QDialog& dialog) {
        settle();
        dialog.grab().save(out + QStringLiteral("make-exe-dialog.png"));
      });
  WithDialog(
      "frmSetting", [&] { Window().Action("mnuSkin")->trigger(); },
      [&](QDialog& dialog) {
        Child<QListWidget>(dialog, "lstSkin")->setCurrentRow(1);
        settle();
        dialog.grab().save(out + QStringLiteral("skin-dialog.png"));
        // setChecked(false) is used instead of a click, so the checkbox ends cleared whatever
        // state it started in.
        Child<QCheckBox>(dialog, "chkXP")->setChecked(false);
        Child<QPushButton>(dialog, "btnOk")->click();
      });
  settle();
  Window().grab().save(out + QStringLiteral("window-sakura.png"));
}

}  // namespace
}  // namespace orv
