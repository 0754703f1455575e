// Search and the user's tools in the real window: Ctrl+F, Enter and F3 through the find dialog,
// Ctrl+R through the replace dialog, the label list with Ctrl+L, the Tool menu and the macro
// tree, the clipboard tab, and the manual search showing its results in the embedded browser.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWebEngineView>
#include <QWindow>

#include "app/OrveditProgram.h"
#include "gtest/gtest.h"
#include "gui/EditorWidget.h"
#include "gui/bindings/BrowserView.h"
#include "gui/macros/ClipboardTabView.h"
#include "gui/macros/MacroTabView.h"
#include "gui/search/FindDialogs.h"
#include "gui/search/ManualSearchWindow.h"
#include "gui/search/SearchTabView.h"
#include "gui/shell/MainWindow.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/Text.h"
#include "support/qt/TestApp.h"

namespace orv {
namespace {

using test::Sj;

// Polls every 10 ms, with `tenths` counting tenths of a second: the default of 200 gives 2000
// polls, about 20 s, and the last call to done reports the final state.
template <typename Done>
bool WaitUntil(Done done, int tenths = 200) {
  for (int i = 0; i < tenths * 10 && !done(); ++i) QTest::qWait(10);
  return done();
}

// Each test gets the real program over a fresh application folder and a private XDG_RUNTIME_DIR.
class SearchAndToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestApp();
    // Writes an empty orvanta.exe, a tool list with one group and one entry, and a menu macro file
    // whose single row binds Ctrl+Shift+M to memo.txt.
    app.Write("orvanta.exe", "");
    app.Write("tools/tool.txt", Sj("-道具\r\n|メモ,memo.txt\r\n"));
    app.Write("tools/menu_macro.txt",
              Sj("caption,shortcut,file\r\nメモを開く,Ctrl+Shift+M,memo.txt\r\n"));
    TOrveditEnvironment env;
    env.appPath = app.Path();
    program = std::make_unique<OrveditProgram>(ui, env, TExecutionOptions{});
    program->Start();
    window = &program->Window();
    // The window must be active and the editor focused before a test sends it keys.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->MainEditor()->setFocus();
    QApplication::processEvents();
  }
  void TearDown() override {
    // Tests leave the text edited, so the modified flag is cleared before the window closes.
    Form().edtMain.SetModified(false);
    window->close();
    program.reset();
  }
  TfrmOrvedit& Form() { return window->Form(); }
  TEditorEx& Editor() { return Form().edtMain; }
  // Sj converts the UTF-8 test text before loading; the modified flag is cleared so that only a
  // test's own edits mark the document.
  void Load(std::string_view utf8) {
    Editor().LoadText(Sj(utf8));
    Editor().SetModified(false);
    window->Refresh();
  }
  std::pair<int, int> Selection() { return {Editor().SelStart(), Editor().SelLength()}; }

  test::TempFolder app, runtimeDir;
  test::ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtimeDir.Path()};
  test::ScriptedUi ui;
  std::unique_ptr<OrveditProgram> program;
  MainWindow* window = nullptr;
};

TEST_F(SearchAndToolsTest, CtrlFOpensTheFindDialogWhereEnterSearchesAndF3GoesOn) {
  Load("abc ABC abc");
  EXPECT_TRUE(window->Action("mnuFind")->isEnabled());
  QTest::keyClick(window->MainEditor(), Qt::Key_F, Qt::ControlModifier);
  FindDialog& dialog = program->FindView();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QComboBox* field = dialog.KeyField();
  ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == field; }));

  QTest::keyClicks(field, QStringLiteral("abc"));
  QTest::keyClick(field, Qt::Key_Return);
  // With the case option off, the match found is "ABC" at offset 4.
  EXPECT_EQ(Selection(), std::make_pair(4, 3)) << "the case option is off";
  EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
  // Accelerator keys click their buttons after a short animation.
  QTest::keyClick(field, Qt::Key_U, Qt::AltModifier);  // "大文字小文字を区別する(&U)"
  ASSERT_TRUE(WaitUntil([&] { return dialog.findChild<QCheckBox*>()->isChecked(); }));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);  // "検索(&F)"
  // The wait ends when the key box holds two entries; with the case option on, the match moves to
  // "abc" at offset 8.
  ASSERT_TRUE(WaitUntil([&] { return dialog.KeyField()->count() == 2; }));
  EXPECT_EQ(Selection(), std::make_pair(8, 3));
  EXPECT_EQ(dialog.KeyField()->count(), 2);

  // F3 belongs to the main window, so the window is activated again first; with no further match a
  // message appears and the selection stays.
  window->windowHandle()->requestActivate();
  ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == window; }));
  QTest::keyClick(window->MainEditor(), Qt::Key_F3);
  EXPECT_EQ(ui.Texts("ShowMessage"), std::vector<std::string>{Sj("abcが、以下に見当たりません。")});
  EXPECT_EQ(Selection(), std::make_pair(8, 3));

  QTest::keyClick(window->MainEditor(), Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  EXPECT_EQ(field->currentText(), QStringLiteral("abc")) << "the search key comes back";
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  // Escape hides the dialog and leaves the finder with an empty key.
  EXPECT_EQ(program->Search().Finder().State().key, "");
}

TEST_F(SearchAndToolsTest, CtrlRReplacesThroughTheModalDialogAsOneUndoStep) {
  Load("data Data data");
  bool tabOrder = false;
  // The replace dialog is modal and the Ctrl+R click below returns only after it closes, so its
  // input is queued with a zero timer that runs inside the dialog's event loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* key = dialog->findChild<QComboBox*>(QStringLiteral("cmbKey"));
    auto* with = dialog->findChild<QComboBox*>(QStringLiteral("cmbReplace"));
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == key; }));
    QTest::keyClicks(key, QStringLiteral("data"));
    QTest::keyClick(key, Qt::Key_Tab);
    tabOrder = QApplication::focusWidget() == with;
    with->lineEdit()->insert(QStringLiteral("ＤＡＴＡ"));  // typed through the input method
    QTest::keyClick(with, Qt::Key_U, Qt::AltModifier);
    auto* caseOption = dialog->findChild<QCheckBox*>(QStringLiteral("chkCase"));
    ASSERT_TRUE(WaitUntil([&] { return caseOption->isChecked(); }));
    QTest::keyClick(caseOption, Qt::Key_O, Qt::AltModifier);  // "全部置換(&O)"
  });
  QTest::keyClick(window->MainEditor(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_TRUE(tabOrder) << "the replacement follows the key";
  // With the case option on, "Data" is left alone; the dialog has closed by the time the Ctrl+R
  // click returns.
  EXPECT_EQ(Editor().Text(), Sj("ＤＡＴＡ Data ＤＡＴＡ"));
  EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("*")));
  // One Ctrl+Z undoes both replacements at once.
  QTest::keyClick(window->MainEditor(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Editor().Text(), Sj("data Data data"));

  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    auto* key = dialog->findChild<QComboBox*>(QStringLiteral("cmbKey"));
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == key; }));
    QTest::keyClick(key, Qt::Key_R, Qt::AltModifier);  // "置換(&R)"
  });
  window->Action("mnuReplaceText")->trigger();
  // Alt+R replaces only one match: the first "data" changes and the last one stays.
  EXPECT_EQ(Editor().Text(), Sj("ＤＡＴＡ Data data")) << "the dialog kept its texts";
}

TEST_F(SearchAndToolsTest, CtrlLListsTheLabelsAndTheListWalksTheEditor) {
  // Labels are rows that start with "＊" or "*"; the indented row is not a label, and "●sub" counts
  // only in Lumira mode, as the end of the test shows.
  Load("＊始め\r\nx = 1\r\n*two\r\n ＊not\r\n●sub\r\n");
  SearchTabView& view = program->SearchTabViewOf();
  window->Page()->setCurrentIndex(2);  // the tab shown with an empty key box lists the labels
  EXPECT_EQ(view.List()->model()->rowCount(), 2);
  window->Page()->setCurrentIndex(0);
  QTest::keyClick(window->MainEditor(), Qt::Key_L, Qt::ControlModifier);
  // Ctrl+L switches to the find tab, lists the labels, focuses the list and reports the count in
  // the status bar.
  EXPECT_EQ(window->Page()->currentWidget()->objectName(), QStringLiteral("tabFind"));
  QListView* list = view.List();
  ASSERT_EQ(list->model()->rowCount(), 2);
  // Each entry is the row number counted from 1, a comma and the row's text.
  EXPECT_EQ(list->model()->index(1, 0).data().toString(), QStringLiteral("3,*two"));
  ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == list; }));
  EXPECT_EQ(window->StatusLabel()->text(), QString::fromUtf8("検索終了 2件"));

  QTest::keyClick(list, Qt::Key_Home);
  // Offsets count the loaded bytes: the first row's text takes 6, and row 3 starts at 15 = 6 + 2
  // for the line break + 5 for "x = 1" + 2.
  EXPECT_EQ(Selection(), std::make_pair(0, 6));
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(Selection(), std::make_pair(15, 4)) << "row 3 selected";
  EXPECT_EQ(QApplication::focusWidget(), list) << "the list keeps the focus";
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(Selection(), std::make_pair(0, 6));
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), window->MainEditor());

  // Enter in the key box searches; the Lumira list adds the "●" rows after the "＊" rows.
  QComboBox* key = view.KeyBox();
  key->setFocus();
  QTest::keyClicks(key, QStringLiteral("x ="));
  // Typing in the key box and pressing Enter lists the matching rows, here only row 2.
  QTest::keyClick(key, Qt::Key_Return);
  ASSERT_EQ(list->model()->rowCount(), 1);
  EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("2,x = 1"));
  Form().mnuLumiraClick();  // the installation has no Lumira runtime: the menu item is off
  window->Action("mnuEnumLabel")->trigger();
  EXPECT_EQ(list->model()->rowCount(), 3);
}

TEST_F(SearchAndToolsTest, SortKeepsEntriesWholeAndAClickOnTheChosenEntrySelectsItsRowAgain) {
  Load("\"q\" x;\r\nf(a, b);\r\nabc;\r\n");
  SearchTabView& view = program->SearchTabViewOf();
  QWidget* page = view.KeyBox()->parentWidget();
  window->Action("mnuEnumLabel")->trigger();
  page->findChild<QCheckBox*>(QStringLiteral("chkFindLine"))->click();  // anywhere in the row
  view.KeyBox()->setFocus();
  QTest::keyClicks(view.KeyBox(), QStringLiteral(";"));
  page->findChild<QPushButton*>(QStringLiteral("btnFind"))->click();
  // Sort orders the entries by their text, and each keeps its own row number.
  page->findChild<QPushButton*>(QStringLiteral("btnFindSort"))->click();
  QListView* list = view.List();
  QStringList entries;
  for (int row = 0; row < list->model()->rowCount(); ++row) {
    entries << list->model()->index(row, 0).data().toString();
  }
  EXPECT_EQ(entries, (QStringList{QStringLiteral("1,\"q\" x;"), QStringLiteral("3,abc;"),
                                  QStringLiteral("2,f(a, b);")}));

  const QPoint abc = list->visualRect(list->model()->index(1, 0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, abc);
  // Row 3, "abc;", starts at 18: 6 + 2 for the first row and its line break, then 8 + 2 for the
  // second; its length is 4.
  EXPECT_EQ(Selection(), std::make_pair(18, 4));
  // The caret moves away while the entry stays current, so the second click hits an entry that is
  // already chosen.
  Editor().SetCaretOffset(0);
  window->Refresh();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, abc);
  EXPECT_EQ(Selection(), std::make_pair(18, 4)) << "the entry already chosen acts too";
}

TEST_F(SearchAndToolsTest, LineNumbersOfFiveDigitsStayClearOfTheExcerpts) {
  std::string text = "＊a\r\n";
  // Rows 2 to 9999 are "x", so the second label sits on row 10000, a five-digit number.
  for (int row = 1; row < 9999; ++row) text += "x\r\n";
  Load(text + "＊b\r\n");
  window->Action("mnuEnumLabel")->trigger();
  QListView* list = program->SearchTabViewOf().List();
  ASSERT_EQ(list->model()->rowCount(), 2);
  EXPECT_EQ(list->model()->index(1, 0).data().toString(), QString::fromUtf8("10000,＊b"));
  // Between the number "1" of the first entry and where "10000" ends nothing may be drawn.
  const QFontMetrics metrics = list->fontMetrics();
  // The band runs from 2 pixels past the end of the first entry's "1" to where a "10000" ends,
  // both measured from the same 2-pixel start.
  const int from = 2 + metrics.horizontalAdvance(QStringLiteral("1")) + 2;
  const int to = 2 + metrics.horizontalAdvance(QStringLiteral("10000"));
  ASSERT_GT(to, 30) << "a number that reaches past where the excerpts used to begin";
  const QRect rect = list->visualRect(list->model()->index(0, 0));
  const QImage image = list->viewport()->grab().toImage();
  const QRgb background = image.pixel(rect.right() - 2, rect.center().y());
  int drawn = 0;
  // Any pixel in the band that differs from the background counts as drawn, so the first entry's
  // excerpt must begin past the widest number.
  for (int x = from; x <= to; ++x) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) drawn += image.pixel(x, y) != background;
  }
  EXPECT_EQ(drawn, 0) << "pixels drawn between x " << from << " and " << to;
}

TEST_F(SearchAndToolsTest, TheToolMenuAndTheMacroTreeOpenTheirTools) {
  for (const char* item : {"mnuFind", "mnuFindNext", "mnuReplaceText", "mnuEnumLabel",
                           "mnuFindManual", "mnuRegTool"}) {
    EXPECT_TRUE(window->Action(item)->isEnabled()) << item;
  }
  // The first Tool menu entry comes from the menu macro file written in SetUp.
  QAction* entry = window->Action("mnuToolItem1");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(), QString::fromUtf8("メモを開く"));
  EXPECT_EQ(entry->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+M")));
  EXPECT_TRUE(entry->isEnabled());
  EXPECT_NE(window->Action("mnuRegTool"), nullptr);
  QTest::keyClick(window->MainEditor(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
  // The shortcut opens the tool through the shell, with its path in quotes.
  EXPECT_EQ(ui.shellOpened, std::vector<std::string>{"\"" + app / "tools/memo.txt" + "\""});

  window->Action("mnuShowMacroTab")->trigger();
  QTreeWidget* tree = program->MacroView().Tree();
  ASSERT_TRUE(WaitUntil([&] { return tree->isVisible(); }));
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  // The tree holds one group, from tool.txt, with memo as its first child, already expanded.
  QTreeWidgetItem* memo = tree->topLevelItem(0)->child(0);
  ASSERT_NE(memo, nullptr);
  EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
  tree->setCurrentItem(memo);
  EXPECT_EQ(window->StatusLabel()->text(), QString::fromUtf8("[マクロ] memo.txt"));
  const QRect rect = tree->visualItemRect(memo);
  // The status is cleared so that the next click has to write it again.
  Form().SetStatusText("");
  window->Refresh();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
  EXPECT_EQ(window->StatusLabel()->text(), QString::fromUtf8("[マクロ] memo.txt"))
      << "a click on the entry already chosen describes it again";
  // A double click as the desktop delivers it: press, release, then the second press.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
  QMouseEvent second(QEvent::MouseButtonDblClick, rect.center(),
                     tree->viewport()->mapToGlobal(rect.center()), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
  QApplication::sendEvent(tree->viewport(), &second);
  QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, rect.center());
  // The double click opens the same file, this time without quotes.
  EXPECT_EQ(ui.shellOpened.back(), app / "tools/memo.txt");
}

TEST_F(SearchAndToolsTest, CopiedTextsShowInTheClipboardTabAndGoBackIntoTheText) {
  Load("one two");
  Editor().Select(0, 3);
  QTest::keyClick(window->MainEditor(), Qt::Key_C, Qt::ControlModifier);
  // Shift+F10 shows the clipboard tab and moves the focus into its list.
  QTest::keyClick(window->MainEditor(), Qt::Key_F10, Qt::ShiftModifier);
  ClipboardTabView& view = program->ClipboardView();
  QListView* list = view.List();
  ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == list; }));
  ASSERT_EQ(list->model()->rowCount(), 1);
  EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("one"));

  list->setCurrentIndex(list->model()->index(0, 0));
  EXPECT_EQ(Form().Registries().DraggedItem("lstClipbrd"), "one")
      << "what a drag onto an editor carries";
  Editor().SetCaretOffset(7);
  // Toolbar action 3 inserts the chosen entry at the caret, here the end of the text, and gives
  // the focus back to the editor.
  view.ToolBar()->actions().at(3)->trigger();  // insert
  EXPECT_EQ(Editor().Text(), "one twoone");
  EXPECT_EQ(QApplication::focusWidget(), window->MainEditor());
}

TEST_F(SearchAndToolsTest, TheManualSearchShowsItsResultPageInTheBrowser) {
  app.Write("doc/loop.htm",
            Sj("<HTML><HEAD><TITLE>繰り返し</TITLE></HEAD><BODY>FOR 文で繰り返す</BODY></HTML>"));
  app.Write("doc/other.htm", Sj("<HTML><BODY>別の話</BODY></HTML>"));
  window->Action("mnuFindManual")->trigger();
  ManualSearchWindow& search = program->ManualSearchView();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&search));
  QTest::keyClicks(search.KeyField(), QStringLiteral("for"));
  // Only loop.htm contains "FOR", so the key "for" matches regardless of case and finds one page.
  QTest::keyClick(search.KeyField(), Qt::Key_Return);
  TBrowserModel& browser = program->Search().ManualSearch().browser;
  ASSERT_TRUE(WaitUntil([&] { return browser.ShownAddress() == app / "tools/frame.htm"; }));
  EXPECT_EQ(search.findChild<QLabel*>()->text(), QString::fromUtf8("1件が見つかりました。"));
  EXPECT_TRUE(search.findChild<QPushButton*>(QStringLiteral("btnFind"))->isEnabled());

  QString menu;
  ASSERT_TRUE(WaitUntil([&] {
    bool done = false;
    // runJavaScript answers asynchronously, so each poll waits for the callback before testing the
    // first frame's text, which stays empty until the frame has a body.
    qobject_cast<QWebEngineView*>(search.Browser()->WebView())
        ->page()
        ->runJavaScript(QStringLiteral("window.frames[0] && window.frames[0].document.body ? "
                                       "window.frames[0].document.body.innerText : ''"),
                        [&](const QVariant& result) {
                          menu = result.toString();
                          done = true;
                        });
    while (!done) QTest::qWait(10);
    return menu.contains(QString::fromUtf8("●繰り返し"));
  }));
  EXPECT_TRUE(menu.contains(QString::fromUtf8("FOR 文で繰り返す")));
  search.close();
}

// With ORV_SCREENSHOT_DIR set (under Xvfb for the desktop's look), the find dialog over a
// match, the label list, the macro and clipboard tabs and the manual search with results are
// written there as PNG files.
TEST_F(SearchAndToolsTest, Screenshots) {
  const QString folder = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "set ORV_SCREENSHOT_DIR to write the screenshots";
  // save waits 400 ms, grabs `shown` and, when `over` is a separate window such as the find
  // dialog, paints that window's grab at its offset from `shown`.
  const auto save = [&](QWidget& shown, const char* name, QWidget* over = nullptr) {
    QTest::qWait(400);
    QPixmap picture = shown.grab();
    if (over) {
      QPainter painter(&picture);
      painter.drawPixmap(over->frameGeometry().topLeft() - shown.frameGeometry().topLeft(),
                         over->grab());
    }
    EXPECT_TRUE(picture.save(folder + QLatin1Char('/') + QLatin1String(name)));
  };
  window->resize(900, 600);
  // A larger tool list replaces the one from SetUp, and ReloadToolTabs picks it up for the macro
  // tab.
  app.Write("tools/tool.txt",
            Sj("-マニュアル\r\n|目次,../doc/index.htm\r\n|命令一覧,../doc/command.htm\r\n"
               "-道具\r\n|メモ,memo.txt\r\n|対話式実行,対話式実行ツール.ovt\r\n"));
  Form().ReloadToolTabs();
  Load(
      "＊始め\r\n「こんにちは」を表示\r\n回数 = 0\r\n3回、繰り返す\r\n　　回数 = 回数 + 1\r\n"
      "　　「数えます」を表示\r\nここまで\r\n＊終わり\r\n「おわり」を表示\r\n");

  QTest::keyClick(window->MainEditor(), Qt::Key_F, Qt::ControlModifier);
  FindDialog& dialog = program->FindView();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.KeyField()->lineEdit()->insert(QString::fromUtf8("を表示"));
  QTest::keyClick(dialog.KeyField(), Qt::Key_Return);
  save(*window, "find-dialog.png", &dialog);
  QTest::keyClick(dialog.KeyField(), Qt::Key_Escape);

  window->Action("mnuEnumLabel")->trigger();
  save(*window, "search-tab-labels.png");
  window->Action("mnuShowMacroTab")->trigger();
  save(*window, "macro-tab.png");
  // Three rows are copied one at a time to give the clipboard tab several entries.
  for (int row : {5, 1, 3}) {
    Editor().Select(Editor().RowStart(row), Editor().RowLength(row));
    window->Action("mnuCopy")->trigger();
  }
  window->Action("mnuShowClipbrdTab")->trigger();
  save(*window, "clipboard-tab.png");

  app.Write("doc/index.htm", Sj("<HTML><HEAD><TITLE>目次</TITLE></HEAD><BODY>表示する命令の一覧"
                                "</BODY></HTML>"));
  app.Write("doc/command/show.htm", Sj("<HTML><HEAD><TITLE>表示</TITLE></HEAD><BODY>"
                                       "<H1>表示</H1>文字列を画面に表示します。</BODY></HTML>"));
  window->Action("mnuFindManual")->trigger();
  ManualSearchWindow& search = program->ManualSearchView();
  search.resize(760, 460);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&search));
  search.KeyField()->insert(QString::fromUtf8("表示"));
  QTest::keyClick(search.KeyField(), Qt::Key_Return);
  TBrowserModel& browser = program->Search().ManualSearch().browser;
  ASSERT_TRUE(WaitUntil([&] { return browser.ShownAddress() == app / "tools/frame.htm"; }));
  // A fixed wait lets the browser finish drawing the results before the grab.
  QTest::qWait(1500);
  save(search, "manual-search.png");
  search.close();
}

}  // namespace
}  // namespace orv
