// The reference tabs and editing aids in the real window over a copy of the shipped tools and
// manual: a command chosen in the tree and the list and double-clicked into the editor, Ctrl+H
// and Ctrl+Space on a typed word, F1 on a word, a manual page in the browser tab with its
// sample taken into the editor (the browser engine's helper processes starting only then), and
// the GUI parts tree. With ORV_SCREENSHOT_DIR set, the screenshot test writes the tabs as PNG
// files there.

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QWebEngineView>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/OrveditProgram.h"
#include "gtest/gtest.h"
#include "gui/EditorWidget.h"
#include "gui/bindings/BrowserView.h"
#include "gui/bindings/QtUi.h"
#include "gui/shell/MainWindow.h"
#include "reference/ReferenceSubsystem.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/Text.h"
#include "support/qt/TestApp.h"

namespace orv {
namespace {

using test::Sj;
using test::Utf8;

// Runs the loop until `done` or 20 seconds; false when the time ran out.
template <typename Done>
bool WaitUntil(Done done) {
  // Polls every 10 ms at most 2000 times; the final call checks again, so a condition that came
  // true during the last wait still counts.
  for (int i = 0; i < 2000 && !done(); ++i) QTest::qWait(10);
  return done();
}

// Receives what the desktop would open.
class DesktopOpener : public QObject {
  Q_OBJECT

 public:
  // Every URL handed to the slot, in the order it arrived.
  QList<QUrl> opened;

 public slots:
  // QDesktopServices calls this slot by the name "open" through the meta-object system, so it must
  // stay a slot with this name; that is why the class has Q_OBJECT and the file includes its moc
  // output at the end.
  void open(const QUrl& url) { opened.push_back(url); }
};

// Each test gets a fresh application folder holding copies of the three tool files and the whole
// manual from the source tree's dist folder; the program is only created in Start, with the Ui the
// test chooses.
class ReferenceProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestApp();
    namespace fs = std::filesystem;
    const fs::path dist = fs::path(ORV_SOURCE_DIR) / "dist";
    fs::create_directories(app.Path() + "tools");
    for (const char* file : {"command.txt", "gui.txt", "prop.txt"}) {
      fs::copy_file(dist / "tools" / file, fs::path(app.Path()) / "tools" / file);
    }
    // A recursive copy, so the pages under doc/command/descript that F1 and the browser tab open
    // are present.
    fs::copy(dist / "doc", fs::path(app.Path()) / "doc", fs::copy_options::recursive);
  }

  // Waits until the window is active and the editor has the focus, so that key events sent to the
  // window reach the editor; processEvents delivers the focus events still pending.
  void Start(Ui& ui) {
    TOrveditEnvironment env;
    env.appPath = app.Path();
    program = std::make_unique<OrveditProgram>(ui, env);
    program->Start();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    window().MainEditor()->setFocus();
    QApplication::processEvents();
  }

  MainWindow& window() { return program->Window(); }
  TfrmOrvedit& form() { return program->Form(); }
  EditorWidget* editor() { return window().MainEditor(); }
  std::string Text() { return Utf8(form().edtMain.Text()); }
  template <typename T>
  T* Find(const char* name) {
    return window().findChild<T*>(QString::fromLatin1(name));
  }

  // Types a line as the input method commits it; "\n" is the Enter key.
  void TypeIntoEditor(const char* utf8) {
    // Each line is committed as input-method text, because these characters have no keys to click.
    // Return goes between lines and empty lines are skipped, so "A\nB\n" gives A, Return, B,
    // Return.
    editor()->setFocus();
    const QStringList lines = QString::fromUtf8(utf8).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (i > 0) QTest::keyClick(editor(), Qt::Key_Return);
      if (lines[i].isEmpty()) continue;
      QInputMethodEvent event(QString(), {});
      event.setCommitString(lines[i]);
      QApplication::sendEvent(editor(), &event);
    }
  }

  // Selects a subgroup of the command tree by its caption.
  void SelectSubgroup(const char* caption) {
    auto* tree = Find<QTreeWidget>("treeCmd");
    const auto found =
        tree->findItems(QString::fromUtf8(caption), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty()) << caption;
    // Only the tree's current item is set here; the tests then look in viewCmd, so the list's
    // contents follow this choice.
    tree->setCurrentItem(found.front());
  }
  QListWidgetItem* ListItem(const char* caption) {
    auto* list = Find<QListWidget>("viewCmd");
    const auto found = list->findItems(QString::fromUtf8(caption), Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.front();
  }

  test::TempFolder app;
  test::ScriptedUi scripted;
  std::unique_ptr<OrveditProgram> program;
};

TEST_F(ReferenceProgramTest, ItemsOfTheReferenceTabsAndEditingAidsAreEnabled) {
  Start(scripted);
  for (const char* name : {"mnuWriteCmdArg", "mnuTangoHokan", "mnuInsLine", "mnuInsLine2",
                           "mnuIndent", "mnuUnindent", "mnuArgDelim", "mnuHelp", "popTangoDescript",
                           "popArgHokan", "popTangoHokan", "N18", "N01", "N19", "N02"}) {
    QAction* action = window().Action(name);
    ASSERT_NE(action, nullptr) << name;
    EXPECT_TRUE(action->isEnabled()) << name;
  }
  // Lower bounds, not exact counts, so the test holds while the shipped tool files gain entries.
  EXPECT_GE(Find<QTreeWidget>("treeCmd")->topLevelItemCount(), 12);
  EXPECT_GE(Find<QTreeWidget>("treeGui")->topLevelItemCount(), 10);
  ASSERT_NE(Find<QComboBox>("cmbURL"), nullptr);
  EXPECT_EQ(Find<QComboBox>("cmbURL")->count(), 2);  // the manual and the product site
}

TEST_F(ReferenceProgramTest, ACommandChosenInTreeAndListIsDoubleClickedIntoTheEditor) {
  Start(scripted);
  // The word typed first is where the insertion lands: the expected text keeps it in front.
  TypeIntoEditor("前");
  SelectSubgroup("画面に出す");
  QListWidgetItem* item = ListItem("表示");
  ASSERT_NE(item, nullptr);
  auto* list = Find<QListWidget>("viewCmd");
  const QPoint centre = list->visualItemRect(item).center();
  // A single click only shows the command's number and name in the status; the double click below
  // is what inserts it.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
  EXPECT_TRUE(Utf8(form().StatusText()).starts_with("101 | 表示 |")) << Utf8(form().StatusText());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
  // Lumira mode (no runtime): the template without its type hint, the caret at its start.
  EXPECT_EQ(Text(), "前Sを、表示");
  EXPECT_EQ(form().edtMain.SelStart(), 2);
  EXPECT_EQ(form().FocusedControl(), "edtMain");
}

TEST_F(ReferenceProgramTest, CtrlHCompletesTheArgumentsOfATypedCommand) {
  Start(scripted);
  TypeIntoEditor("表示");
  // The caret is still right after the typed word, which is the word Ctrl+H completes.
  QTest::keyClick(editor(), Qt::Key_H, Qt::ControlModifier);
  EXPECT_EQ(Text(), "{文字列で}Sを、表示");
}

TEST_F(ReferenceProgramTest, CtrlSpaceCompletesThroughThePopupAndItsReturnIsNoLineBreak) {
  Start(scripted);
  TypeIntoEditor("表示");
  QTest::keyClick(editor(), Qt::Key_Space, Qt::ControlModifier);
  auto* popup = Find<QWidget>("frmTangoHokan");
  // The popup appears through the event loop, hence the wait; its grid then has the focus, with
  // the first row current.
  ASSERT_TRUE(WaitUntil([&] { return popup->isVisible(); }));
  auto* grid = Find<QTableWidget>("gridCmd");
  EXPECT_EQ(grid->currentRow(), 0);
  EXPECT_EQ(grid->item(0, 0)->text(), QString::fromUtf8("表示"));
  EXPECT_TRUE(grid->hasFocus());
  // Return in the grid inserts the arguments and the closing mark and closes the popup; the "x"
  // typed next landing on the same line shows no line break went to the editor.
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(Text(), "{文字列で}Sを、表示。");
  // Lets the focus go back to the editor before it is checked.
  QApplication::processEvents();
  EXPECT_TRUE(editor()->hasFocus());
  QTest::keyClicks(editor(), QStringLiteral("x"));
  EXPECT_EQ(Text(), "{文字列で}Sを、表示。x");
}

TEST_F(ReferenceProgramTest, F1OnAWordOpensItsPageWithTheDesktop) {
  // The real QtUi is used because F1 goes through QDesktopServices; the file-scheme handler sends
  // the URL to opener instead of the desktop and is removed right after the key, so later tests
  // open files as usual.
  QtUi ui;
  DesktopOpener opener;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
  Start(ui);
  TypeIntoEditor("表示");
  // Offset 2 puts the caret at the end of the two-character word.
  form().edtMain.SetCaretOffset(2);
  QTest::keyClick(editor(), Qt::Key_F1);
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  ASSERT_EQ(opener.opened.size(), 1);
  EXPECT_TRUE(
      opener.opened.front().toLocalFile().endsWith(QStringLiteral("/doc/command/descript/101.htm")))
      << opener.opened.front().toString().toStdString();
}

// The browser engine's helper processes this process started.
int EngineHelpers() {
  int count = 0;
  // Reads each /proc entry's stat line; entries that are not processes have no such file, getline
  // fails, and they are skipped.
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The process name sits between the first "(" and the last ")", since the name itself may
    // contain parentheses.
    const std::size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    const bool helper = line.substr(open + 1, close - open - 1).starts_with("QtWebEngine");
    // After ")" come a space, the one-character state and a space, so close + 4 points at the
    // parent's pid; for "812 (QtWebEngineProc) S 700 ..." atoi reads 700, and the process counts
    // when that is this process's pid.
    if (helper && std::atoi(line.c_str() + close + 4) == ::getpid()) ++count;
  }
  return count;
}

TEST_F(ReferenceProgramTest, TheBrowserTabShowsAManualPageAndItsSampleGoesIntoTheEditor) {
  // Helpers started by an earlier test would make the zero check below meaningless, so the test is
  // skipped.
  if (EngineHelpers() > 0) GTEST_SKIP() << "an earlier test of this process started the engine";
  Start(scripted);
  // Gives a lazily started engine time to show up before checking that none has.
  QTest::qWait(300);
  EXPECT_EQ(EngineHelpers(), 0) << "the browser engine started before a page was shown";
  SelectSubgroup("画面に出す");
  Find<QListWidget>("viewCmd")->setCurrentItem(ListItem("表示"));
  QTest::mouseClick(window().StatusLabel(), Qt::LeftButton);  // StatusClick
  auto* page = window().Page();
  EXPECT_EQ(page->currentWidget()->objectName(), QStringLiteral("tabBrowser"));
  TBrowserModel& browser = program->Reference().Browser().Browser();
  ASSERT_TRUE(WaitUntil([&] { return browser.ShownAddress().ends_with("101.htm"); }));
  auto* web = window().findChild<QWebEngineView*>(QStringLiteral("webBrowser"));
  ASSERT_NE(web, nullptr);
  EXPECT_GT(EngineHelpers(), 0);
  // toPlainText answers through a callback: the inner wait runs the loop until it has answered,
  // and the outer wait asks again until the loaded page contains the sample's heading.
  ASSERT_TRUE(WaitUntil([&] {
    bool got = false;
    QString text;
    web->page()->toPlainText([&](const QString& t) {
      text = t;
      got = true;
    });
    WaitUntil([&] { return got; });
    return text.contains(QString::fromUtf8("サンプルプログラム"));
  }));
  EXPECT_TRUE(Find<QComboBox>("cmbURL")->currentText().endsWith(QStringLiteral("101.htm")));

  // Cleared so that the fetched sample is the editor's whole text.
  form().edtMain.Clear();
  QTest::mouseClick(Find<QToolButton>("btnGetSource"), Qt::LeftButton);
  EXPECT_EQ(Text(), "\r\n「こんにちは」を表示\r\n1+2を表示\r\n");
}

TEST_F(ReferenceProgramTest, APartDoubleClickedInTheGuiTreeInsertsItsCode) {
  Start(scripted);
  auto* tree = Find<QTreeWidget>("treeGui");
  const auto found = tree->findItems(QString::fromUtf8("ボタン"), Qt::MatchExactly);
  ASSERT_FALSE(found.isEmpty());
  // The GUI tree's tab is made current first, so the item's rectangle and the clicks refer to a
  // tree that is shown.
  window().Page()->setCurrentIndex(1);
  const QPoint centre = tree->visualItemRect(found.front()).center();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
  EXPECT_EQ(Utf8(form().StatusText()), "402 | ボタン | | 部品:クリックすると処理を始める部品。");
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);
  EXPECT_EQ(Text(), "?を、ボタンとして、作成。");
}

// Pictures for the documentation: ORV_SCREENSHOT_DIR=<folder> writes command-tab.png,
// gui-tab.png, completion.png and browser-tab.png (under Xvfb the popup is on the screen's
// picture).
TEST_F(ReferenceProgramTest, Screenshots) {
  // Only runs when a folder is given, so a normal test run writes no pictures.
  const QString folder = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "ORV_SCREENSHOT_DIR is not set";
  Start(scripted);
  window().resize(980, 640);
  // The panel width takes effect through the Refresh call that follows.
  form().Frame.panelWidth = 300;
  window().Refresh();
  QApplication::processEvents();
  // Waits 300 ms for painting; under xcb it takes the screen area of the window's frame, so the
  // completion popup and the frame are in the picture; on other platforms it grabs only the
  // window's own widgets.
  const auto grab = [&](const char* name) {
    QTest::qWait(300);
    QScreen* screen = window().screen();
    const QRect frame = window().frameGeometry();
    QPixmap picture =
        QGuiApplication::platformName() == QStringLiteral("xcb")
            ? screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
            : window().grab();
    EXPECT_TRUE(picture.save(folder + "/" + QString::fromLatin1(name)));
  };
  TypeIntoEditor("「こんにちは」を表示\n3回、繰り返す\n");
  SelectSubgroup("画面に出す");
  Find<QListWidget>("viewCmd")->setCurrentItem(ListItem("表示"));
  grab("command-tab.png");

  window().Page()->setCurrentIndex(1);
  auto* tree = Find<QTreeWidget>("treeGui");
  tree->expandAll();
  const auto parts =
      tree->findItems(QString::fromUtf8("幅"), Qt::MatchExactly | Qt::MatchRecursive);
  if (!parts.isEmpty()) tree->setCurrentItem(parts.front());
  grab("gui-tab.png");

  TypeIntoEditor("表");
  QTest::keyClick(editor(), Qt::Key_Space, Qt::ControlModifier);
  grab("completion.png");
  // Escape closes the completion popup before the browser picture.
  QTest::keyClick(Find<QTableWidget>("gridCmd"), Qt::Key_Escape);

  // The word is chosen through the reference subsystem instead of the tree; the status click then
  // opens its page in the browser tab.
  window().Run([&] { program->Reference().Commands().ShowWordInfo(Sj("表示")); });
  QTest::mouseClick(window().StatusLabel(), Qt::LeftButton);
  TBrowserModel& browser = program->Reference().Browser().Browser();
  ASSERT_TRUE(WaitUntil([&] { return browser.ShownAddress().ends_with("101.htm"); }));
  // Gives the loaded page time to paint before the picture is taken.
  QTest::qWait(1500);
  grab("browser-tab.png");
}

}  // namespace
}  // namespace orv

#include "ReferenceProgramTest.moc"
