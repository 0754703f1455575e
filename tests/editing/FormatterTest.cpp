// The formatter: which characters of a left row become half-width, what quotes and escapes
// protect, and that the caret keeps its place in the text.

#include "editing/Formatter.h"

#include <gtest/gtest.h>

#include "editor/EditorEx.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;
using test::Utf8;

TEST(FormatRow, ConvertsOutsideQuotesAndKeepsEscapedCharacters) {
  const struct {
    const char* row;
    const char* formatted;
  } cases[] = {
      {"もし　Ａ＝１ならば", "もし　A=1ならば"},
      {"「Ａ＝１」", "「Ａ＝１」"},
      {"「Ａ＝１", "「Ａ＝１"},  // an unclosed quote protects the rest of the row
      {"Ａ＝\"Ｂ＝\"Ｃ", "A=\"Ｂ＝\"C"},
      {"`Ｘ`＋『Ｙ』＊２", "`Ｘ`+『Ｙ』*2"},
      {"￥ｎ", "\\ｎ"},     // the escaped character stays full-width
      {"\\＝Ａ", "\\＝A"},  // also behind an ASCII backslash
      {"\\「Ａ", "\\「A"},  // an escaped quote opens nothing
      {"ａ｜ｂ＆’", "a|b&'"},
      {"末尾￥", "末尾￥"},  // an escape with nothing behind it stays
      {"漢字とかなＡ", "漢字とかなA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(Utf8(FormatRow(Sj(c.row))), c.formatted);
  }
}

TEST(QuotationLeftOpen, FollowsOpeningClosingFlippingAndEscapes) {
  const struct {
    const char* text;
    bool open;
  } cases[] = {
      {"「あ", true},    {"「あ」", false}, {"『あ", true},    {"\"a", true},
      {"\"a\"", false},  {"`a", true},      {"￥「a", false},  {"\\\"a", false},
      {"「a」「", true}, {"", false},       {"「a」\"", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(QuotationLeftOpen(Sj(c.text)), c.open);
  }
}

class FormatterTest : public ::testing::Test {
 protected:
  void Load(const char* utf8, int row, int col) {
    editor.LoadText(Sj(utf8));
    editor.SetCaret(row, col);
  }
  std::string Row(int row) { return Utf8(editor.RowText(row)); }

  TEditorEx editor;
  TFormatter formatter;
};

TEST_F(FormatterTest, FormatsTheRowTheCaretLeftAndShiftsTheCaretWithTheText) {
  Load("Ａ＝１\r\nＢ＝２", 0, 2);
  formatter.Run(editor);  // still on row 0: nothing
  EXPECT_EQ(Row(0), "Ａ＝１");
  editor.SetCaret(1, 4);
  const int before = editor.SelStart();
  formatter.Run(editor);
  EXPECT_EQ(Row(0), "A=1");
  EXPECT_EQ(editor.SelStart(), before - 3);  // the row above shrank by three bytes
  EXPECT_EQ(editor.CaretRow(), 1);
  EXPECT_EQ(editor.CaretCol(), 4);
  EXPECT_EQ(formatter.LastCaretRow(), 1);
}

TEST_F(FormatterTest, ALeftRowBelowTheCaretLeavesTheCaretWhereItIs) {
  Load("abc\r\nＡ＝１", 1, 0);
  formatter.Run(editor);  // remembers row 1
  editor.SetCaret(0, 2);  // Up
  formatter.Run(editor);
  EXPECT_EQ(Row(1), "A=1");
  EXPECT_EQ(editor.SelStart(), 2);
}

TEST_F(FormatterTest, FormatsTheRowRecordedAtTheLastRunNotTheRowJustLeft) {
  Load("Ａ\r\nＢ\r\nＣ\r\nＤ", 0, 0);
  editor.SetCaret(2, 0);  // the mouse: no run
  editor.SetCaret(3, 0);
  formatter.Run(editor);
  EXPECT_EQ(Row(0), "A");
  EXPECT_EQ(Row(2), "Ｃ");
}

TEST_F(FormatterTest, LeavesARowInsideAQuoteOpenedOnTheThreeRowsAbove) {
  Load("「始まり\r\nＡ\r\nＢ\r\nＣ＝１\r\n", 3, 0);
  formatter.Run(editor);
  editor.SetCaret(4, 0);
  formatter.Run(editor);
  EXPECT_EQ(Row(3), "Ｃ＝１");
  // Four rows down the quote no longer counts.
  Load("「始まり\r\nＡ\r\nＢ\r\nＣ\r\nＤ＝１\r\n", 4, 0);
  TFormatter fresh;
  fresh.Run(editor);
  editor.SetCaret(5, 0);
  fresh.Run(editor);
  EXPECT_EQ(Row(4), "D=1");
}

TEST_F(FormatterTest, LabelRowsGetTheFullWidthStarOnlyWhenWrittenWithAnAsciiStar) {
  const struct {
    const char* row;
    const char* after;
  } cases[] = {
      {"*main", "＊main"},  {"*a*b", "＊a＊b"}, {"＊main", "＊main"},
      {" *main", " *main"}, {"*/", "*/"},       {"　＊Ａ", "　＊Ａ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    Load((std::string(c.row) + "\r\nnext").c_str(), 0, 0);
    TFormatter fresh;
    editor.SetCaret(1, 0);
    fresh.Run(editor);
    EXPECT_EQ(Row(0), c.after);
  }
}

}  // namespace
}  // namespace orv
