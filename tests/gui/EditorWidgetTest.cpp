/*
 * Exercises EditorWidget, the Qt view over a TEditorEx, by sending it real Qt events and then
 * reading back the editor's CP932 text, caret, selection and the rendered pixels. It covers
 * input-method composition, keyboard selection with cut, paste, undo and redo through the desktop
 * clipboard, and refusal of characters CP932 cannot hold. It also covers two widgets sharing one
 * text, key hooks, mouse selection, drops, input-method queries, highlighted rendering with an
 * overlay, and the properties dialog. SetUp creates the test application first. Each test then
 * builds its own widget and calls Show, so that the geometry is settled before events are sent.
 */
#include "gui/EditorWidget.h"
#include "gui/shell/EditorPropsDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <cstdlib>

#include "editor/UiClipboard.h"
#include "foundation/cp932.h"
#include "gui/bindings/QtUi.h"
#include "highlight/LumiraFountain.h"
#include "highlight/OrvantaFountain.h"
#include "support/Text.h"
#include "support/qt/TestApp.h"

namespace orv {
namespace {

using test::Sj;

class EditorWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override { test::TestApp(); }

  // The desktop's clipboard, as the forms give it to their editors.
  QtUi ui;
  // Members are built in declaration order, so `ui` must stay declared above the clipboard that is
  // built from it.
  UiClipboard clipboard{ui};

  // The events are processed so that the size and focus take effect before a test measures cells
  // or sends keys.
  static void Show(EditorWidget& widget) {
    widget.resize(480, 320);
    widget.show();
    widget.setFocus();
    QApplication::processEvents();
  }

  // A null commit string leaves the commit unset, so passing QString() sends only a preedit. An
  // empty preedit with a commit string ends the composition and types the committed text.
  static void Compose(EditorWidget& widget, const QString& preedit, const QString& commit) {
    QInputMethodEvent event(preedit, {});
    if (!commit.isNull()) event.setCommitString(commit);
    QApplication::sendEvent(&widget, &event);
  }
};

TEST_F(EditorWidgetTest, JapaneseThroughTheInputMethodThenSelectCutPasteUndoRedo) {
  EditorWidget widget;
  Show(widget);
  TEditorEx& editor = widget.Editor();
  editor.SetClipboard(&clipboard);

  Compose(widget, QString::fromUtf8("にほんご"), QString());
  EXPECT_EQ(widget.Preedit(), QString::fromUtf8("にほんご"));
  EXPECT_EQ(editor.Text(), "");  // a composition is not text yet
  Compose(widget, QString(), QString::fromUtf8("日本語"));
  EXPECT_EQ(editor.Text(), Sj("日本語"));
  EXPECT_TRUE(widget.Preedit().isEmpty());

  // Each Shift+Left moves over one whole two-byte character, so two presses select 本語.
  QTest::keyClick(&widget, Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(&widget, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(editor.SelText(), Sj("本語"));
  widget.cut();
  EXPECT_EQ(editor.Text(), Sj("日"));
  // The editor holds CP932, while the desktop clipboard receives the same text as Unicode.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("本語"));

  QTest::keyClick(&widget, Qt::Key_Home);
  widget.paste();
  EXPECT_EQ(editor.Text(), Sj("本語日"));
  QTest::keyClicks(&widget, "ab");
  EXPECT_EQ(editor.Text(), Sj("本語") + "ab" + Sj("日"));

  widget.undo();  // the typed "ab"
  EXPECT_EQ(editor.Text(), Sj("本語日"));
  widget.undo();  // the paste
  EXPECT_EQ(editor.Text(), Sj("日"));
  widget.undo();  // the cut: the selection comes back
  EXPECT_EQ(editor.Text(), Sj("日本語"));
  EXPECT_EQ(editor.SelText(), Sj("本語"));
  widget.redo();
  EXPECT_EQ(editor.Text(), Sj("日"));
}

// An emoji, é and "x€" each have no CP932 code. Each one is refused as a whole, so even the "x" of
// the paste is not typed, and each refusal sends one message.
TEST_F(EditorWidgetTest, ACharacterCp932CannotHoldIsRefusedWithAMessage) {
  EditorWidget widget;
  Show(widget);
  widget.Editor().SetClipboard(&clipboard);
  QSignalSpy messages(&widget, &EditorWidget::statusMessage);
  widget.Editor().LoadText("ok");
  widget.Editor().SetCaretOffset(2);

  Compose(widget, QString(), QString::fromUtf8("\xF0\x9F\x98\x80"));                    // U+1F600
  QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"));  // é
  QApplication::sendEvent(&widget, &typed);
  QGuiApplication::clipboard()->setText(QString::fromUtf8("x\xE2\x82\xAC"));  // "x€"
  widget.paste();

  EXPECT_EQ(widget.Editor().Text(), "ok");
  ASSERT_EQ(messages.count(), 3);
  EXPECT_EQ(messages[0][0].toString().toStdU16String(), Cp932ToUtf16(TEditorEx::MsgCannotType));
  EXPECT_EQ(messages[2][0].toString().toStdU16String(), Cp932ToUtf16(TEditorEx::MsgCannotPaste));

  // Characters whose CP932 code differs from Qt's Shift_JIS table go through unchanged.
  Compose(widget, QString(), QString::fromUtf8("〜∥－"));
  // 〜, ∥ and － arrive as the CP932 pairs 81 60, 81 61 and 81 7C.
  EXPECT_EQ(widget.Editor().Text(), "ok\x81\x60\x81\x61\x81\x7C");

  // An empty clipboard pastes nothing and says nothing.
  QGuiApplication::clipboard()->clear();
  widget.paste();
  EXPECT_EQ(messages.count(), 3);
}

// `sub` is attached to `main`: the top widget edits through `sub` and the bottom widget shows
// `main`.
TEST_F(EditorWidgetTest, TwoWidgetsOverOneTextStayInStep) {
  TEditorEx main;
  TEditorEx sub;
  sub.AttachTo(main);
  EditorWidget top(sub);
  EditorWidget bottom(main);
  Show(top);
  Show(bottom);
  QSignalSpy bottomChanged(&bottom, &EditorWidget::textChanged);
  QSignalSpy bottomModified(&bottom, &EditorWidget::modificationChanged);

  QTest::keyClicks(&top, "abc");
  QTest::keyClick(&top, Qt::Key_Return);
  Compose(top, QString(), QString::fromUtf8("表示"));
  EXPECT_EQ(main.Text(), "abc\r\n" + Sj("表示"));
  // Five changes: three letters, one line break and one committed composition. The modified flag
  // flips only once.
  EXPECT_EQ(bottomChanged.count(), 5);
  ASSERT_EQ(bottomModified.count(), 1);
  EXPECT_TRUE(main.Modified());

  bottom.undo();
  EXPECT_EQ(sub.Text(), "abc\r\n");
  // Offset 5 is the end of "abc\r\n".
  EXPECT_EQ(sub.CaretOffset(), 5);  // the other view's caret moved off the removed text
  main.SetModified(false);
  // The modified flag is shared, so clearing it on `main` clears it on `sub` too.
  EXPECT_FALSE(sub.Modified());
}

TEST_F(EditorWidgetTest, EnterGoesThroughOnKeyPressOnceAndMayBeSwallowed) {
  EditorWidget widget;
  Show(widget);
  TEditorEx& editor = widget.Editor();
  editor.LoadText("ab");
  editor.SetCaretOffset(2);
  int presses = 0;
  bool swallow = true;
  // OnKeyPress receives the key's text and may clear it, so that nothing is typed.
  editor.OnKeyPress = [&](TEditorEx&, std::string& text) {
    if (text != "\r") return;
    ++presses;
    if (swallow) text.clear();
  };
  QTest::keyClick(&widget, Qt::Key_Return);
  EXPECT_EQ(editor.Text(), "ab");
  swallow = false;
  // The keypad Enter is handled like Return.
  QTest::keyClick(&widget, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(editor.Text(), "ab\r\n");
  EXPECT_EQ(presses, 2);  // once per key: the key's own text "\r" is not typed again

  // Zeroing the key in OnKeyDown stops it before OnKeyPress, so `presses` stays at 2 and nothing
  // is typed.
  editor.OnKeyDown = [](TEditorEx&, int& key, TShiftState) {
    if (key == vkReturn) key = 0;
  };
  QTest::keyClick(&widget, Qt::Key_Return);
  EXPECT_EQ(editor.Text(), "ab\r\n");
  EXPECT_EQ(presses, 2);
}

TEST_F(EditorWidgetTest, MouseClickDragDoubleClickAndRowSelection) {
  EditorWidget widget;
  Show(widget);
  TEditorEx& editor = widget.Editor();
  editor.LoadText("alpha beta\r\ngamma");
  int cw = editor.CharWidth();
  int rowY = editor.TextTop() + editor.RowHeight() / 2;
  // The extra pixel puts the point inside a cell rather than on its left edge.
  auto x = [&](int col) { return editor.TextLeft() + col * cw + 1; };

  QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, QPoint(x(7), rowY));
  EXPECT_EQ(editor.CaretOffset(), 7);

  QTest::mousePress(widget.viewport(), Qt::LeftButton, {}, QPoint(x(1), rowY));
  // The move reports LeftButton as held, so the editor treats it as a drag. It is sent directly to
  // the viewport.
  QMouseEvent move(QEvent::MouseMove, QPointF(x(4), rowY + editor.RowHeight()),
                   widget.viewport()->mapToGlobal(QPointF(x(4), rowY + editor.RowHeight())),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget.viewport(), &move);
  EXPECT_TRUE(editor.MouseSelecting());
  QTest::mouseRelease(widget.viewport(), Qt::LeftButton, {},
                      QPoint(x(4), rowY + editor.RowHeight()));
  EXPECT_FALSE(editor.MouseSelecting());
  // The selection runs from offset 1 on the first row to column 4 on the second row, across the
  // line break.
  EXPECT_EQ(editor.SelText(), "lpha beta\r\ngamm");

  QTest::mouseDClick(widget.viewport(), Qt::LeftButton, {}, QPoint(x(8), rowY));
  EXPECT_EQ(editor.SelText(), "beta");

  // A click in the gutter selects the whole row, including its line break.
  QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, QPoint(2, rowY));  // the gutter
  EXPECT_EQ(editor.SelText(), "alpha beta\r\n");

  // A pending composition is committed before a click moves the caret.
  editor.SetCaretOffset(0);
  Compose(widget, QString::fromUtf8("か"), QString());
  QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, QPoint(x(3), rowY + editor.RowHeight()));
  EXPECT_TRUE(widget.Preedit().isEmpty());
  // The composed か was committed at offset 0 before the click moved the caret.
  EXPECT_EQ(editor.RowText(0), Sj("か") + "alpha beta");
}

// The offscreen platform runs no real drag, so no event has a source: this editor is told it.
class DropTarget : public EditorWidget {
 public:
  QObject* source = nullptr;

 protected:
  // Returns whatever the test set as the source, standing in for the source a real drag would
  // have.
  QObject* DragSource(const QDropEvent&) const override { return source; }
};

TEST_F(EditorWidgetTest, ADropFromAnotherWidgetIsAlwaysACopy) {
  QWidget window;
  auto* list = new QListWidget(&window);
  list->setObjectName("lstParts");
  auto* editor = new DropTarget;
  editor->setParent(&window);
  editor->source = list;
  std::vector<std::string> dropped;
  // OnDragOver accepts everything, so whether a drag is accepted depends only on the actions
  // offered.
  editor->Editor().OnDragOver = [](TEditorEx&, int, int, std::string_view, bool& accept) {
    accept = true;
  };
  editor->Editor().OnDragDrop = [&](TEditorEx&, int, int, std::string_view source) {
    dropped.emplace_back(source);
  };
  QMimeData data;
  data.setText(QStringLiteral("item"));
  // A list that moves its items proposes a move; it removes the item when the drag ends as one.
  struct Case {
    const char* name;
    Qt::DropActions offered;
    bool accepted;
  } cases[] = {{"copy or move offered", Qt::CopyAction | Qt::MoveAction, true},
               {"move only offered", Qt::MoveAction, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDragEnterEvent enter(QPoint(30, 5), c.offered, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(editor->viewport(), &enter);
    EXPECT_EQ(enter.isAccepted(), c.accepted);
    QDropEvent drop(QPointF(30, 5), c.offered, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(editor->viewport(), &drop);
    EXPECT_EQ(drop.isAccepted(), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
      EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    }
  }
  // Only the accepted drop reaches OnDragDrop, and the source is named by the list's object name.
  EXPECT_EQ(dropped, std::vector<std::string>{"lstParts"});
}

TEST_F(EditorWidgetTest, InputMethodQueriesDescribeTheCaret) {
  EditorWidget widget;
  Show(widget);
  TEditorEx& editor = widget.Editor();
  editor.LoadText("x\r\n" + Sj("日本") + "ab");
  // The offsets are byte columns on row 1. Column 2 comes after the two bytes of 日, and column 5
  // comes after 日本a.
  editor.SetSelection(editor.OffsetOf(1, 2), editor.OffsetOf(1, 5));
  EXPECT_TRUE(widget.testAttribute(Qt::WA_InputMethodEnabled));
  EXPECT_EQ(widget.inputMethodQuery(Qt::ImSurroundingText).toString(), QString::fromUtf8("日本ab"));
  // The input-method positions count Unicode characters, not CP932 bytes.
  EXPECT_EQ(widget.inputMethodQuery(Qt::ImCursorPosition).toInt(), 3);  // after "日本a"
  EXPECT_EQ(widget.inputMethodQuery(Qt::ImAnchorPosition).toInt(), 1);
  EXPECT_EQ(widget.inputMethodQuery(Qt::ImCurrentSelection).toString(), QString::fromUtf8("本a"));
  QRect rect = widget.inputMethodQuery(Qt::ImCursorRectangle).toRect();
  // The left edge uses the byte column, so each two-byte character takes two cells.
  EXPECT_EQ(rect.left(), editor.TextLeft() + 5 * editor.CharWidth());
  EXPECT_EQ(rect.top(), editor.TextTop() + editor.RowHeight());
  EXPECT_EQ(widget.inputMethodQuery(Qt::ImFont).value<QFont>().pixelSize(), 17);
}

// Clips the area to the image and counts the pixels whose channels are each within `tolerance` of
// the colour.
int PixelsOfColour(const QImage& image, QRect area, QColor colour, int tolerance) {
  area = area.intersected(image.rect());
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) <= tolerance &&
          std::abs(c.green() - colour.green()) <= tolerance &&
          std::abs(c.blue() - colour.blue()) <= tolerance) {
        ++count;
      }
    }
  }
  return count;
}

bool HasColour(const QImage& image, QRect area, QColor colour, int tolerance) {
  return PixelsOfColour(image, area, colour, tolerance) > 0;
}

// Renders a highlighted sample of each language. With ORV_SCREENSHOT_DIR set, the pictures
// are written there as PNG files for a person to look at.
TEST_F(EditorWidgetTest, ScreenshotsOfHighlightedSamples) {
  TOrvantaFountain orvanta;
  TLumiraFountain lumira;
  struct Sample {
    const char* file;
    const TFountain* fountain;
    const char* text;
  };
  const Sample samples[] = {
      {"orvanta.png", &orvanta,
       "＊メイン\n"
       "' 数を数えて表示する\n"
       "カウンタ＝０\n"
       "5回\n"
       "　　カウンタ＝カウンタ＋1.5e2\n"
       "　　もし、カウンタが$FFより大きいならば、抜ける\n"
       "　　「カウンタは{カウンタ}です」を表示する\n"
       "/* 複数行の\n"
       "   コメント */ x = 12 // 行末まで\n"
       "\tＡＢＣ　ｶﾀｶﾅ　※注釈"},
      {"lumira.png", &lumira,
       "●メイン\n"
       "# ルミラのサンプル\n"
       "A=3\n"
       "もしAが3ならば\n"
       "　　「三です」と表示\n"
       "違えば\n"
       "　　「{A}です」と表示。\n"
       "ここまで\n"
       "B=A*2 # 倍にする"},
  };
  const char* dir = std::getenv("ORV_SCREENSHOT_DIR");
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.file);
    EditorWidget widget;
    widget.resize(640, 300);
    TEditorEx& editor = widget.Editor();
    editor.SetFountain(sample.fountain);
    // The sample's "\n" line breaks are loaded together with a last row of raw bytes that is 7
    // bytes long, so the rendering also meets bytes outside the sample text.
    editor.LoadText(Sj(sample.text) + "\r\n" + std::string("bad:\x85\x20\xFF", 7));
    editor.PutRowMark(2, 1);
    editor.SetCaret(1, 0);
    widget.show();
    QApplication::processEvents();
    QImage image = widget.grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The samples are taller and wider than 640x300, so both scroll bars must show.
    EXPECT_TRUE(widget.verticalScrollBar()->isVisible());
    EXPECT_TRUE(widget.horizontalScrollBar()->isVisible());
    // The viewport loses only the vertical bar's width.
    EXPECT_EQ(widget.viewport()->width(), widget.width() - widget.verticalScrollBar()->width());
    int rowHeight = editor.RowHeight();
    int top = editor.TextTop();
    QRect gutter(0, top, editor.GutterWidth() - 1, rowHeight);
    // The gutter colour is checked exactly. The comment colour gets a tolerance of 40 because
    // glyph edges are anti-aliased.
    EXPECT_TRUE(HasColour(image, gutter, QColor(192, 192, 192), 0));  // the line-number bar
    QRect commentRow(editor.TextLeft(), top + rowHeight, 300, rowHeight);
    EXPECT_TRUE(HasColour(image, commentRow, QColor(128, 0, 0), 40));  // a maroon comment
    // Selecting row 3 whole must fill its cells with exactly navy.
    editor.SelectRows(3, 3);
    QApplication::processEvents();
    image = widget.grab().toImage();
    QRect selectedRow(editor.TextLeft(), top + 3 * rowHeight, 100, rowHeight);
    EXPECT_TRUE(HasColour(image, selectedRow, QColor(0, 0, 128), 0));  // navy selection
    // The pictures are written only when the environment variable is set.
    if (dir) {
      QDir().mkpath(QString::fromLocal8Bit(dir));
      ASSERT_TRUE(image.save(QDir(QString::fromLocal8Bit(dir)).filePath(sample.file)));
    }
  }
}

TEST_F(EditorWidgetTest, OverlayTextKeepsTheSelectionBehindIt) {
  EditorWidget widget;
  Show(widget);
  TEditorEx& editor = widget.Editor();
  editor.LoadText("abcdef\r\nabcdef");
  editor.Select(0, 6);  // the first row's text, in the default navy
  // TColor keeps red in its low byte, so 0x0000FF is drawn as red, over columns 1 to 3 of each
  // row.
  editor.OnDrawLine = [](TEditorEx&, const TDrawLineInfo&, TLineCanvas& canvas) {
    canvas.DrawBytes(1, "bcd", 0x0000FF, 0);  // red
  };
  QImage image = widget.viewport()->grab().toImage();
  int cw = editor.CharWidth();
  QRect overlaid(editor.TextLeft() + cw, editor.TextTop(), 3 * cw, editor.RowHeight());
  // A tolerance of 100 allows for anti-aliased glyph pixels.
  EXPECT_TRUE(HasColour(image, overlaid, QColor(255, 0, 0), 100));
  // Only glyphs were drawn: most of the cells still show the selection.
  EXPECT_GT(PixelsOfColour(image, overlaid, QColor(0, 0, 128), 0),
            overlaid.width() * overlaid.height() / 2);
}

// The dialog fills its controls from the given properties. Result rebuilds the properties from the
// controls on top of that copy, so fields the dialog does not show come through unchanged.
TEST_F(EditorWidgetTest, PropertiesDialogEditsACopy) {
  TEditorProps props;
  props.Comment.Color = 0x123456;  // not offered by the dialog: kept as it is
  EditorPropsDialog dialog(props);
  EXPECT_TRUE(dialog.Result() == props);  // untouched, the dialog changes nothing
  // The controls are found by their object names.
  dialog.findChild<QCheckBox*>("chkRuler")->setChecked(false);
  dialog.findChild<QSpinBox*>("edtTabWidth")->setValue(8);
  TEditorProps result = dialog.Result();
  EXPECT_FALSE(result.ShowRuler);
  EXPECT_EQ(result.TabWidth, 8);
  EXPECT_EQ(result.Comment.Color, 0x123456);
  // The default properties name this font, and the dialog keeps it when nothing is changed.
  EXPECT_EQ(result.FontName, Sj("ＭＳ ゴシック"));
}

}  // namespace
}  // namespace orv
