/*
 * Checks that ShowInGrid copies a TCsvDb into a TStringGrid, putting the header in the fixed row,
 * replacing whatever size and cells the grid had, and sizing each column through the grid's
 * TextExtent callback.
 */
#include <gtest/gtest.h>

#include "forms/StringGrid.h"
#include "foundation/csvDB.h"

namespace orv {
namespace {

TEST(ShowInGrid, HeaderInTheFixedRowAnEmptyRowBelowAndColumnsSizedToTheirTexts) {
  TCsvDb table;
  table.SetCell(0, 0, "name");
  table.SetCell(0, 1, "abcdefghij");
  table.SetCell(2, 1, "x");
  TStringGrid grid;
  grid.SetSize(5, 9);
  grid.SetCell(4, 8, "old");
  grid.TextExtent = [](std::string_view text) {
    return TTextExtent{static_cast<int>(text.size()) * 10, 12};
  };
  ShowInGrid(table, grid, true);
  EXPECT_EQ(grid.ColCount(), 3);
  EXPECT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.FixedRows, 1);
  EXPECT_EQ(grid.Cells(0, 0), "name");
  EXPECT_EQ(grid.Cells(0, 1), "abcdefghij");
  EXPECT_EQ(grid.Cells(0, 2), "");
  EXPECT_EQ(grid.ColWidth(0), 105);
  EXPECT_EQ(grid.ColWidth(1), grid.DefaultColWidth);  // all its cells empty
  EXPECT_EQ(grid.ColWidth(2), 15);
  // The row height is the measured 12 plus 4.
  EXPECT_EQ(grid.DefaultRowHeight, 16);

  TCsvDb empty;
  // An empty table without a header still leaves two rows, and the cell from the previous call is
  // cleared.
  ShowInGrid(empty, grid, false);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.Cells(0, 0), "");
}

}  // namespace
}  // namespace orv
