/*
 * Tests TCsvDb: reading one CSV line into cells, loading CSV and tab files, writing the table back
 * as text, row and cell access with absent rows and indices out of range, moving and trimming
 * rows, and the merge and quick sorts by a column. Rows can be absent (GetRow gives null) or
 * present with empty cells. Several tests tell these apart, and sorting and trimming treat them
 * alike.
 */
#include "foundation/csvDB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "foundation/error.h"

namespace orv {
namespace {

// An absent row gives an empty vector, while a blank line read by SetText gives {""}. This is how
// the tests see the difference.
std::vector<std::string> RowCells(const TCsvDbBase& table, int row) {
  std::vector<std::string> cells;
  if (const TCsvCells* r = table.GetRow(row)) {
    for (int i = 0; i < r->CellCount(); ++i) cells.push_back(r->GetCell(i));
  }
  return cells;
}

// Goes through Cells, which gives "" for absent rows and cells, so every row shows up.
std::vector<std::string> Column(const TCsvDb& table, int col) {
  std::vector<std::string> texts;
  for (int row = 0; row < table.Count(); ++row) texts.push_back(table.Cells(col, row));
  return texts;
}

// Each test writes its own file, named after the test in TempDir, and TearDown deletes it. Write
// returns the path so it can be passed straight to a loader.
class CsvFile : public testing::Test {
 protected:
  void TearDown() override { std::remove(path_.c_str()); }
  const std::string& Write(const std::string& bytes) {
    std::ofstream(path_, std::ios::binary) << bytes;
    return path_;
  }
  std::string path_ = testing::TempDir() + "orv_csv_" +
                      testing::UnitTest::GetInstance()->current_test_info()->name() + ".csv";
};

struct LineCase {
  const char* name;
  std::string line;
  std::vector<std::string> cells;
};

class CsvLineTest : public testing::TestWithParam<LineCase> {};

// Every line case must produce exactly one row.
TEST_P(CsvLineTest, ReadsOneRow) {
  TCsvDb table;
  table.SetText(GetParam().line);
  ASSERT_EQ(table.Count(), 1);
  EXPECT_EQ(RowCells(table, 0), GetParam().cells);
}

// The cases fix the parsing rules. Text outside quotes is trimmed, and so is text inside them. A
// quote only opens a field at its start and only closes it before a comma. A single trailing comma
// adds no cell. The second byte of a two-byte character, even 0x5C or a quote, is never taken as a
// delimiter.
INSTANTIATE_TEST_SUITE_P(
    Fields, CsvLineTest,
    testing::Values(
        LineCase{
            "QuotesCommasAndTrimming", "a,\"b,c\",\"d\"\"e\", f\r\n", {"a", "b,c", "d\"e", "f"}},
        LineCase{"QuotedLineBreakStaysInTheCell", "\"x\r\ny\",z\r\n", {"x\r\ny", "z"}},
        LineCase{"SpacesBehindTheClosingQuote", "\"x\"  ,y", {"x", "y"}},
        LineCase{"QuoteInsideAnUnquotedField", "ab\"c,d", {"ab\"c", "d"}},
        LineCase{"QuoteFollowedByTextIsOrdinary", "\"a\"b\",c", {"a\"b", "c"}},
        LineCase{"OneTrailingCommaAddsNoCell", "a,b,\r\n", {"a", "b"}},
        LineCase{"TwoTrailingCommasAddAnAbsentCell", "a,,\r\n", {"a", ""}},
        LineCase{"QuotedFieldsAreTrimmedToo", "\" a \",\"\t\"", {"a", ""}},
        LineCase{"UnterminatedQuoteRunsToTheEnd", "\"a,b\r\nc", {"a,b\r\nc"}},
        // 0x83 0x5C is ソ, 0x95 0x5C is 表: their second bytes are no delimiters.
        LineCase{"TwoByteCharactersWhole", "\x83\x5C,\"\x95\x5C\"", {"\x83\x5C", "\x95\x5C"}},
        LineCase{"LeadByteSwallowsTheNextByte", "\x81\",b", {"\x81\"", "b"}},
        LineCase{"CutOffLeadByteAtTheEnd", "a,\x81", {"a", "\x81"}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// The same bytes give 2 rows from a file, where blank lines are dropped, and 4 rows from SetText,
// where each blank line becomes a row with one empty cell.
TEST_F(CsvFile, ReadFileSkipsBlankLinesWhereSetTextKeepsThem) {
  const std::string text = "a,1\r\n\r\n\r\nb,2\r\n";
  TCsvDb read;
  read.LoadFromFile(Write(text));
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(RowCells(read, 1), (std::vector<std::string>{"b", "2"}));

  TCsvDb set;
  set.SetText(text);
  ASSERT_EQ(set.Count(), 4);
  EXPECT_EQ(RowCells(set, 1), std::vector<std::string>{""});
  EXPECT_EQ(RowCells(set, 2), std::vector<std::string>{""});
  EXPECT_EQ(RowCells(set, 3), (std::vector<std::string>{"b", "2"}));
}

TEST_F(CsvFile, ReadFileTakesEveryLineBreakAsCrLf) {
  TCsvDb table;
  // Bare \n and bare \r both end a line, and inside quoted cells both come back as \r\n.
  table.LoadFromFile(Write("\"x\ny\",1\rz,\"p\rq\"\nlast"));
  ASSERT_EQ(table.Count(), 3);
  EXPECT_EQ(table.Cells(0, 0), "x\r\ny");
  EXPECT_EQ(table.Cells(1, 1), "p\r\nq");
  EXPECT_EQ(table.Cells(0, 2), "last");
}

TEST_F(CsvFile, ReadFileAppendsWithoutClear) {
  TCsvDb table;
  table.SetText("old\r\n");
  // The second argument clears the table first when true. When false, the new rows are appended
  // after the old ones.
  table.ReadFile(Write("new\r\n"), false);
  EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"old", "new"}));
  table.ReadFile(path_, true);
  EXPECT_EQ(Column(table, 0), std::vector<std::string>{"new"});
}

TEST_F(CsvFile, MissingFileIsAnErrorAndKeepsTheTable) {
  TCsvDb table;
  table.SetText("keep,me\r\n");
  const std::string missing = testing::TempDir() + "orv_csv_no_such_file.csv";
  EXPECT_THROW(table.LoadFromFile(missing), Error);
  EXPECT_THROW(table.LoadFromTabFile(missing), Error);
  // A failed load throws Error before touching the table, so the old text remains.
  EXPECT_EQ(table.GetText(), "keep,me\r\n");
}

TEST_F(CsvFile, TabFileSplitsWithoutQuotingOrTrimming) {
  TCsvDb table;
  table.SetText("old\r\n");
  // Tab files keep quotes and spaces as they are. A blank line still takes its row number but
  // leaves that row absent.
  table.LoadFromTabFile(Write("a\t\"b\" \r\n\r\nc\t\td\n \tx"));
  ASSERT_EQ(table.Count(), 4);
  EXPECT_EQ(RowCells(table, 0), (std::vector<std::string>{"a", "\"b\" "}));
  EXPECT_EQ(table.GetRow(1), nullptr);  // the blank line kept its row number
  EXPECT_EQ(RowCells(table, 2), (std::vector<std::string>{"c", "", "d"}));
  EXPECT_EQ(RowCells(table, 3), (std::vector<std::string>{" ", "x"}));
}

// Cells holding a quote, a comma or a line break are quoted, with quotes doubled. "ID" is quoted
// only as the first cell of the text. Absent row 2 is written as an empty line, and absent cell 3
// of row 1 as an empty field between commas.
TEST(CsvText, GetTextQuotesWhatNeedsIt) {
  TCsvDb table;
  table.SetCell(0, 0, "ID");
  table.SetCell(1, 0, "ID");
  table.SetCell(0, 1, "8\"");
  table.SetCell(1, 1, "a,b");
  table.SetCell(2, 1, "x\r\ny");
  table.SetCell(4, 1, "e");
  table.SetCell(0, 3, "z");
  EXPECT_EQ(table.GetText(),
            "\"ID\",ID\r\n"
            "\"8\"\"\",\"a,b\",\"x\r\ny\",,e\r\n"
            "\r\n"
            "z\r\n");

  TCsvDb back;
  // Reading the written text back must reproduce it exactly.
  back.SetText(table.GetText());
  EXPECT_EQ(back.GetText(), table.GetText());
  EXPECT_EQ(back.Cells(0, 1), "8\"");
}

TEST(CsvTable, CellsAndRowsOutsideTheTableAreEmptyOrIgnored) {
  TCsvDb table;
  // SetCell(col, row) creates any rows before the target as absent rows: here row 0 stays absent,
  // Count is 2 and ColCount 3. Negative indices are ignored.
  table.SetCell(2, 1, "x");
  table.SetCell(0, -1, "ignored");
  table.GetRow(1)->SetCell(-1, "ignored");
  EXPECT_EQ(table.Count(), 2);
  EXPECT_EQ(table.GetRow(0), nullptr);
  EXPECT_EQ(table.ColCount(), 3);
  EXPECT_EQ(table.GetRow(1)->CellCount(), 3);
  EXPECT_EQ(table.Cells(2, 1), "x");
  EXPECT_EQ(table.Cells(1, 1), "");
  EXPECT_EQ(table.Cells(0, 0), "");
  EXPECT_EQ(table.Cells(0, 99), "");
  EXPECT_EQ(table.Cells(-1, -1), "");
  EXPECT_EQ(table.GetRow(-1), nullptr);

  // Emptying the only filled cell makes the row count as empty.
  table.GetRow(1)->SetCell(2, "");
  EXPECT_TRUE(table.GetRow(1)->IsEmpty());
  // Out-of-range deletes and moves are ignored, so Count stays 2.
  table.DeleteRow(5);
  table.DeleteRow(-1);
  table.MoveRow(0, 7);
  EXPECT_EQ(table.Count(), 2);
  table.DeleteRow(0);
  EXPECT_EQ(table.Count(), 1);
  table.Clear();
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(table.ColCount(), 0);
}

TEST(CsvTable, MoveRowShiftsTheRowsBetween) {
  TCsvDb table;
  table.SetText("a\r\nb\r\nc\r\nd\r\n");
  // The row is taken out and put back at the target index: a b c d becomes b c a d. Moving index 3
  // to 0 then brings d to the front.
  table.MoveRow(0, 2);
  EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"b", "c", "a", "d"}));
  table.MoveRow(3, 0);
  EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"d", "b", "c", "a"}));
}

TEST(CsvTable, TrimEmptyTailStopsAtTheFirstFilledRow) {
  TCsvDb table;
  table.SetCell(0, 0, "keep");
  table.SetCell(0, 1, "");  // an empty row
  // Row 2 stays absent, and rows 3 and 5 are created empty. Deleting row 5 leaves absent row 4
  // last, so Count is 5.
  table.SetCell(2, 3, "");  // an absent row, then an empty one
  table.SetCell(0, 5, "");
  table.DeleteRow(5);  // leaves an absent row at the end
  ASSERT_EQ(table.Count(), 5);
  // Absent and empty rows are removed from the end until a filled row is reached, leaving only row
  // 0.
  table.TrimEmptyTail();
  EXPECT_EQ(table.Count(), 1);
  EXPECT_EQ(table.Cells(0, 0), "keep");
}

// Zero-padded keys such as "k00042" make byte order match number order. The last key is swapped
// for the two-byte 0x82 0xA0, which as unsigned bytes sorts after every ASCII key. The fixed seed
// 7 keeps the shuffle the same on every run.
std::vector<std::string> ShuffledKeys(int count) {
  std::vector<std::string> keys(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "k%05d", i);
    keys[static_cast<std::size_t>(i)] = key;
  }
  keys.back() = "\x82\xA0";  // a two-byte character sorts after ASCII
  std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
  return keys;
}

// Row 0 is a header and must stay in place. Row count+2 is absent, and rows count+1 and count+3
// are empty. Since Count must end at count+1, these trailing rows are gone after the sort.
TEST(CsvSort, BothSortsGiveAscendingBytesAndKeepTheHeader) {
  for (const bool merge : {true, false}) {
    for (const int count : {5, 25, 1000}) {
      SCOPED_TRACE(testing::Message() << (merge ? "merge " : "quick ") << count);
      TCsvDb table;
      table.Header = true;
      table.SetCell(1, 0, "header");
      const std::vector<std::string> keys = ShuffledKeys(count);
      for (int i = 0; i < count; ++i) {
        table.SetCell(1, i + 1, keys[static_cast<std::size_t>(i)]);
        table.SetCell(2, i + 1, keys[static_cast<std::size_t>(i)] + "!");
      }
      table.SetCell(1, count + 1, "");  // trailing empty rows go first
      table.SetCell(1, count + 3, "");
      merge ? table.MergeSortByColumn(1) : table.QuickSortByColumn(1);

      ASSERT_EQ(table.Count(), count + 1);
      EXPECT_EQ(table.Cells(1, 0), "header");
      std::vector<std::string> sorted = keys;
      // std::string compares chars as unsigned bytes, so this gives the expected byte order, with
      // the two-byte key last.
      std::sort(sorted.begin(), sorted.end());
      sorted.insert(sorted.begin(), "header");
      EXPECT_EQ(Column(table, 1), sorted);
      EXPECT_EQ(table.Cells(1, count), "\x82\xA0");
      // Column 2 follows column 1, which shows that whole rows move and not just the key cells.
      for (int row = 1; row <= count; ++row)
        EXPECT_EQ(table.Cells(2, row), table.Cells(1, row) + "!");
    }
  }
}

// An empty cell and an absent row both sort as "", ahead of "a". After the quick sort the absent
// row is still absent at index 0.
TEST(CsvSort, AbsentCellsAndRowsSortFirst) {
  TCsvDb merged;
  merged.SetText("b\r\n,x\r\na\r\n");
  merged.MergeSortByColumn(0);
  EXPECT_EQ(Column(merged, 0), (std::vector<std::string>{"", "a", "b"}));

  TCsvDb quick;
  quick.SetCell(0, 0, "b");
  quick.SetCell(0, 2, "a");
  quick.QuickSortByColumn(0);
  EXPECT_EQ(quick.GetRow(0), nullptr);
  EXPECT_EQ(Column(quick, 0), (std::vector<std::string>{"", "a", "b"}));
}

TEST(CsvSort, MergeTakesTheLeftRowOnEqualTexts) {
  // 30 rows split into 0..14 and 15..29; every "same" row of the left half must come out
  // before every "same" row of the right half.
  TCsvDb table;
  // Even rows hold "same" and odd rows "a". Column 1 records which half of the table each row
  // started in.
  for (int i = 0; i < 30; ++i) {
    table.SetCell(0, i, i % 2 == 0 ? "same" : "a");
    table.SetCell(1, i, i < 15 ? "left" : "right");
  }
  table.MergeSortByColumn(0);
  std::vector<std::string> halves;
  for (int row = 0; row < 30; ++row) {
    if (table.Cells(0, row) == "same") halves.push_back(table.Cells(1, row));
  }
  ASSERT_EQ(halves.size(), 15u);
  // A sorted list means every "left" comes before every "right", so the merge sort keeps equal
  // keys in their original order.
  EXPECT_TRUE(std::is_sorted(halves.begin(), halves.end())) << testing::PrintToString(halves);
}

}  // namespace
}  // namespace orv
