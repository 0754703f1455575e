// The search tab: rows holding a key with both options, the excerpt window, the question at
// the 301st entry, the label list in both language modes, sorting, and entries that select
// their row while the list keeps the focus.

#include <gtest/gtest.h>

#include "search/SearchTab.h"
#include "support/FakeHost.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;
using test::Utf8;

// Each test gets a fresh FakeHost and a TSearchTab built on it; the helpers pass UTF-8 literals
// through Sj on the way in and the list entries through Utf8 on the way out, so cases are written
// as readable text.
class SearchTabTest : public ::testing::Test {
 protected:
  void SetText(std::string_view utf8) { host.main.SetText(Sj(utf8)); }
  std::vector<std::string> Entries() {
    std::vector<std::string> entries;
    for (const std::string& entry : tab.lstFind.items) entries.push_back(Utf8(entry));
    return entries;
  }
  // The options are not passed here: each search reads chkFindLine and chkFindKubetu as they were
  // set before the call.
  void Search(std::string_view utf8Key) {
    tab.edtFindKey.SetText(Sj(utf8Key));
    tab.btnFindClick();
  }

  // Declared before tab, so host is constructed first and already exists when tab is built with
  // it; members are destroyed in reverse, so tab goes first.
  test::FakeHost host;
  TSearchTab tab{host};
};

TEST_F(SearchTabTest, BothOptionsDecideWhichRowsAreListed) {
  // Rows 1 to 6 pair a half-width star with full-width ones (row 3's behind a blank), and
  // upper-case, full-width and plain abc; each entry is the 1-based row number, a comma and the
  // row.
  SetText("*main\r\n＊main\r\n ＊main\r\nx ABC\r\nｘ ａｂｃ\r\nabc\r\n\r\n");
  // Traced: without distinguishing, ＊ also finds the * of row 1, and abc also finds ABC and ａｂｃ;
  // distinguishing keeps only the exact bytes. From the row start drops row 3, whose star follows
  // a blank, and rows 4 and 5 for ａｂｃ, whose match follows an x and a blank.
  const struct {
    const char* key;
    bool fromRowStart, distinguish;
    std::vector<std::string> entries;
  } cases[] = {
      {"＊", true, false, {"1,*main", "2,＊main"}},
      {"＊", false, false, {"1,*main", "2,＊main", "3,＊main"}},
      {"＊", false, true, {"2,＊main", "3,＊main"}},
      {"abc", false, false, {"4,x ABC", "5,ｘ ａｂｃ", "6,abc"}},
      {"abc", false, true, {"6,abc"}},
      {"ａｂｃ", true, false, {"6,abc"}},
  };
  // Every case reuses the one tab, and the list must equal exactly that case's entries, so each
  // search replaces the previous list.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.fromRowStart ? " from the row start" : "") +
                 (c.distinguish ? " distinguished" : ""));
    tab.chkFindLine = c.fromRowStart;
    tab.chkFindKubetu = c.distinguish;
    Search(c.key);
    EXPECT_EQ(Entries(), c.entries);
  }
  // Checked once, after the loop, so status and focus reflect the last case alone, which listed
  // one entry.
  EXPECT_EQ(Utf8(host.status), "検索終了 1件");
  EXPECT_EQ(host.focused, "lstFind");
  EXPECT_EQ(std::vector<int>(host.cues.end() - 2, host.cues.end()), (std::vector<int>{2, 0}));
}

// hundred is 100 bytes with KEY at bytes 59 to 61; substr(43, 48) runs from 16 bytes before the
// match to 29 after it (16 + 3 + 29 = 48).
TEST_F(SearchTabTest, TheExcerptIsA48ByteWindowAroundTheMatchTrimmedAndWithoutTabs) {
  const std::string hundred = std::string(59, 'a') + "KEY" + std::string(38, 'b');
  // Row 3 has no line break and holds tabs and blanks around k and ey.
  SetText("x = 1 ' abc\r\n" + hundred + "\r\n\t k\tey \t");
  tab.chkFindKubetu = true;
  Search("KEY");
  EXPECT_EQ(Entries(), std::vector<std::string>{"2," + hundred.substr(43, 48)});
  // Distinguishing, k matches row 3 only, not the KEY of row 2; dropping its tabs gives " key "
  // and trimming the blanks leaves key.
  Search("k");
  EXPECT_EQ(Entries(), std::vector<std::string>{"3,key"});
  tab.chkFindKubetu = false;
  // Row 1's excerpt keeps everything after the quote mark; row 2 holds no abc.
  Search("abc");
  EXPECT_EQ(Entries(), std::vector<std::string>{"1,x = 1 ' abc"});
}

TEST_F(SearchTabTest, MoreThan300EntriesAskOnceAndNoStopsAtThe301st) {
  std::string text;
  for (int i = 0; i < 350; ++i) text += "hit\r\n";
  host.main.SetText(text);
  host.ui.yesNo = {false};
  Search("hit");
  // No still keeps the entry that raised the question: the list stops at 301, not 300, and the
  // status counts 301.
  EXPECT_EQ(tab.lstFind.items.size(), 301u);
  EXPECT_EQ(Utf8(host.status), "検索終了 301件");
  EXPECT_EQ(host.ui.Texts("AskYesNo"),
            std::vector<std::string>{Sj("検索結果が300件以上ありますが、全てを列挙しますか？")});

  host.ui.yesNo = {true};
  Search("hit");
  EXPECT_EQ(tab.lstFind.items.size(), 350u);
  // The prompt texts add up across both searches, so two texts mean one question each.
  EXPECT_EQ(host.ui.Texts("AskYesNo").size(), 2u) << "asked once per search";
}

TEST_F(SearchTabTest, LabelListsStarRowsThenLumiraCircleRows) {
  // Rows: 1 ●sub, 2 *main, 3 a blank then ＊, 4 ■not, 5 ＊end, 6 ●two with no final break.
  SetText("●sub\r\n*main\r\n ＊not\r\n■not\r\n＊end\r\n●two");
  tab.edtFindKey.SetText("kept");
  tab.chkFindKubetu = true;
  // The command lists rows that start with * or ＊, so row 3 (blank first) and row 4 are left out;
  // it also shows the find tab, turns from-row-start on and distinguishing off, and leaves the key
  // box as it was.
  ASSERT_TRUE(host.commands.Run("mnuEnumLabel"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"2,*main", "5,＊end"}));
  EXPECT_EQ(host.shownTab, "tabFind");
  EXPECT_TRUE(tab.chkFindLine);
  EXPECT_FALSE(tab.chkFindKubetu);
  EXPECT_EQ(tab.edtFindKey.text, "kept");

  // In Lumira mode activation rebuilds the label list only when the key box is empty; the ● rows
  // follow the star rows, so row 1 comes after row 5.
  host.mode = TLanguageMode::Lumira;
  host.registries.ToolTabActivated("tabFind");  // a key in the box: the list stays
  EXPECT_EQ(Entries(), (std::vector<std::string>{"2,*main", "5,＊end"}));
  tab.edtFindKey.SetText("");
  host.registries.ToolTabActivated("tabFind");  // the tab became active with an empty key box
  EXPECT_EQ(Entries(), (std::vector<std::string>{"2,*main", "5,＊end", "1,●sub", "6,●two"}));
}

// Sorting compares the excerpt after the first comma, never the number; each number moves with its
// excerpt.
TEST_F(SearchTabTest, SortingOrdersByExcerptAndEntriesCarryTheirNumbers) {
  // Traced: a blank (0x20) sorts before a comma (0x2C), so "f(a, b) " stays first; a double quote
  // (0x22) sorts before letters and nothing after it is skipped; the two s entries keep their
  // order; the excerpt starting with byte 0x82 sorts after z (0x7A).
  const struct {
    const char* name;
    std::vector<std::string> entries, sorted;
  } cases[] = {
      {"numbers travel", {"10,b", "2,a", "3,c"}, {"2,a", "10,b", "3,c"}},
      {"blanks and commas stay", {"4,f(a, b) ", "1,f(a,b)"}, {"4,f(a, b) ", "1,f(a,b)"}},
      {"a leading quote swallows nothing",
       {"5,x", "1,\"q\" y", "9,a\"b"},
       {"1,\"q\" y", "9,a\"b", "5,x"}},
      {"equal excerpts keep their order", {"7,s", "3,s", "5,r"}, {"5,r", "7,s", "3,s"}},
      {"Shift-JIS after ASCII", {"1,\x82\xa0", "2,z"}, {"2,z", "1,\x82\xa0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is filled directly, without a search, and the sort works on it in place.
    tab.lstFind.items = c.entries;
    tab.btnFindSortClick();
    EXPECT_EQ(tab.lstFind.items, c.sorted);
  }
}

TEST_F(SearchTabTest, SelectingAnEntrySelectsItsRowAndGivesTheFocusBack) {
  // Rows start at offsets 0, 5 and 14: one plus CR LF is 5 bytes, two two plus CR LF 9 more.
  SetText("one\r\ntwo two\r\nthree");
  tab.lstFind.items = {"2,two two", "x,no number", "9,beyond"};
  // Pairs of start and length: entry 0 selects row 2 (5, 7), the row without its break; an entry
  // without a number gets (0, 3), row 1; row 9 lies past the end and gets (14, 5), the last row.
  const std::pair<int, std::pair<int, int>> cases[] = {{0, {5, 7}}, {1, {0, 3}}, {2, {14, 5}}};
  for (const auto& [index, selection] : cases) {
    tab.lstFind.itemIndex = index;
    tab.lstFindClick();
    EXPECT_EQ(std::make_pair(host.main.SelStart(), host.main.SelLength()), selection) << index;
    EXPECT_EQ(host.focused, "lstFind");
  }
  // The handler takes the key by reference, so it needs a variable; Enter clears the selection and
  // hands the focus to the editor.
  int enter = vkReturn;
  tab.lstFindKeyDown(enter);
  EXPECT_EQ(host.main.SelLength(), 0);
  EXPECT_EQ(host.focused, "edtMain");
}

TEST_F(SearchTabTest, EnterInTheKeyBoxSearchesAndNewEmptiesEverything) {
  SetText("abc");
  tab.edtFindKey.SetText("b");
  // Passed by reference; the handler empties it and runs the search for b, found in row 1.
  std::string enter = "\r";
  tab.edtFindKeyKeyPress(enter);
  EXPECT_EQ(enter, "");
  EXPECT_EQ(Entries(), std::vector<std::string>{"1,abc"});

  // With an empty key box the click does nothing, so the entry from the previous search remains.
  tab.edtFindKey.SetText("");
  tab.btnFindClick();
  EXPECT_EQ(Entries().size(), 1u) << "an empty key leaves the list alone";

  tab.chkFindLine = tab.chkFindKubetu = true;
  // New clears the list, the key box's history items and both options, which were set just before.
  tab.btnNewFindClick();
  EXPECT_TRUE(tab.lstFind.items.empty());
  EXPECT_TRUE(tab.edtFindKeyItems.empty());
  EXPECT_FALSE(tab.chkFindLine || tab.chkFindKubetu);
}

}  // namespace
}  // namespace orv
