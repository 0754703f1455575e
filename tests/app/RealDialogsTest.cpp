// The desktop's own dialogs in the real window. Opening a document with the keyboard: the key
// that closes the file dialog belongs to the dialog, and a document just loaded starts with no
// state of the previous one, so opening never changes the text. The font dialog opens at the
// editor's font and leaves its colour and its place alone. Each dialog is titled by its use.

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/OrveditProgram.h"
#include "gtest/gtest.h"
#include "gui/EditorWidget.h"
#include "gui/shell/MainWindow.h"
#include "gui/bindings/QtUi.h"
#include "support/TempFolder.h"
#include "support/qt/TestApp.h"

namespace orv {
namespace {

class RealDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestApp();
    app.Write("first.ovt", "a\r\nb\r\nc\r\n");
    // The formatter would give the label row a full-width "＊" if it took the row for one
    // the caret has left.
    app.Write("second.ovt", "x\r\n*main\r\ny\r\n");
  }
  void TearDown() override {
    if (!program) return;
    form().edtMain.SetModified(false);
    program->Window().close();
    program.reset();
  }
  void Start() {
    TOrveditEnvironment env;
    env.appPath = app.Path();
    env.args = {app / "first.ovt"};
    program = std::make_unique<OrveditProgram>(ui, env);
    program->Start();
    program->Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program->Window()));
    program->Window().MainEditor()->setFocus();
    QApplication::processEvents();
  }
  // Acts on a dialog once it is shown (its own event loop runs the timer).
  template <typename Dialog>
  void WhenShown(std::function<void(Dialog*)> act) {
    auto* timer = new QTimer(&program->Window());
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<Dialog*>(top); dialog && dialog->isVisible()) {
          timer->deleteLater();
          timer->stop();
          act(dialog);
          return;
        }
      }
    });
    timer->start(10);
  }
  QWindow* window() { return program->Window().windowHandle(); }
  TfrmOrvedit& form() { return program->Form(); }
  // Down in the first document: the caret leaves row 0 and the formatter remembers row 1.
  void MoveDownInTheFirstDocument() {
    ASSERT_EQ(form().FileName(), app / "first.ovt");
    QTest::keyClick(window(), Qt::Key_Down);
    ASSERT_EQ(form().edtMain.CaretRow(), 1);
    ASSERT_FALSE(form().edtMain.Modified());
  }
  void ExpectSecondOpenedAsItIs() {
    EXPECT_EQ(form().FileName(), app / "second.ovt");
    EXPECT_EQ(form().edtMain.Text(), "x\r\n*main\r\ny\r\n");
    EXPECT_FALSE(form().edtMain.Modified());
    EXPECT_FALSE(program->Window().windowTitle().contains(QLatin1Char('*')))
        << program->Window().windowTitle().toStdString();
  }

  test::TempFolder app;
  QtUi ui;
  std::unique_ptr<OrveditProgram> program;
};

// Ctrl+O, the name typed, Enter pressed in the dialog: the Enter's release comes after the
// dialog has gone, in the main window, where the editor has the focus again.
TEST_F(RealDialogsTest, EnterThatClosesTheFileDialogDoesNotReachTheEditor) {
  Start();
  MoveDownInTheFirstDocument();
  int enterUps = 0;
  auto formatOnKeyUp = form().edtMain.OnKeyUp;
  form().edtMain.OnKeyUp = [&](TEditorEx& editor, int& key, TShiftState shift) {
    enterUps += key == vkReturn;
    formatOnKeyUp(editor, key, shift);
  };
  bool dialogSeen = false;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    dialogSeen = true;
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("開く"));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setText(QStringLiteral("second.ovt"));
    dialog->setDirectory(QString::fromStdString(app.Path()));
    QTest::keyPress(name, Qt::Key_Return);
  });
  QTest::keyClick(window(), Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(dialogSeen);
  QTest::keyRelease(window(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(enterUps, 0);
  ExpectSecondOpenedAsItIs();
}

// Up at the top of a document just opened leaves no row: nothing of the first document's
// rows is taken for the second's.
TEST_F(RealDialogsTest, ADocumentJustOpenedKeepsNoRowOfThePreviousOne) {
  Start();
  MoveDownInTheFirstDocument();
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    dialog->selectFile(QString::fromStdString(app / "second.ovt"));
    QMetaObject::invokeMethod(dialog, "accept");
  });
  program->Window().Action("mnuOpen")->trigger();
  QTest::keyClick(window(), Qt::Key_Up);
  ExpectSecondOpenedAsItIs();
}

TEST_F(RealDialogsTest, TheFontDialogOpensAtTheEditorsFontAndKeepsColourAndPlace) {
  Start();
  TEditorEx& editor = form().edtMain;
  std::string text;
  for (int i = 0; i < 200; ++i) text += "row\r\n";
  editor.SetText(text);
  TEditorProps props = editor.Props();
  props.TextColor = 0x00336699;
  editor.SetProps(props);
  editor.SetCaret(100, 0);
  editor.SetTopRow(95);
  QString shownFamily;
  QString title;
  WhenShown<QFontDialog>([&](QFontDialog* dialog) {
    title = dialog->windowTitle();
    shownFamily = dialog->currentFont().family();
    QMetaObject::invokeMethod(dialog, "accept");
  });
  program->Window().Action("mnuFont")->trigger();
  EXPECT_EQ(title, QStringLiteral("フォント"));
  EXPECT_EQ(shownFamily, EditorWidget::ResolveFont(props).family());
  EXPECT_EQ(editor.Props().TextColor, 0x00336699);
  EXPECT_EQ(editor.CaretRow() - editor.TopRow(), 5);
}

}  // namespace
}  // namespace orv
