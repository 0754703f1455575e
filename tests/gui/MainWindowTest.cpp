// The real main window over a temporary application folder: documents typed and saved
// through the keyboard, the menus built from the form's model, the panel and the split view,
// the window bounds in the settings file, and the end of a session by a signal.

#include <signal.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <map>

#include "gtest/gtest.h"
#include "gui/EditorWidget.h"
#include "gui/bindings/QtUi.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/SessionEnd.h"
#include "platform/IniFile.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/Text.h"
#include "support/qt/TestApp.h"

namespace orv {
namespace {

using test::Sj;

// Each test gets a fresh temporary application folder and a scripted Ui; the Ui records every
// prompt in `prompts` and answers from the queued `openFiles` and `yesNoCancel` replies.
class MainWindowTest : public ::testing::Test {
 protected:
  // Runs before every test, so each window below is built only after the test application is set
  // up.
  void SetUp() override { test::TestApp(); }

  // appPath points at the temporary folder, so orvedit.ini and any leftover text are written there
  // and read back by the tests; `args` are the command-line files opened at start.
  TOrveditEnvironment Environment(std::vector<std::string> args = {}) const {
    TOrveditEnvironment env;
    env.appPath = app.Path();
    env.args = std::move(args);
    return env;
  }

  // Keyboard input from QTest::keyClick goes to the focus widget, so the window must be active and
  // the main editor focused; processEvents delivers the focus change before the test types.
  static void StartAndFocus(MainWindow& window) {
    window.Start();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.MainEditor()->setFocus();
    QApplication::processEvents();
  }

  // An input method event with an empty preedit and a commit string inserts text the way an input
  // method would, so Japanese text reaches the editor in one event.
  static void Commit(QWidget* editor, const QString& text) {
    QInputMethodEvent event(QString(), {});
    event.setCommitString(text);
    QApplication::sendEvent(editor, &event);
  }

  static QString Title(const char* utf8) { return QString::fromUtf8(utf8); }

  test::TempFolder app;
  test::ScriptedUi ui;
};

// The title has the form "name-application"; a "*" before the application name marks unsaved
// changes.
TEST_F(MainWindowTest, OpensAShiftJisFileTypesSavesWithCtrlSAndWritesTheSettingsOnClose) {
  // Without a runtime in the application folder the editor starts in Lumira mode.
  app.Write("doc.ovt", Sj("表示\r\n"));
  {
    // The file passed as an argument is opened when the window starts.
    MainWindow window(ui, Environment({app / "doc.ovt"}));
    StartAndFocus(window);
    EXPECT_EQ(window.windowTitle(), Title("doc.ovt-るみらエディタ"));

    // The caret starts at the top, so the committed text goes before the existing line.
    Commit(window.MainEditor(), QStringLiteral("「こんにちは」と"));
    EXPECT_EQ(window.windowTitle(), Title("doc.ovt-*るみらエディタ"));
    QTest::keyClick(window.MainEditor(), Qt::Key_S, Qt::ControlModifier);
    // Ctrl+S writes back in Shift-JIS and keeps the CR LF line end.
    EXPECT_EQ(app.Read("doc.ovt"), Sj("「こんにちは」と表示\r\n"));
    EXPECT_EQ(window.windowTitle(), Title("doc.ovt-るみらエディタ"));

    window.close();
    EXPECT_FALSE(window.isVisible());
  }
  // gtest evaluates the streamed message only when the expectation fails, so front() is reached
  // only when prompts is non-empty.
  EXPECT_TRUE(ui.prompts.empty()) << ui.prompts.front().kind << ": " << ui.prompts.front().text;
  // Closing writes the settings into section frmOrvedit; the first six keys must come in this
  // order, recent_files is a ";"-terminated list, and panel is "1".
  TIniFileEx ini(app / "orvedit.ini");
  const std::vector<std::string> keys = ini.ReadSection("frmOrvedit");
  ASSERT_GE(keys.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 6),
            (std::vector<std::string>{"state", "top", "left", "height", "width", "font.name"}));
  EXPECT_EQ(ini.ReadString("frmOrvedit", "recent_files", ""), app / "doc.ovt;");
  EXPECT_EQ(ini.ReadString("frmOrvedit", "panel", ""), "1");
}

// Checks each named menu item against its QAction and collects the shortcuts, so that a shortcut
// given to two items is caught.
TEST_F(MainWindowTest, EveryMenuItemIsAnActionWithItsShortcutAndNoShortcutIsTakenTwice) {
  MainWindow window(ui, Environment());
  StartAndFocus(window);
  TfrmOrvedit& form = window.Form();

  // Maps the portable text of each shortcut to the first item that claimed it.
  std::map<QString, std::string> owners;
  int checkedItems = 0;
  std::function<void(const TMenuTree&, const std::vector<TMenuItem>&)> walk =
      [&](const TMenuTree& tree, const std::vector<TMenuItem>& items) {
        // Children are walked before their parent; items without a name have no action and are
        // skipped.
        for (const TMenuItem& item : items) {
          walk(tree, item.items);
          if (item.name.empty()) continue;
          QAction* action = window.Action(item.name);
          ASSERT_NE(action, nullptr) << item.name;
          EXPECT_EQ(action->text(), ToQString(item.caption)) << item.name;
          EXPECT_EQ(action->isVisible(), item.visible) << item.name;
          // Qt reports a hidden action as disabled.
          if (item.visible) {
            EXPECT_EQ(action->isEnabled(), tree.IsEnabled(item)) << item.name;
          }
          EXPECT_EQ(action->isChecked(), item.checked) << item.name;
          // The bool adds 0 or 1.
          checkedItems += item.checked;
          if (item.shortcut.empty()) continue;
          const QKeySequence expected = QKeySequence::fromString(
              QString::fromStdString(item.shortcut), QKeySequence::PortableText);
          // A name Qt cannot parse does not give a one-chord sequence, so a count other than 1
          // flags it.
          EXPECT_EQ(expected.count(), 1) << item.shortcut << " is not a key name Qt knows";
          EXPECT_EQ(action->shortcut(), expected) << item.name;
          const QString keys = action->shortcut().toString(QKeySequence::PortableText);
          // Two actions with one shortcut are ambiguous to Qt, and then neither runs.
          auto [it, fresh] = owners.emplace(keys, item.name);
          EXPECT_TRUE(fresh) << item.shortcut << " on " << it->second << " and " << item.name;
        }
      };
  // The main menu and the popup menu share one `owners` map, so the same shortcut in both menus
  // also counts as taken twice.
  walk(form.Menu, form.Menu.Roots());
  walk(form.PopupMenu1, form.PopupMenu1.Roots());
  EXPECT_GT(checkedItems, 5);
  EXPECT_EQ(owners[QStringLiteral("Ctrl+Alt+Shift+L")], "mnuInsLine2");

  // Toolbar buttons carry the pictures of the main image list.
  for (const TToolButton& button : form.ToolBar) {
    if (button.name.empty()) continue;
    QAction* action = window.Action(button.name);
    ASSERT_NE(action, nullptr) << button.name;
    EXPECT_FALSE(action->icon().isNull()) << button.name;
    // Each button's tooltip comes from its hint.
    EXPECT_EQ(action->toolTip(), ToQString(button.hint));
  }
}

TEST_F(MainWindowTest, MenuTogglesPanelAndTabCommandsReachTheWidgets) {
  MainWindow window(ui, Environment());
  StartAndFocus(window);
  TfrmOrvedit& form = window.Form();

  // Each trigger toggles the toolbar and the checked state of its action.
  window.Action("mnuToolButton")->trigger();
  EXPECT_FALSE(window.MainToolBar()->isVisible());
  EXPECT_FALSE(window.Action("mnuToolButton")->isChecked());
  window.Action("mnuToolButton")->trigger();
  EXPECT_TRUE(window.MainToolBar()->isVisible());

  // Collapsing the panel hides its page and leaves an 8-pixel strip.
  window.Action("mnuShowCmdPannel")->trigger();
  EXPECT_FALSE(window.Page()->isVisible());
  EXPECT_EQ(window.Panel()->width(), 8);
  // A click on the collapsed strip brings the panel back at its expanded width.
  QTest::mouseClick(window.Panel(), Qt::LeftButton, {}, QPoint(4, 40));
  EXPECT_TRUE(window.Page()->isVisible());
  EXPECT_EQ(window.Panel()->width(), 190);

  window.Action("mnuShowCmdPannel")->trigger();
  QTest::keyClick(window.MainEditor(), Qt::Key_F11);  // the macro tab, expanding the panel
  EXPECT_TRUE(window.Page()->isVisible());
  // F11 selects page 3.
  EXPECT_EQ(window.Page()->currentIndex(), 3);
  // A tab chosen by the user goes through the form's page switch.
  window.Page()->setCurrentIndex(1);
  // The form's activePage follows the tab chosen in the widget.
  EXPECT_EQ(form.Frame.activePage, 1);
  // Ctrl+Shift+T moves to page 2 and gives the page the focus.
  QTest::keyClick(window.MainEditor(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(window.Page()->currentIndex(), 2);
  EXPECT_EQ(form.FocusedControl(), "page");
}

TEST_F(MainWindowTest, SplitViewShowsOneTextAndTheCaptionFollowsTheFocusedView) {
  MainWindow window(ui, Environment());
  StartAndFocus(window);
  // The sub editor opens at about a third of the window height, within 8 pixels.
  window.Action("mnuSplitEdit")->trigger();
  ASSERT_TRUE(window.SubEditor()->isVisible());
  EXPECT_NEAR(window.SubEditor()->height(), window.height() / 3, 8);

  window.SubEditor()->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(window.Form().FocusedControl(), "edtSub");
  // Text typed in the sub view shows up in edtMain, since both views show one text; the untitled
  // document ("無題") then carries the modified mark.
  Commit(window.SubEditor(), QStringLiteral("上で書く"));
  EXPECT_EQ(window.Form().edtMain.Text(), Sj("上で書く"));
  EXPECT_EQ(window.windowTitle(), Title("無題-*るみらエディタ"));

  // Closing the split gives the focus back to the main editor.
  window.Action("mnuSplitEdit")->trigger();
  EXPECT_FALSE(window.SubEditor()->isVisible());
  EXPECT_EQ(window.Form().FocusedControl(), "edtMain");
}

TEST_F(MainWindowTest, RecentFilesRebuildTheMenuAndTheOpenButtonsDropDown) {
  app.Write("a.lumi", "a\r\n");
  app.Write("b.lumi", "b\r\n");
  MainWindow window(ui, Environment({app / "a.lumi"}));
  StartAndFocus(window);
  // Queued reply for the open dialog that Ctrl+O shows.
  ui.openFiles.push_back(app / "b.lumi");
  QTest::keyClick(window.MainEditor(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(window.Form().edtMain.Text(), "b\r\n");

  QMenu* recent = window.Action("mnuOpenRecent")->menu();
  ASSERT_NE(recent, nullptr);
  // Two entries, the newest first.
  ASSERT_EQ(recent->actions().size(), 2);
  EXPECT_EQ(recent->actions()[0]->text(), QString::fromStdString(app / "b.lumi"));
  // The older entry reopens its file from the menu; the menu is rebuilt under the click.
  recent->actions()[1]->trigger();
  QApplication::processEvents();
  EXPECT_EQ(window.Form().edtMain.Text(), "a\r\n");
  // After the rebuild, the open button's drop-down has its history actions, and the numbered
  // recent entries carry the paths.
  ASSERT_NE(window.Action("popHistory0"), nullptr);
  EXPECT_EQ(window.Action("mnuRecent1")->text(), QString::fromStdString(app / "a.lumi"));

  // The window closes asynchronously, so the test waits up to 3 s before checking that the
  // settings were written.
  window.Action("mnuClose")->trigger();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 3000));
  EXPECT_TRUE(app.Exists("orvedit.ini"));
}

TEST_F(MainWindowTest, AFileDroppedFromTheDesktopOpensUnderItsShiftJisName) {
  app.Write("ドロップ.lumi", "dropped\r\n");
  MainWindow window(ui, Environment());
  StartAndFocus(window);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(app / "ドロップ.lumi"))});
  // Drag and drop events go to the editor's viewport.
  QWidget* editor = window.MainEditor()->viewport();
  QDragEnterEvent enter(QPoint(30, 20), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(editor, &enter);
  // Accepting the enter event is what lets a drag go on to a drop.
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(30, 20), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(editor, &drop);
  EXPECT_EQ(window.Form().edtMain.Text(), "dropped\r\n");
  // FileName holds the path in Shift-JIS, not UTF-8.
  EXPECT_EQ(window.Form().FileName(), Sj(app / "ドロップ.lumi"));
  EXPECT_EQ(window.windowTitle(), Title("ドロップ.lumi-るみらエディタ"));
}

TEST_F(MainWindowTest, CancelledEditorSettingsDialogStillWritesTheEditorSection) {
  MainWindow window(ui, Environment());
  StartAndFocus(window);
  bool dialogShown = false;
  // trigger() blocks in the dialog's modal loop; a zero timer runs inside that loop and rejects
  // the dialog, so the trigger can return.
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      dialogShown = true;
      dialog->reject();
    }
  });
  window.Action("mnuEditorSetting")->trigger();
  EXPECT_TRUE(dialogShown);
  TIniFileEx ini(app / "orvedit.ini");
  // The TEditor section is written even though the dialog was cancelled.
  EXPECT_TRUE(ini.SectionExists("TEditor"));
}

TEST_F(MainWindowTest, MaximisedWindowIsStoredWithItsNormalBoundsAndState0) {
  {
    MainWindow window(ui, Environment());
    StartAndFocus(window);
    // Sets the normal bounds before maximising.
    window.setGeometry(60, 50, 700, 500);
    QApplication::processEvents();
    window.showMaximized();
    QApplication::processEvents();
    // Placement.state is 2 while maximised, but the file stores state 0 with the normal width and
    // height of 700×500.
    EXPECT_EQ(window.Form().Placement.state, 2);
    window.close();
  }
  TIniFileEx ini(app / "orvedit.ini");
  EXPECT_EQ(ini.ReadInteger("frmOrvedit", "state", -1), 0);
  EXPECT_EQ(ini.ReadInteger("frmOrvedit", "width", -1), 700);
  EXPECT_EQ(ini.ReadInteger("frmOrvedit", "height", -1), 500);

  // The next start restores the stored normal size, not maximised.
  MainWindow again(ui, Environment());
  again.Start();
  EXPECT_FALSE(again.isMaximized());
  EXPECT_EQ(again.size(), QSize(700, 500));
  again.close();
}

TEST_F(MainWindowTest, StoredStateMaximisesAndBoundsOffEveryScreenAreBroughtBack) {
  // A file holding only state=2 starts the window maximised.
  app.Write("orvedit.ini", "[frmOrvedit]\r\nstate=2\r\n");
  {
    MainWindow window(ui, Environment());
    window.Start();
    EXPECT_TRUE(window.isMaximized());
    window.close();
  }
  // Bounds far off every screen are moved back, so a point just inside the window's top-left
  // corner lands on some screen.
  app.Write("orvedit.ini", "[frmOrvedit]\r\ntop=-5000\r\nleft=-5000\r\n");
  MainWindow window(ui, Environment());
  window.Start();
  EXPECT_NE(QGuiApplication::screenAt(window.pos() + QPoint(40, 10)), nullptr) << window.x();
  window.close();
}

TEST_F(MainWindowTest, SigtermKeepsTheModifiedTextAndTheNextStartAsksBeforeDroppingIt) {
  {
    MainWindow window(ui, Environment());
    SessionEndNotifier ending;
    // SIGTERM reaches the window through the notifier's sessionEnding signal, which calls
    // EndSession.
    QObject::connect(&ending, &SessionEndNotifier::sessionEnding, &window, &MainWindow::EndSession);
    StartAndFocus(window);
    Commit(window.MainEditor(), QStringLiteral("消えては困る"));
    // The window closes without any prompt, writes the settings and leaves the unsaved text in
    // おるばんた書きかけ.txt.
    ASSERT_EQ(raise(SIGTERM), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 3000));
  }
  EXPECT_TRUE(ui.prompts.empty());
  EXPECT_TRUE(app.Exists("orvedit.ini"));
  ASSERT_TRUE(app.Exists("おるばんた書きかけ.txt"));

  // The next start reloads that text as a modified, untitled document.
  MainWindow next(ui, Environment());
  StartAndFocus(next);
  EXPECT_EQ(next.Form().edtMain.Text(), Sj("消えては困る"));
  EXPECT_EQ(next.windowTitle(), Title("無題-*るみらエディタ"));
  // Cancel keeps the window open after exactly one question; the queued No then closes it without
  // saving.
  ui.yesNoCancel.push_back(TModalResult::Cancel);
  next.close();
  EXPECT_TRUE(next.isVisible());
  ASSERT_EQ(ui.Texts("AskYesNoCancel").size(), 1u);
  ui.yesNoCancel.push_back(TModalResult::No);
  next.close();
  EXPECT_FALSE(next.isVisible());
  // Every queued reply must have been used.
  ui.ExpectAllRepliesUsed();
}

}  // namespace
}  // namespace orv
