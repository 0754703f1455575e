// The editors' events and the small editing commands through the host, as the window runs
// them: the formatter's trigger, the key-code line, Ctrl+Space and Enter, the double-click word,
// the paint overlay, drops, separators, indentation and marks.

#include "editing/EditingAids.h"

#include <gtest/gtest.h>

#include <vector>

#include "editing/EditCommands.h"
#include "editor/EditorEx.h"
#include "support/FakeHost.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;
using test::Utf8;

class EditingAidsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.options.formatOnRowChange = true;
    host.commands.Register("ShowWordInfo",
                           [this] { described.push_back(Utf8(host.ActiveEditor().SelText())); });
  }
  void Load(const char* utf8, int row = 0, int col = 0) {
    host.main.LoadText(Sj(utf8));
    host.main.SetCaret(row, col);
  }
  // Calls the key-up handler the aids hooked into the main editor, as the window would on a key
  // release.
  void KeyUp(int key, TShiftState shift = 0) { host.main.OnKeyUp(host.main, key, shift); }
  std::string Row(int row) { return Utf8(host.main.RowText(row)); }

  test::FakeHost host;
  // Built from the host after it, and hooks the editor events and commands the tests then use with
  // no further setup.
  TEditingAids aids{host};
  std::vector<std::string> described;
};

// Shift+Down, Down over a selection and a plain Left leave row 0 alone; only the plain Down
// formats it, and Enter formats the row it leaves only while formatOnRowChange is on.
TEST_F(EditingAidsTest, EnterUpAndDownReleasedFormatTheLeftRowShiftOrASelectionDoNot) {
  Load("Ａ＝１\r\nＢ＝２\r\nＣ＝３\r\nＤ", 0, 0);
  host.main.SetCaret(1, 0);
  KeyUp(vkDown, ssShift);
  EXPECT_EQ(Row(0), "Ａ＝１");
  host.main.Select(host.main.RowStart(1), 2);
  KeyUp(vkDown);
  EXPECT_EQ(Row(0), "Ａ＝１");
  host.main.SetCaret(1, 0);
  KeyUp(vkLeft);
  EXPECT_EQ(Row(0), "Ａ＝１");
  KeyUp(vkDown);
  EXPECT_EQ(Row(0), "A=1");
  host.main.SetCaret(2, 0);
  host.options.formatOnRowChange = false;
  KeyUp(vkReturn);
  EXPECT_EQ(Row(1), "Ｂ＝２");
  host.options.formatOnRowChange = true;
  KeyUp(vkReturn);
  EXPECT_EQ(Row(1), "B=2");
}

// The first key finds the status bar empty and writes its code, 'A' giving 65; the text then
// stays, so Enter writes nothing over it.
TEST_F(EditingAidsTest, KeysWriteTheirCodeOnlyIntoAnEmptyStatusBar) {
  int key = 'A';
  host.main.OnKeyDown(host.main, key, 0);
  EXPECT_EQ(host.status, "Key = 65");
  key = vkReturn;
  host.main.OnKeyDown(host.main, key, 0);
  KeyUp(vkDown);
  EXPECT_EQ(host.status, "Key = 65");
}

// Ctrl+Space is handled on key-down: it runs mnuTangoHokan once and inserts no space.
TEST_F(EditingAidsTest, CtrlSpaceIsSwallowedAndOpensCompletion) {
  int opened = 0;
  host.commands.Register("mnuTangoHokan", [&] { ++opened; });
  host.main.LoadText("ab");
  host.main.SetCaretOffset(2);
  host.main.KeyDown(vkSpace, ssCtrl);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(host.main.Text(), "ab");
  KeyUp(vkSpace, ssCtrl);  // the release does not open it again
  EXPECT_EQ(opened, 1);
}

// While the registered typed-character callback returns true, a typed "x" is dropped; once it
// returns false, Enter inserts CR LF and records cue 2.
TEST_F(EditingAidsTest, EnterPlaysItsCueAndKeysAreSwallowedWhileThePopupIsActive) {
  bool popupActive = true;
  host.registries.OnCharacterTyped([&] { return popupActive; });
  host.main.KeyPress("x");
  EXPECT_EQ(host.main.Text(), "");
  popupActive = false;
  host.main.KeyPress("\r");
  EXPECT_EQ(host.main.Text(), "\r\n");  // the key passes once the popup is gone
  EXPECT_EQ(host.cues, std::vector<int>({2}));
}

// The word comes from the character behind the caret, so offset 3 behind "c" gives "abc", offset 4
// still gives "abc" across the blank, and offset 5 behind "d" gives "def"; at offset 0 the word in
// front is taken.
TEST_F(EditingAidsTest, OrvantaDoubleClickSelectsBetweenDelimitersAndDescribesTheWord) {
  const struct {
    const char* row;
    int caret;
    const char* word;
  } cases[] = {
      {"abc def", 3, "abc"},  // behind "c"
      {"abc def", 4, "abc"},  // between the blank and "d"
      {"abc def", 5, "def"},  // behind "d"
      {"abc def", 0, "abc"},
      {"「繰り返す」と", 4, "繰り返す"},  // kana and kanji together up to "」"
      {"表示、計算", 10, "計算"},
      {"x=1+yz", 6, "yz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " @" + std::to_string(c.caret));
    Load(c.row);
    host.main.SetCaretOffset(c.caret);
    described.clear();
    host.main.DblClick();
    EXPECT_EQ(Utf8(host.main.SelText()), c.word);
    EXPECT_EQ(described, std::vector<std::string>({c.word}));
  }
  // With no text there is no word, and the word-info command is not run.
  host.main.Clear();
  described.clear();
  host.main.DblClick();  // an empty text describes nothing
  EXPECT_TRUE(described.empty());
}

// In Lumira mode a caret at the row start selects only the kanji run "表示", not the kana after it,
// and at the row end it takes the word behind it.
TEST_F(EditingAidsTest, LumiraDoubleClickTakesTheControlsWordOrTheOneBehindTheCaret) {
  host.mode = TLanguageMode::Lumira;
  Load("表示する abc", 0, 0);
  host.main.DblClick();
  EXPECT_EQ(Utf8(host.main.SelText()), "表示");
  host.main.SetCaretOffset(12);  // the end of the row, behind "abc"
  host.main.DblClick();
  EXPECT_EQ(Utf8(host.main.SelText()), "abc");
  EXPECT_EQ(described, std::vector<std::string>({"表示", "abc"}));
}

// A source is accepted only when it is registered and gives a non-empty item; over the editor the
// drag moves focus to edtMain, and the drop inserts "X" where the pixel lands, turning "def" into
// "deXf".
TEST_F(EditingAidsTest, ADropInsertsTheItemOfARegisteredSourceWhereTheCaretFollowedIt) {
  int acted = 0;
  host.registries.AddDragSource("viewCmd", [] { return std::string("X"); });
  host.registries.AddDragSource("empty", [] { return std::string(); });
  host.registries.AddDragSource(
      "treeGui", [] { return std::string("Y"); },
      [&] {
        ++acted;
        EXPECT_EQ(host.main.CaretRow(), 1);
        EXPECT_EQ(host.main.CaretCol(), 2);
      });
  Load("abc\r\ndef");
  bool accept = true;
  host.main.OnDragOver(host.main, 0, 0, "someWidget", accept);
  EXPECT_FALSE(accept);
  host.main.OnDragOver(host.main, 0, 0, "empty", accept);
  EXPECT_FALSE(accept);
  // The drop point is read from the caret pixel of row 1, column 2; the caret then goes back to
  // 0,0 so the drop must move it there itself, and the +1 keeps the point inside that cell.
  const TPoint target = [&] {
    host.main.SetCaret(1, 2);
    return host.main.CaretPixel();
  }();
  host.main.SetCaret(0, 0);
  host.focused = "treeCmd";
  host.main.OnDragOver(host.main, target.X + 1, target.Y + 1, "viewCmd", accept);
  EXPECT_TRUE(accept);
  EXPECT_EQ(host.focused, "edtMain");
  host.main.OnDragDrop(host.main, target.X + 1, target.Y + 1, "viewCmd");
  host.main.OnDragDrop(host.main, 0, 0, "someWidget");
  EXPECT_EQ(host.main.Text(), "abc\r\ndeXf");
  // A source with a drop action of its own runs it at the drop point instead.
  host.main.SetCaret(0, 0);
  host.main.OnDragDrop(host.main, target.X + 1, target.Y + 1, "treeGui");
  EXPECT_EQ(acted, 1);
  EXPECT_EQ(host.main.Text(), "abc\r\ndeXf");
}

// Records what the overlay draws.
class RecordingCanvas : public TLineCanvas {
 public:
  struct TCall {
    int col;
    std::string text;
    TColor color;
    std::uint8_t style;
  };
  // Records each call in order, with the text passed through Utf8 so cases can compare it with
  // UTF-8 literals.
  void DrawBytes(int col, std::string_view bytes, TColor color, std::uint8_t style) override {
    calls.push_back({col, Utf8(bytes), color, style});
  }
  std::vector<TCall> calls;
};

// A label row is drawn whole from column 0; a comment starts at "//" or "’", and "※" inside it is
// drawn again at its own column, e.g. "a = 1 " puts "//" at byte column 6 and "※" at 14; "//"
// inside quotes starts nothing.
TEST_F(EditingAidsTest, OverlayDrawsLabelsBoldAndCommentsInTheCommentColour) {
  const TEditorProps& props = host.main.Props();
  const struct {
    const char* row;
    std::vector<std::pair<int, const char*>> drawn;  // column and text
  } cases[] = {
      {"＊ラベル", {{0, "＊ラベル"}}},
      {"  *main // no", {{0, "  *main // no"}}},
      {"a = 1 // note ※x", {{6, "// note ※x"}, {14, "※x"}}},
      {"「http://x.example」 // not a comment", {}},
      {"「https://x.example」", {}},
      {"表示　’それ", {{6, "’それ"}}},
      {"*/ end", {}},
      {"plain", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const std::string row = Sj(c.row);
    TDrawLineInfo info;
    info.Text = row;
    RecordingCanvas canvas;
    host.main.OnDrawLine(host.main, info, canvas);
    ASSERT_EQ(canvas.calls.size(), c.drawn.size());
    for (std::size_t i = 0; i < c.drawn.size(); ++i) {
      EXPECT_EQ(canvas.calls[i].col, c.drawn[i].first);
      EXPECT_EQ(canvas.calls[i].text, c.drawn[i].second);
    }
    // A single call from column 0 is a label and must be bold in the reserved-word colour; any
    // other drawing must start in the comment colour.
    if (!canvas.calls.empty() && c.drawn.size() == 1 && c.drawn[0].first == 0) {
      EXPECT_EQ(canvas.calls[0].style & fsBold, fsBold);
      EXPECT_EQ(canvas.calls[0].color, props.Reserve.Color);
    } else if (!canvas.calls.empty()) {
      EXPECT_EQ(canvas.calls[0].color, props.Comment.Color);
    }
  }
}

// The separator goes above the caret's row wherever the caret stands in it; the second command
// inserts an apostrophe and 71 "=", 72 characters like SeparatorLine.
TEST_F(EditingAidsTest, SeparatorsGoInFrontOfTheCaretsRow) {
  Load("first\r\nsecond", 0, 3);
  ASSERT_TRUE(host.commands.Run("mnuInsLine"));
  EXPECT_EQ(host.main.RowText(0), SeparatorLine());
  EXPECT_EQ(host.main.RowText(1), "first");
  EXPECT_EQ(SeparatorLine().size(), 72u);
  host.main.SetCaret(2, 0);
  ASSERT_TRUE(host.commands.Run("mnuInsLine2"));
  EXPECT_EQ(host.main.RowText(2), "'" + std::string(71, '='));
  EXPECT_EQ(host.main.RowText(3), "second");
}

TEST(IndentTest, IndentAndUnindentEachSelectedLine) {
  EXPECT_EQ(IndentLines("a\r\nb"), "    a\r\n    b\r\n");
  EXPECT_EQ(IndentLines("a\r\n"), "    a\r\n");
  const struct {
    const char* line;
    const char* unindented;
  } cases[] = {
      {"\tx", "x"},     {"   x", "x"}, {"     x", " x"},  {"　　　x", "　x"}, {"  \tx", "x"},
      {"\t\tx", "\tx"}, {"x", "x"},    {"   　x", "　x"}, {" 　 x", "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Utf8(UnindentLine(Sj(c.line))), c.unindented);
  }
}

// Selecting "a" CR LF "b" indents both rows and adds a CR LF after "b", so an empty row appears
// before "c"; the new lines stay selected, and unindent takes them back.
TEST_F(EditingAidsTest, IndentReplacesAndSelectsTheLinesNothingWithoutASelection) {
  Load("a\r\nb\r\nc");
  ASSERT_TRUE(host.commands.Run("mnuIndent"));
  EXPECT_EQ(host.main.Text(), "a\r\nb\r\nc");
  host.main.Select(0, 4);  // "a" CR LF "b"
  host.commands.Run("mnuIndent");
  EXPECT_EQ(host.main.Text(), "    a\r\n    b\r\n\r\nc");
  EXPECT_EQ(host.main.SelStart(), 0);
  EXPECT_EQ(host.main.SelText(), "    a\r\n    b\r\n");
  host.commands.Run("mnuUnindent");
  EXPECT_EQ(host.main.Text(), "a\r\nb\r\n\r\nc");
  EXPECT_EQ(host.main.SelText(), "a\r\nb\r\n");
}

// With 200 rows the target row lies far below the top row, so the jump has to scroll; recording
// mark 3 again on row 120 takes it off row 10.
TEST_F(EditingAidsTest, MarksStandOnOneRowAndJumpScrollsTheRowToTheMiddle) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "row " + std::to_string(i) + "\r\n";
  host.main.LoadText(text);
  host.main.SetCaret(10, 2);
  ASSERT_TRUE(host.commands.Run("N31"));  // record mark 3
  host.main.SetCaret(120, 1);
  host.commands.Run("N31");
  EXPECT_EQ(host.main.RowOfMark(3), 120);
  EXPECT_FALSE(host.main.HasRowMark(10, 3));

  host.main.SetTopRow(0);
  host.main.SetCaret(5, 3);
  host.commands.Run("N32");  // jump to mark 3
  EXPECT_EQ(host.main.CaretRow(), 120);
  EXPECT_EQ(host.main.CaretCol(), 3);
  // The jump keeps the caret's column 3 and puts row 120 half a visible page below the top row.
  EXPECT_EQ(host.main.TopRow(), 120 - host.main.VisibleRowCount() / 2);

  host.commands.Run("N02");  // mark 0 stands nowhere
  EXPECT_EQ(host.main.CaretRow(), 120);
  host.commands.Run("N01");
  EXPECT_EQ(host.main.RowOfMark(0), 120);
}

}  // namespace
}  // namespace orv
