/*
 * Exercises the editing view: undo grouping and a 64-step history, the modified flag and change
 * events of views sharing one text, row marks that follow edits, word selection by character
 * class, caret rules for multi-byte and invalid bytes, cell-grid and word-wrap geometry, clipboard
 * handling and properties stored as key values. Tests drive the view through KeyDown, KeyPress and
 * KeyUp the way a window would, so the handlers' order is tested as well. Views joined by AttachTo
 * share one text and one history while each keeps its own caret and explicit modified flag. Many
 * tests finish by checking that CheckInvariants returns an empty string.
 */
#include "editor/EditorEx.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/UiClipboard.h"
#include "support/ScriptedUi.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;

// A view with a text and the caret at an offset.
void Load(TEditorEx& editor, std::string_view text, int caret = 0) {
  // LoadText also drops the history and marks, so each test starts with nothing to undo.
  editor.LoadText(text);
  editor.SetCaretOffset(caret);
}

// Three characters typed over the selection "bc" are one step: undo brings back both the text and
// the selection at 1 with length 2, and redo leaves the caret at 4 with nothing selected.
TEST(EditorExTest, TypingIsOneUndoStepThatRestoresTheSelection) {
  TEditorEx editor;
  Load(editor, "abcd");
  editor.Select(1, 2);  // "bc"
  for (const char* c : {"x", "y", "z"}) editor.KeyPress(c);
  EXPECT_EQ(editor.Text(), "axyzd");
  EXPECT_EQ(editor.CaretOffset(), 4);

  editor.Undo();
  EXPECT_EQ(editor.Text(), "abcd");
  EXPECT_EQ(editor.SelStart(), 1);
  EXPECT_EQ(editor.SelLength(), 2);
  EXPECT_FALSE(editor.CanUndo());

  editor.Redo();
  EXPECT_EQ(editor.Text(), "axyzd");
  EXPECT_EQ(editor.CaretOffset(), 4);
  EXPECT_FALSE(editor.HasSelection());
}

// A caret move ends the group, Enter is a step of its own and the typing after it starts another,
// so four undos walk "ac\r\ndb", "ac\r\nb", "acb", "ab", "".
TEST(EditorExTest, ACaretMoveOrABreakEndsATypingGroup) {
  TEditorEx editor;
  Load(editor, "");
  editor.KeyPress("a");
  editor.KeyPress("b");
  editor.MoveCaret(TCaretMove::Left, false);
  editor.KeyPress("c");  // "acb"
  editor.KeyDown(vkReturn, 0);
  editor.KeyPress("d");
  EXPECT_EQ(editor.Text(), "ac\r\ndb");
  editor.Undo();
  EXPECT_EQ(editor.Text(), "ac\r\nb");
  editor.Undo();
  EXPECT_EQ(editor.Text(), "acb");
  editor.Undo();
  EXPECT_EQ(editor.Text(), "ab");
  editor.Undo();
  EXPECT_EQ(editor.Text(), "");
}

// Three backspaces make one step, and undo puts the caret back at 6, where the deleting began.
TEST(EditorExTest, BackspaceRunsUndoTogether) {
  TEditorEx editor;
  Load(editor, "abcdef", 6);
  for (int i = 0; i < 3; ++i) editor.KeyDown(vkBack, 0);
  EXPECT_EQ(editor.Text(), "abc");
  editor.Undo();
  EXPECT_EQ(editor.Text(), "abcdef");
  EXPECT_EQ(editor.CaretOffset(), 6);
}

// Of 70 one-row inserts only the last 64 can be undone, leaving six inserted CR LF pairs and so
// seven rows.
TEST(EditorExTest, HistoryKeepsTheLast64Steps) {
  TEditorEx editor;
  Load(editor, "");
  for (int i = 0; i < 70; ++i) editor.SetSelText("x\r\n");  // one step each
  int undone = 0;
  while (editor.CanUndo()) {
    editor.Undo();
    ++undone;
  }
  EXPECT_EQ(undone, 64);
  EXPECT_EQ(editor.RowCount(), 7);
}

// A deterministic random run: undo walks back through exactly the texts that stood before
// each step, and redo forward again, with the structure sound all the way.
TEST(EditorExTest, RandomStepsUndoAndRedoExactly) {
  // A fixed seed keeps the run the same each time; a step that leaves the text unchanged is not
  // recorded, so the undo walk also fails if such a step had made a history entry.
  std::mt19937 random(7);
  const std::string pieces[] = {"", "a", "\r\n", "\x82\xA0", "xy\r\nz", "\xFF"};
  TEditorEx editor;
  Load(editor, "start\r\ntext");
  std::vector<std::string> texts{editor.Text()};
  for (int step = 0; step < 60; ++step) {
    int length = editor.TextLength();
    editor.Select(static_cast<int>(random() % (length + 1)), static_cast<int>(random() % 5));
    std::string before = editor.Text();
    editor.SetSelText(pieces[random() % std::size(pieces)]);
    if (editor.Text() != before) texts.push_back(editor.Text());
    ASSERT_EQ(editor.CheckInvariants(), "") << "step " << step;
  }
  // Starting one past rbegin skips the current text, which the first undo must leave.
  for (auto it = texts.rbegin() + 1; it != texts.rend(); ++it) {
    ASSERT_TRUE(editor.CanUndo());
    editor.Undo();
    ASSERT_EQ(editor.Text(), *it);
    ASSERT_EQ(editor.CheckInvariants(), "");
  }
  EXPECT_FALSE(editor.CanUndo());
  while (editor.CanRedo()) editor.Redo();
  EXPECT_EQ(editor.Text(), texts.back());
}

TEST(EditorExTest, ModifiedFlagsOfTwoViews) {
  TEditorEx main;
  TEditorEx sub;
  sub.AttachTo(main);
  main.LoadText("text");
  main.SetModified(false);
  EXPECT_FALSE(main.Modified());
  EXPECT_FALSE(sub.Modified());

  // An edit in the split view must flag the main view too, or closing would skip the save
  // question and lose the text.
  sub.SetCaretOffset(4);
  sub.KeyPress("!");
  EXPECT_TRUE(main.Modified());
  EXPECT_TRUE(sub.Modified());

  // Saving through the main view clears the flag of the split view too.
  main.SetModified(false);  // saved
  EXPECT_FALSE(sub.Modified());

  sub.SetModified(true);  // an explicit flag stays with its view
  EXPECT_TRUE(sub.Modified());
  EXPECT_FALSE(main.Modified());
  main.SetModified(false);

  main.KeyPress("?");
  EXPECT_TRUE(sub.Modified());
  // Undo back to the saved text clears both flags, and one undo further sets them again.
  main.Undo();  // back to the saved text
  EXPECT_FALSE(main.Modified());
  EXPECT_FALSE(sub.Modified());
  main.Undo();  // before the saved text
  EXPECT_TRUE(main.Modified());
  EXPECT_TRUE(sub.Modified());
}

// An insert above the main caret moves it down one row but keeps its column; main.Undo removes the
// break typed in the other view, since both share one history.
TEST(EditorExTest, TwoViewsShowOneTextWithTheirOwnCarets) {
  TEditorEx main;
  TEditorEx sub;
  main.LoadText("row0\r\nrow1\r\nrow2");
  sub.AttachTo(main);
  EXPECT_EQ(sub.Text(), main.Text());
  main.SetCaret(2, 3);
  sub.SetCaret(0, 0);
  sub.KeyPress("X");
  sub.KeyDown(vkReturn, 0);
  EXPECT_EQ(main.Text(), "X\r\nrow0\r\nrow1\r\nrow2");
  EXPECT_EQ(main.CaretRow(), 3);  // the main view's caret stayed with its text
  EXPECT_EQ(main.CaretCol(), 3);
  EXPECT_EQ(sub.CaretRow(), 1);
  main.Undo();  // one history for the text
  EXPECT_EQ(sub.Text(), "Xrow0\r\nrow1\r\nrow2");
  EXPECT_EQ(main.CheckInvariants(), "");
  EXPECT_EQ(sub.CheckInvariants(), "");
}

TEST(EditorExTest, ChangeEventReachesEveryView) {
  TEditorEx main;
  TEditorEx sub;
  sub.AttachTo(main);
  int mainChanges = 0;
  int subChanges = 0;
  main.OnChange = [&](TEditorEx&) { ++mainChanges; };
  sub.OnChange = [&](TEditorEx&) { ++subChanges; };
  sub.KeyPress("a");
  EXPECT_EQ(mainChanges, 1);
  EXPECT_EQ(subChanges, 1);
}

// Marks 3 and 5 start on rows 2 and 3; an inserted row 0 moves mark 3 to row 3, deleting row 1
// brings it back to 2, Enter at column 0 pushes it to 3, and Delete at the end of "r2" joins "r3"
// onto row 3 along with mark 5.
TEST(EditorExTest, MarksTravelWithTheirRows) {
  TEditorEx editor;
  Load(editor, "r0\r\nr1\r\nr2\r\nr3");
  editor.PutRowMark(2, 3);
  editor.PutRowMark(3, 5);
  editor.InsertRow(0, "new");
  EXPECT_EQ(editor.RowOfMark(3), 3);
  editor.DeleteRow(1);  // "r0"
  EXPECT_EQ(editor.RowOfMark(3), 2);
  EXPECT_EQ(editor.RowText(2), "r2");
  editor.SetCaret(2, 0);
  editor.KeyDown(vkReturn, 0);  // a break before the row's first byte pushes it down
  EXPECT_EQ(editor.RowOfMark(3), 3);
  editor.SetCaret(3, 2);
  editor.KeyDown(vkDelete, 0);  // joins "r3" onto "r2": its mark joins too
  EXPECT_EQ(editor.RowOfMark(5), 3);
  editor.PutRowMark(0, 3);  // a mark stands on one row only
  EXPECT_EQ(editor.RowOfMark(3), 0);
  // RowMarks returns a bit set, so mark 3 alone is bit 3.
  EXPECT_EQ(editor.RowMarks(0), 1u << 3);
  editor.DeleteRowMark(1, 3);  // not on that row: nothing
  EXPECT_EQ(editor.RowOfMark(3), 0);
  editor.DeleteRowMark(0, 3);
  EXPECT_EQ(editor.RowOfMark(3), -1);
  EXPECT_EQ(editor.RowOfMark(9), -1);
}

TEST(EditorExTest, SelectWordAtCaretTakesTheRunOfOneClass) {
  struct Case {
    const char* name;
    std::string row;
    int caret;
    std::string word;  // empty: nothing selected
  };
  // Unlike the double-click word, this looks at the character under the caret, so the blank at
  // offset 3 of "abc def" selects nothing.
  const Case cases[] = {
      {"ascii word with digits and underscore", "x = abc_1+2", 5, "abc_1"},
      {"caret on a word's first byte", "abc def", 4, "def"},
      {"caret after the word is on the blank", "abc def", 3, ""},
      {"symbol", "a+b", 1, ""},
      {"end of row", "abc", 3, ""},
      {"kanji run stops at kana", Sj("表示する"), 2, Sj("表示")},
      {"hiragana run", Sj("表示する"), 4, Sj("する")},
      {"katakana with the long mark", Sj("「コーヒー」"), 4, Sj("コーヒー")},
      {"full-width letters and digits", Sj("ＡＢ１２あ"), 0, Sj("ＡＢ１２")},
      {"half-width katakana", Sj("ｶﾀｶﾅ a"), 2, Sj("ｶﾀｶﾅ")},
      {"full-width space is a blank", Sj("あ　い"), 2, ""},
      {"caret on a second byte snaps to its character", Sj("漢字"), 3, Sj("漢字")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorEx editor;
    Load(editor, c.row, c.caret);
    editor.SelectWordAtCaret();
    EXPECT_EQ(editor.SelText(), c.word);
  }
}

// A lone lead byte at the end of a row counts as a character of one byte: Left from the row end
// lands at 4, and a backspace behind it removes just that byte.
TEST(EditorExTest, CaretNeverRestsOnASecondByte) {
  TEditorEx editor;
  std::string text = Sj("あい") + "\x81";  // a lead byte at the row's end is one byte
  Load(editor, text);
  editor.SetCaretOffset(1);
  EXPECT_EQ(editor.CaretOffset(), 0);
  editor.MoveCaret(TCaretMove::Right, false);
  EXPECT_EQ(editor.CaretOffset(), 2);
  editor.MoveCaret(TCaretMove::RowEnd, false);
  editor.MoveCaret(TCaretMove::Left, false);
  EXPECT_EQ(editor.CaretOffset(), 4);
  // Select(1, 2) would end at 3; the start snaps to 0 and the end to 2, which keeps the length at
  // 2.
  editor.Select(1, 2);  // both ends snap back
  EXPECT_EQ(editor.SelStart(), 0);
  EXPECT_EQ(editor.SelLength(), 2);
  editor.SetCaret(0, 5);
  editor.KeyDown(vkBack, 0);  // removes the lone lead byte only
  EXPECT_EQ(editor.Text(), Sj("あい"));
}

// Bytes that form no valid character are kept one by one, so inserting "x" at column 2 splits them
// and "y" follows the lone "\x82".
TEST(EditorExTest, InvalidBytesSurviveEditsAroundThem) {
  TEditorEx editor;
  std::string text("\xFF\x80\xA0\xFD", 4);
  Load(editor, text + "\r\n" + "\x82");
  editor.SetCaret(0, 2);
  editor.KeyPress("x");
  editor.SetCaret(1, 1);
  editor.KeyPress("y");
  EXPECT_EQ(editor.Text(), std::string("\xFF\x80x\xA0\xFD\r\n\x82y", 9));
}

// Right at a row end steps over CR LF at once to 1,0, and Left goes back to offset 2, in front of
// the CR.
TEST(EditorExTest, CaretMovesAcrossRowEnds) {
  TEditorEx editor;
  Load(editor, "ab\r\ncd", 2);
  editor.KeyDown(vkRight, 0);
  EXPECT_EQ(editor.CaretRow(), 1);
  EXPECT_EQ(editor.CaretCol(), 0);
  editor.KeyDown(vkLeft, 0);
  EXPECT_EQ(editor.CaretOffset(), 2);
  editor.KeyDown(vkEnd, ssCtrl);
  EXPECT_EQ(editor.CaretOffset(), 6);
  editor.KeyDown(vkRight, 0);  // the end of the text: nowhere to go
  EXPECT_EQ(editor.CaretOffset(), 6);
  editor.KeyDown(vkHome, ssCtrl | ssShift);
  EXPECT_EQ(editor.SelText(), "ab\r\ncd");
}

// The column wanted is kept while passing a shorter row: from column 5, row 1 ends at byte column
// 2, and row 2 then returns to column 5.
TEST(EditorExTest, UpAndDownKeepTheDisplayColumn) {
  TEditorEx editor;
  // Row 1 has a tab (to column 4) and row 2 a two-byte character at columns 2-3.
  Load(editor, "abcdefg\r\n\tx\r\nab" + Sj("あ") + "cd");
  editor.SetCaret(0, 5);
  editor.KeyDown(vkDown, 0);
  EXPECT_EQ(editor.CaretCol(), 2);  // past the "x": the row's end
  editor.KeyDown(vkDown, 0);
  EXPECT_EQ(editor.CaretCol(), 5);  // back at display column 5
  editor.SetCaret(0, 3);
  editor.KeyDown(vkDown, 0);
  editor.KeyDown(vkDown, 0);
  EXPECT_EQ(editor.CaretCol(), 2);  // column 3 is the second half of "あ": its start
}

// Enter copies the leading blanks of the row above; inside leading blanks a backspace goes back to
// the indent of the nearest row above with a smaller one, e.g. six spaces under "  b" become two,
// then none.
TEST(EditorExTest, EnterIndentsAndBackspaceUnindents) {
  TEditorEx editor;
  Load(editor, "top\r\n    if\r\n\tdeep");
  editor.SetCaret(2, 5);
  editor.KeyDown(vkReturn, 0);
  EXPECT_EQ(editor.RowText(3), "\t");
  editor.SetCaret(1, 6);
  editor.KeyDown(vkReturn, 0);
  EXPECT_EQ(editor.RowText(2), "    ");
  editor.KeyDown(vkBack, 0);  // to the indent of "top"
  EXPECT_EQ(editor.RowText(2), "");

  Load(editor, "a\r\n  b\r\n      c", 0);
  editor.SetCaret(2, 6);
  editor.KeyDown(vkHome, 0);
  editor.MoveCaret(TCaretMove::WordRight, false);  // past the blanks, onto "c"
  EXPECT_EQ(editor.CaretCol(), 6);
  editor.KeyDown(vkBack, 0);  // to the indent of "  b"
  EXPECT_EQ(editor.RowText(2), "  c");
  editor.KeyDown(vkBack, 0);
  EXPECT_EQ(editor.RowText(2), "c");

  Load(editor, "x  y", 3);
  editor.KeyDown(vkBack, 0);  // not in the leading blanks: one character
  EXPECT_EQ(editor.Text(), "x y");
  editor.KeyDown(vkTab, 0);
  EXPECT_EQ(editor.Text(), "x \ty");
}

// Row calls with a row outside the text do nothing, and RowText then gives an empty string;
// deleting the only row leaves one empty row.
TEST(EditorExTest, RowOperations) {
  TEditorEx editor;
  Load(editor, "a\r\nb\r\nc");
  editor.SetRowText(1, "B1\r\nB2");
  EXPECT_EQ(editor.Text(), "a\r\nB1\r\nB2\r\nc");
  editor.InsertRow(editor.RowCount(), "end");
  editor.InsertRow(0, "start");
  EXPECT_EQ(editor.Text(), "start\r\na\r\nB1\r\nB2\r\nc\r\nend");
  editor.DeleteRow(editor.RowCount() - 1);
  editor.DeleteRow(0);
  EXPECT_EQ(editor.Text(), "a\r\nB1\r\nB2\r\nc");
  editor.SetRowText(99, "ignored");
  editor.DeleteRow(-1);
  EXPECT_EQ(editor.RowText(99), "");
  EXPECT_EQ(editor.Text(), "a\r\nB1\r\nB2\r\nc");
  Load(editor, "only");
  editor.Clear();  // an empty view without bytes behind it
  EXPECT_EQ(editor.Text(), "");
  Load(editor, "only");
  editor.DeleteRow(0);
  EXPECT_EQ(editor.Text(), "");
  EXPECT_EQ(editor.RowCount(), 1);
}

// SetText turns LF into CR LF, keeps the caret at offset 7 and can be undone; LoadText resets
// history, marks and caret.
TEST(EditorExTest, SetTextIsUndoableAndLoadForgetsHistory) {
  TEditorEx editor;
  Load(editor, "old text", 7);
  editor.SetText("new\nlines");
  EXPECT_EQ(editor.Text(), "new\r\nlines");
  EXPECT_EQ(editor.CaretOffset(), 7);
  editor.Undo();
  EXPECT_EQ(editor.Text(), "old text");
  editor.PutRowMark(0, 1);
  editor.LoadText("x");
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_EQ(editor.RowOfMark(1), -1);
  EXPECT_EQ(editor.CaretOffset(), 0);
}

// Each of the three "ab" at 0, 4 and 7 grows by two bytes into "A\r\nB", so the caret at 11 moves
// to 17 and mark 3 on row 2 moves down three rows to 5.
TEST(EditorExTest, ReplaceEachIsOneStepAndTheCaretMovesWithItsText) {
  TEditorEx editor;
  TEditorEx split;
  split.AttachTo(editor);
  Load(editor, "ab\r\nab ab\r\nx", 11);
  editor.PutRowMark(2, 3);
  editor.ReplaceEach({0, 4, 7}, 2, "A\nB");
  EXPECT_EQ(editor.Text(), "A\r\nB\r\nA\r\nB A\r\nB\r\nx");
  EXPECT_EQ(editor.CaretOffset(), 17) << "the caret stays before the last row's x";
  EXPECT_EQ(editor.RowOfMark(3), 5);
  EXPECT_EQ(editor.CheckInvariants(), "");
  EXPECT_EQ(split.CheckInvariants(), "");
  editor.Undo();
  EXPECT_EQ(editor.Text(), "ab\r\nab ab\r\nx");
  EXPECT_EQ(editor.CaretOffset(), 11);
  EXPECT_FALSE(editor.CanUndo());
  editor.ReplaceEach({}, 2, "x");
  EXPECT_FALSE(editor.CanUndo()) << "nothing to replace, no step";
}

class TFakeClipboard : public TEditorClipboard {
 public:
  std::optional<std::string> Text() override { return text; }
  void SetText(std::string_view bytes) override { text = bytes; }
  std::optional<std::string> text;
};

// Cut copies the selection and removes it; when the clipboard gives no text, paste returns false,
// changes nothing and sends exactly one MsgCannotPaste.
TEST(EditorExTest, ClipboardCutPasteAndRefusal) {
  TEditorEx editor;
  TFakeClipboard clipboard;
  editor.SetClipboard(&clipboard);
  std::vector<std::string> messages;
  editor.OnStatusMessage = [&](TEditorEx&, std::string_view m) { messages.emplace_back(m); };
  Load(editor, "one two");
  editor.Select(0, 4);
  editor.CutToClipboard();
  EXPECT_EQ(clipboard.text, "one ");
  EXPECT_EQ(editor.Text(), "two");
  editor.SetCaretOffset(3);
  EXPECT_TRUE(editor.PasteFromClipboard());
  EXPECT_EQ(editor.Text(), "twoone ");

  clipboard.text = std::nullopt;  // text CP932 cannot hold
  EXPECT_FALSE(editor.PasteFromClipboard());
  EXPECT_EQ(editor.Text(), "twoone ");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], TEditorEx::MsgCannotPaste);

  clipboard.text = "a\nb";  // line breaks become CR LF
  editor.PasteFromClipboard();
  EXPECT_EQ(editor.Text(), "twoone a\r\nb");
}

// An empty clipboard and an empty text both fail quietly, while only text flagged as not Shift-JIS
// sends the message.
TEST(EditorExTest, UiClipboardTellsAnEmptyClipboardFromTextThatCannotBePasted) {
  test::ScriptedUi ui;
  UiClipboard clipboard(ui);
  TEditorEx editor;
  editor.SetClipboard(&clipboard);
  Load(editor, "ab", 2);
  editor.Select(0, 1);
  editor.CopyToClipboard();
  EXPECT_EQ(ui.clipboard, "a");
  struct Case {
    const char* name;
    std::optional<std::string> clipboard;
    bool notShiftJis;
    bool pasted;
    const char* text;
    std::size_t messages;
  } cases[] = {
      {"nothing on the clipboard", std::nullopt, false, false, "ab", 0},
      {"an empty text", "", false, false, "ab", 0},
      {"text CP932 cannot hold", std::nullopt, true, false, "ab", 1},
      {"Shift-JIS text", "c", false, true, "abc", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> messages;
    editor.OnStatusMessage = [&](TEditorEx&, std::string_view m) { messages.emplace_back(m); };
    Load(editor, "ab", 2);
    ui.clipboard = c.clipboard;
    ui.clipboardNotShiftJis = c.notShiftJis;
    EXPECT_EQ(editor.PasteFromClipboard(), c.pasted);
    EXPECT_EQ(editor.Text(), c.text);
    ASSERT_EQ(messages.size(), c.messages);
    if (!messages.empty()) {
      EXPECT_EQ(messages[0], TEditorEx::MsgCannotPaste);
    }
  }
}

// Setting the key to 0 in OnKeyDown keeps it from the editor, so KeyDown returns false; clearing
// the text in OnKeyPress drops the character, and OnKeyUp still sees Enter.
TEST(EditorExTest, KeyHandlersSeeKeysFirst) {
  TEditorEx editor;
  Load(editor, "ab");
  std::vector<int> released;
  editor.OnKeyDown = [](TEditorEx&, int& key, TShiftState) {
    if (key == vkReturn) key = 0;
  };
  editor.OnKeyUp = [&](TEditorEx&, int& key, TShiftState) { released.push_back(key); };
  editor.OnKeyPress = [](TEditorEx&, std::string& text) {
    if (text == "q") text.clear();
  };
  EXPECT_FALSE(editor.KeyDown(vkReturn, 0));
  editor.KeyUp(vkReturn, 0);
  editor.KeyPress("q");
  editor.KeyPress("\x08");  // control characters are never typed
  EXPECT_EQ(editor.Text(), "ab");
  EXPECT_EQ(released, std::vector<int>{vkReturn});
}

// Enter reaches OnKeyPress as "\r" while the text is still unchanged; a cleared text stops the
// break, yet KeyDown still returns true.
TEST(EditorExTest, EnterReachesOnKeyPressBeforeTheBreakAndMayBeSwallowed) {
  TEditorEx editor;
  Load(editor, "  ab", 4);
  std::vector<std::string> pressed;  // what OnKeyPress saw, with the text at that moment
  bool swallow = true;
  editor.OnKeyPress = [&](TEditorEx& e, std::string& text) {
    pressed.push_back(text + "|" + e.Text());
    if (swallow) text.clear();
  };
  EXPECT_TRUE(editor.KeyDown(vkReturn, 0));  // swallowed, yet the key was the editor's
  EXPECT_EQ(editor.Text(), "  ab");
  swallow = false;
  editor.KeyDown(vkReturn, ssShift);
  EXPECT_EQ(editor.Text(), "  ab\r\n  ");  // the break with its indent
  EXPECT_EQ(pressed, (std::vector<std::string>{"\r|  ab", "\r|  ab"}));

  // OnKeyDown still comes first, and Ctrl+Enter stays the window's: neither reaches KeyPress.
  editor.OnKeyDown = [](TEditorEx&, int& key, TShiftState) { key = 0; };
  EXPECT_FALSE(editor.KeyDown(vkReturn, 0));
  editor.OnKeyDown = nullptr;
  EXPECT_FALSE(editor.KeyDown(vkReturn, ssCtrl));
  EXPECT_EQ(pressed.size(), 2u);
  EXPECT_EQ(editor.Text(), "  ab\r\n  ");
}

// With cells 10 by 20 and a 214-pixel width, the gutter is 14, leaving 20 columns and 5 rows; a
// click on the left half of "あ" gives column 2 and on the right half column 4, after it.
TEST(EditorExTest, PixelPositionsOnTheCellGrid) {
  TEditorEx editor;
  TEditorProps props;
  props.ShowRuler = false;
  props.ShowLineNumbers = false;
  props.LeftMargin = 0;
  props.TopMargin = 0;
  editor.SetProps(props);
  editor.SetMetrics(10, 20);
  editor.SetViewSize(10 + 4 + 200, 100);  // gutter 14, 20 columns, 5 rows
  int left = editor.TextLeft();
  ASSERT_EQ(left, 14);
  Load(editor, "ab" + Sj("あ") + "c\r\nsecond\r\n3\r\n4\r\n5\r\n6\r\n7");
  EXPECT_EQ(editor.VisibleRowCount(), 5);
  EXPECT_EQ(editor.PositionAtPixel(left + 21, 5), (TRowCol{0, 2}));  // left half of "あ"
  EXPECT_EQ(editor.PositionAtPixel(left + 31, 5), (TRowCol{0, 4}));  // right half
  EXPECT_EQ(editor.PositionAtPixel(left + 500, 25), (TRowCol{1, 6}));
  EXPECT_EQ(editor.PositionAtPixel(0, 999), (TRowCol{6, 0}));  // below the text: its last row
  // Caret row 6 is the last of five visible rows, so the top row becomes 2 and the caret's y is (6
  // - 2) * 20 = 80.
  editor.SetCaret(6, 1);                                       // scrolls: rows 2..6 visible
  EXPECT_EQ(editor.TopRow(), 2);
  EXPECT_EQ(editor.CaretPixel().X, left + 10);
  EXPECT_EQ(editor.CaretPixel().Y, 4 * 20);
  editor.SetCaretAtPixel(left, 0, false);
  EXPECT_EQ(editor.CaretRow(), 2);
}

// With a wrap width of 8, "あ" would need columns 7 and 8, so the first slice stops at 7 bytes;
// Down from column 2 lands on display column 2 of the second slice, "い", byte column 9.
TEST(EditorExTest, WordWrapMakesDisplayRowsWithoutSplittingCharacters) {
  TEditorEx editor;
  TEditorProps props = editor.Props();
  props.WrapWidth = 8;
  editor.SetProps(props);
  editor.SetWordWrap(true);
  std::string row = "abcdefg" + Sj("あい") + "xyz";  // 7 + 4 + 3 bytes
  Load(editor, row + "\r\nnext");
  EXPECT_EQ(editor.DisplayRowCount(0), 2);
  auto rows = editor.VisibleDisplayRows(3);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Length, 7);  // "あ" does not fit in column 7
  EXPECT_FALSE(rows[0].Last);
  EXPECT_EQ(rows[1].Start, 7);
  EXPECT_EQ(rows[2].Row, 1);
  editor.SetCaret(0, 2);
  editor.KeyDown(vkDown, 0);  // into the second slice of the same row
  EXPECT_EQ(editor.CaretRow(), 0);
  EXPECT_EQ(editor.CaretCol(), 9);  // display column 2 of "あい..." is "い"
  editor.KeyDown(vkDown, 0);
  EXPECT_EQ(editor.CaretRow(), 1);
}

TEST(EditorExTest, PropertiesRoundTripThroughKeyValues) {
  TEditorProps props;
  props.FontName = Sj("ＭＳ 明朝");
  props.FontHeight = 20;
  props.Comment.Color = 0x123456;
  props.ShowRuler = false;
  props.WrapWidth = 100;
  TEditorProps read;
  read.FromKeyValues(props.ToKeyValues());
  EXPECT_TRUE(read == props);

  // Values that cannot be read fall back: "abc" gives height 17, tab width 0 gives 4, the empty
  // font name gives the default; the unknown key is skipped and a valid colour is read.
  TEditorProps damaged;
  damaged.FromKeyValues({{"Font.Height", "abc"},
                         {"Tab.Width", "0"},
                         {"Show.Ruler", "2"},
                         {"Font.Name", ""},
                         {"Unknown.Key", "1"},
                         {"Color.Text", "255"}});
  EXPECT_EQ(damaged.FontHeight, 17);
  EXPECT_EQ(damaged.TabWidth, 4);
  EXPECT_TRUE(damaged.ShowRuler);
  EXPECT_EQ(damaged.FontName, TEditorProps::DefaultFontName);
  EXPECT_EQ(damaged.TextColor, 255);
  EXPECT_EQ(damaged.FontName, Sj("ＭＳ ゴシック"));
  // Setting 13 points stores a height of 17, and reading the size back gives 13 again.
  damaged.SetFontSizePoints(13);
  EXPECT_EQ(damaged.FontHeight, 17);
  EXPECT_EQ(damaged.FontSizePoints(), 13);
}

}  // namespace
}  // namespace orv
