// Word completion: which candidates a word finds and in what order, what choosing one writes,
// the popup's keys, and the message when nothing matches.

#include <gtest/gtest.h>

#include "foundation/csvDB.h"
#include "reference/ReferenceFixture.h"

namespace orv {
namespace {

using test::Sj;
using test::Utf8;

// Eight entries: 表 in four names (one of them with ASCII letters), two forms of 書込む, one with
// quoted comma arguments, the variable 年, and 足す with "?" arguments; 表示状態 is the only property.
class WordCompletionTest : public test::ReferenceFixture {
 protected:
  void SetUp() override {
    Tool("command.txt",
         "+g\r\n-s\r\n|表示,Sを,表示する。,12,,命令\r\n|表す,Aを,表す。,13,,命令\r\n"
         "|図表,,図。,14,,命令\r\n|ABC表示,,英字。,15,,命令\r\n|書込む,,書く。,16,,命令\r\n"
         "|書き込む,\"Aを,Bに\",書く。,17,,命令\r\n|年,,今年。,18,2024,変数\r\n"
         "|足す,?に?を,足す。,19,,命令\r\n");
    Tool("prop.txt", "501\t表示状態\t見せるか\t数値\r\n");
    Reload();
  }
  // Returns column 0 of the candidate table, the names in their sorted order.
  std::vector<std::string> Candidates(const char* word, const char* line) {
    TCsvDb table;
    BuildCandidates(Sj(word), Sj(line), &commands.CommandNames(), &commands.PropertyNames(), table);
    std::vector<std::string> names;
    for (int r = 0; r < table.Count(); ++r) names.push_back(Utf8(table.Cells(0, r)));
    return names;
  }
  TfrmTangoHokan& popup = reference.Completion().Popup();

  // Selects the row of a name in the open popup.
  void Choose(const char* name) {
    // Clicks every row whose name matches; a name not in the popup clicks nothing.
    for (int r = 0; r < popup.gridCmd.RowCount(); ++r) {
      if (Utf8(popup.gridCmd.Cells(0, r)) == name) popup.gridCmdClick(r);
    }
  }
};

// "表" finds all four names containing it, and the full-width "ＡＢ" finds ABC表示, so letter width is
// folded. An empty word gives all eight commands but not the property, which needs "の" on the
// line. "表示" after "ボタンの" finds 表示, ABC表示 and 表示状態. Without name sets there are no candidates.
TEST_F(WordCompletionTest, CandidatesContainTheFoldedWordSortedWithTheExactOneFirst) {
  EXPECT_EQ(Candidates("ひょうじ", ""), std::vector<std::string>{});  // no reading conversion
  const auto withHyou = Candidates("表", "");
  ASSERT_EQ(withHyou.size(), 4u);
  EXPECT_EQ(withHyou.front(), "表す");  // its folded name is exactly the key
  EXPECT_EQ(Candidates("ＡＢ", ""), std::vector<std::string>{"ABC表示"});
  const auto writing = Candidates("書き", "");
  EXPECT_EQ(writing.size(), 2u);
  EXPECT_EQ(Candidates("", "").size(), 8u);
  EXPECT_EQ(Candidates("表示", "ボタンの").size(), 3u);  // the property too after "の"
  TCsvDb none;
  BuildCandidates(Sj("表"), "", nullptr, nullptr, none);
  EXPECT_EQ(none.Count(), 0);
}

// Properties get green text and variables red; a selected command row is white on navy, an
// unselected one has a white background.
TEST_F(WordCompletionTest, RowColoursByKind) {
  EXPECT_EQ(CandidateColours(Sj("設定項目:見せる"), false).text, clGreen);
  EXPECT_EQ(CandidateColours(Sj("【変数】:今年"), false).text, clRed);
  const TRowColours command = CandidateColours(Sj("【命令】:表示"), true);
  EXPECT_EQ(command.background, clNavy);
  EXPECT_EQ(command.text, clWhite);
  EXPECT_EQ(CandidateColours(Sj("【命令】:表示"), false).background, clWhite);
}

// The typed word gives way to the chosen entry. A command with nothing before it gets its
// arguments joined with "、" and a closing "。"; after typed arguments only the name is written. "?"
// markers are dropped (?に?を gives にを), a quoted "Aを,Bに" becomes "Aを、Bに", and variables and
// properties write just the name.
TEST_F(WordCompletionTest, ChoosingWritesTheWholeCallOrOnlyTheNameBehindItsArguments) {
  const struct {
    const char* typed;
    const char* name;
    const char* written;
  } cases[] = {
      {"表", "表示", "Sを、表示。"},
      {"Sを、表", "表示", "Sを、表示"},
      {"年", "年", "年"},
      {"足", "足す", "にを、足す。"},
      {"書き", "書き込む", "Aを、Bに、書き込む。"},
      {"状態", "表示状態", "表示状態"},  // a property: its name
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The text after the word puts "の" on the line so the property is offered.
    Type(std::string(c.typed) + " ボタンの");  // "の" on the line offers the properties
    // Offsets count Shift-JIS bytes, so the caret goes after the typed word's bytes, not its
    // characters.
    host.main.SetCaretOffset(static_cast<int>(Sj(c.typed).size()));
    ASSERT_TRUE(host.commands.Run("mnuTangoHokan"));
    ASSERT_TRUE(popup.Visible());
    EXPECT_TRUE(commands.CompletionOpen);
    EXPECT_EQ(popup.gridCmd.Row, 0);
    EXPECT_EQ(popup.gridCmd.FixedRows, 0);
    Choose(c.name);
    // The handler takes the key by reference and may change it.
    int enter = vkReturn;
    popup.gridCmdKeyDown(enter);
    EXPECT_EQ(Text(), std::string(c.written) + " ボタンの");
    EXPECT_FALSE(popup.Visible());
    EXPECT_FALSE(commands.CompletionOpen);
    EXPECT_EQ(host.focused, "edtMain");
  }
}

// The popup's left is 500 minus four times 10 (460) and its top is 300 plus 20 (320). The status
// line describes the one row, 図表.
TEST_F(WordCompletionTest, OpensUnderTheWordDescribingTheFirstRow) {
  host.caretOnScreen = TScreenCaret{500, 300, 20, 10};
  Type("図表");
  host.commands.Run("mnuTangoHokan");
  EXPECT_EQ(popup.Left(), 500 - 10 * 4);
  EXPECT_EQ(popup.Top(), 320);
  EXPECT_EQ(popup.gridCmd.RowCount(), 1);
  EXPECT_EQ(Status(), "14 | 図表 |  | 【命令】:図。 | ");
}

TEST_F(WordCompletionTest, EscapeAndLosingTheFocusCloseWithoutWriting) {
  // Escape and Backspace both zero the key, close the popup and leave the word untouched.
  for (int key : {vkEscape, vkBack}) {
    Type("表");
    host.commands.Run("mnuTangoHokan");
    popup.gridCmdKeyDown(key);
    EXPECT_EQ(key, 0);
    EXPECT_FALSE(popup.Visible());
    EXPECT_FALSE(commands.CompletionOpen);
    EXPECT_EQ(Text(), "表");
  }
  host.commands.Run("mnuTangoHokan");
  popup.FormDeactivate();
  EXPECT_FALSE(popup.Visible());
  EXPECT_FALSE(commands.CompletionOpen);
  host.main.KeyPress("x");  // the next key goes to the editor
  EXPECT_EQ(Text(), "x");
}

// A word with no candidate opens no popup, says so in the status line and cues kind 1. An empty
// editor gets three empty lines and still opens the popup.
TEST_F(WordCompletionTest, NothingMatchingSaysSoAndAnEmptyEditorGetsThreeLines) {
  Type("ぴよ");
  host.commands.Run("mnuTangoHokan");
  EXPECT_FALSE(popup.Visible());
  EXPECT_EQ(Status(), "\"ぴよ\"はありません。");
  EXPECT_EQ(host.cues.back(), 1);
  Type("");
  host.commands.Run("mnuTangoHokan");
  EXPECT_EQ(host.main.Text(), "\r\n\r\n\r\n");
  EXPECT_TRUE(popup.Visible());  // an empty word offers every command
}

}  // namespace
}  // namespace orv
