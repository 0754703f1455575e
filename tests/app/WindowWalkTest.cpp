// The main window as a user meets it: the tool tabs at the panel's narrow width, the split
// view's share of the client area, a window stored minimised, and a recent file reopened after
// the question about unsaved changes saved the text under a new name.

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <set>

#include "app/OrveditProgram.h"
#include "gtest/gtest.h"
#include "gui/EditorWidget.h"
#include "gui/macros/ClipboardTabView.h"
#include "gui/shell/MainWindow.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/Text.h"
#include "support/qt/TestApp.h"

namespace orv {
namespace {

using test::Sj;

class WindowWalkTest : public ::testing::Test {
 protected:
  // No dist folder is copied here: each test writes its own orvedit.ini through Start.
  void SetUp() override {
    test::TestApp();
    app.Write("orvanta.exe", "");
  }
  // A test that never called Start has no program, so nothing is closed. Marking the main editor
  // unmodified first means the close finds no unsaved text to ask about.
  void TearDown() override {
    if (!program) return;
    window->Form().edtMain.SetModified(false);
    window->close();
    program.reset();
  }
  // Starts the program over an installation whose settings hold `settings` in [frmOrvedit].
  void Start(const std::string& settings) {
    // Each setting must end in "\r\n" like the section header; an empty string gives a section
    // with no keys.
    app.Write("orvedit.ini", "[frmOrvedit]\r\n" + settings);
    TOrveditEnvironment env;
    env.appPath = app.Path();
    program = std::make_unique<OrveditProgram>(ui, env, TExecutionOptions{});
    program->Start();
    window = &program->Window();
    // Processing events lets the window apply its stored size and state before the test inspects
    // it.
    QApplication::processEvents();
  }
  TfrmOrvedit& Form() { return window->Form(); }

  test::TempFolder app, runtimeDir;
  // XDG_RUNTIME_DIR points at a fresh folder for the fixture's lifetime; it is declared after
  // runtimeDir, so the folder exists before the variable is set.
  test::ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtimeDir.Path()};
  test::ScriptedUi ui;
  std::unique_ptr<OrveditProgram> program;
  MainWindow* window = nullptr;
};

// Each page has a tab button named after the page's object name plus "Tab". The tops set collects
// their y positions, and more than one distinct top proves the tabs wrapped into rows at the
// 192-pixel panel.
TEST_F(WindowWalkTest, EveryToolTabShowsInRowsAtTheNarrowPanel) {
  Start("panelCommand.Width=192\r\n");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  auto* rows = window->findChild<QWidget*>(QStringLiteral("pageTabs"));
  ASSERT_NE(rows, nullptr) << "the tabs are no scrolling row";
  QTabWidget* page = window->Page();
  std::set<int> tops;
  for (int i = 0; i < page->count(); ++i) {
    auto* tab = rows->findChild<QToolButton*>(page->widget(i)->objectName() + "Tab");
    ASSERT_NE(tab, nullptr) << i;
    SCOPED_TRACE(tab->text().toStdString());
    EXPECT_TRUE(tab->isVisible());
    // QRect::right() is x + width - 1, so a tab ending on the last pixel of the panel still
    // passes.
    EXPECT_LE(tab->geometry().right(), rows->width()) << "within the panel of " << rows->width();
    EXPECT_LE(tab->geometry().bottom(), rows->height());
    tops.insert(tab->y());
  }
  EXPECT_GT(tops.size(), 1u) << "more than one row";

  auto* browser = rows->findChild<QToolButton*>(QStringLiteral("tabBrowserTab"));
  QTest::mouseClick(browser, Qt::LeftButton);
  EXPECT_EQ(page->currentWidget()->objectName(), QStringLiteral("tabBrowser"));
  EXPECT_TRUE(browser->isChecked());
  // mnuEnumLabel brings the tabFind page forward; that page's tab button must become checked
  // without any click on it.
  window->Action("mnuEnumLabel")->trigger();  // the window changes the page: the tab follows
  EXPECT_TRUE(rows->findChild<QToolButton*>(QStringLiteral("tabFindTab"))->isChecked());
}

TEST_F(WindowWalkTest, TheSplitViewTakesAThirdOfTheClientHeight) {
  Start("height=600\r\nwidth=900\r\n");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  window->Action("mnuSplitEdit")->trigger();
  QApplication::processEvents();
  // The client height is the window's height less the menu bar. A 600-pixel window with a 30-pixel
  // bar gives 570, so subEditorHeight must be 190.
  const int client = window->height() - window->menuBar()->height();
  EXPECT_EQ(Form().Frame.subEditorHeight, client / 3)
      << "window " << window->height() << ", menu bar " << window->menuBar()->height();
  // The editor widget itself need only be within 4 pixels of that third.
  EXPECT_NEAR(window->findChild<EditorWidget*>(QStringLiteral("edtSub"))->height(), client / 3, 4);
}

TEST_F(WindowWalkTest, AWindowStoredMinimisedStartsMinimised) {
  // state=1 in the settings makes the window start minimised; the check after the refresh shows
  // the refresh keeps it minimised.
  Start("state=1\r\n");
  EXPECT_TRUE(window->isMinimized());
  Form().edtMain.SetModified(false);
  window->Refresh();
  EXPECT_TRUE(window->isMinimized()) << "a refresh does not bring it back";
}

// Seven recent files are stored oldest first. mnuRecent2 is the third entry, 3.ovt. Saving under
// saved.ovt appends that name and drops the oldest, 1.ovt. Reopening 3.ovt then moves it to the
// end, so it becomes the last entry, mnuRecent6.
TEST_F(WindowWalkTest, ARecentFileReopenedAfterSavingUnderANewNameIsTheOneClicked) {
  std::string recent;
  for (int i = 1; i <= 7; ++i) {
    const std::string name = std::to_string(i) + ".ovt";
    // Each numbered file holds its own name as text, which is why the editor later reads "3.ovt".
    app.Write(name, name);
    recent += app / name + ";";
  }
  Start("recent_files=" + recent + "\r\n");
  Form().edtMain.SetText("new text");
  Form().edtMain.SetModified(true);
  // The scripted answers are used in order: Yes to the question about unsaved changes, then
  // saved.ovt from the save dialog.
  ui.yesNoCancel.push_back(TModalResult::Yes);  // save the changes first
  ui.saveFiles.push_back(app / "saved.ovt");    // under a new name, which drops 1.ovt
  QAction* third = window->Action("mnuRecent2");
  ASSERT_NE(third, nullptr);
  ASSERT_EQ(third->text().toStdString(), app / "3.ovt");
  third->trigger();

  // Only the first eight bytes are compared, so anything written after the text does not matter.
  EXPECT_EQ(app.Read("saved.ovt").substr(0, 8), "new text");
  EXPECT_EQ(Form().edtMain.Text(), "3.ovt");
  const std::vector<std::string> expected = {app / "2.ovt", app / "4.ovt", app / "5.ovt",
                                             app / "6.ovt", app / "7.ovt", app / "saved.ovt",
                                             app / "3.ovt"};
  EXPECT_EQ(Form().RecentFiles.Entries(), expected);
  EXPECT_EQ(window->Action("mnuRecent6")->text().toStdString(), app / "3.ovt");
}

// Files dragged from the desktop, as the window system delivers them to a widget.
bool DropFiles(QWidget* target, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  const QPoint at(20, 20);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

TEST_F(WindowWalkTest, AFileDroppedOnTheEditorOpensThroughTheEditorControl) {
  Start("");
  app.Write("game.lumi", "lumira text");
  const QList<QUrl> files{QUrl::fromLocalFile(QString::fromStdString(app / "game.lumi"))};
  // Only the editor's viewport accepts files: the window and the status label refuse, and the
  // editor stays empty.
  EXPECT_FALSE(DropFiles(window, files)) << "the window around the editor takes no drop";
  EXPECT_FALSE(DropFiles(window->StatusLabel(), files));
  EXPECT_EQ(Form().edtMain.Text(), "");

  ASSERT_TRUE(DropFiles(window->MainEditor()->viewport(), files));
  EXPECT_EQ(Form().edtMain.Text(), "lumira text");
  EXPECT_EQ(Form().FileName(), app / "game.lumi");
  // The .lumi extension of the dropped file switches the language mode.
  EXPECT_EQ(Form().Mode(), TLanguageMode::Lumira) << "a .lumi dropped on the editor switches";
  EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("game.lumi-")));

  // Inserting: ".lumi" is text to the editor control, so nothing is asked.
  window->Action("mnuInsDropFile")->trigger();
  ASSERT_TRUE(DropFiles(window->MainEditor()->viewport(), files));
  EXPECT_TRUE(ui.Texts("AskYesNo").empty());
  // The inserted copy follows the first after a CRLF line break.
  EXPECT_EQ(Form().edtMain.Text(), "lumira text\r\nlumira text");
}

TEST_F(WindowWalkTest, AClipboardEntryDroppedOnTheEditorGoesInAsADoubleClickPutsIt) {
  Start("");
  Form().edtMain.SetText("ab");
  Form().edtMain.SetModified(false);
  // One clipboard entry is added, the clipboard tab is shown, and its list gets the entry as
  // current with focus, as the drag source would have.
  Form().ClipboardHistory().Add("xy");
  window->Action("mnuShowClipbrdTab")->trigger();
  QListView* list = program->ClipboardView().List();
  ASSERT_EQ(list->model()->rowCount(), 1);
  list->setCurrentIndex(list->model()->index(0, 0));
  list->setFocus();
  QApplication::processEvents();
  Form().SetStatusText("");

  // The drop point: the caret stands between "a" and "b".
  TEditorEx& editor = Form().edtMain;
  // The caret is moved to offset 1 only to read its pixel position and then put back at 0, so the
  // text must go in at the drop point, not at the caret.
  editor.SetCaretOffset(1);
  const TPoint between = editor.CaretPixel();
  editor.SetCaretOffset(0);
  // "lstClipbrd" names the list as the drag source; "xy" goes in between "a" and "b", giving
  // "axyb".
  editor.OnDragDrop(editor, between.X, between.Y, "lstClipbrd");
  EXPECT_EQ(editor.Text(), "axyb");
  EXPECT_EQ(QApplication::focusWidget(), window->MainEditor()) << "as after a double click";
  // The "*" in the title marks modified text, which shows the window was refreshed after the
  // insertion.
  EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("*"))) << "the window was refreshed";
}

}  // namespace
}  // namespace orv
