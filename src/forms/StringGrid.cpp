/*
 * Stores the cells row-major in one vector of colCount*rowCount strings, with per-column widths
 * where 0 means the default width. Reads outside the grid return a shared empty string, and writes
 * outside it are dropped. ShowInGrid fills a grid from a TCsvDb and can size the columns with
 * Measure.
 */
#include "forms/StringGrid.h"

#include <algorithm>

#include "foundation/csvDB.h"

namespace orv {

namespace {
const std::string kNoCell;
}  // namespace

void TStringGrid::SetSize(int colCount, int rowCount) {
  // Negative sizes become 0, which gives an empty grid.
  colCount = std::max(colCount, 0);
  rowCount = std::max(rowCount, 0);
  std::vector<std::string> cells(static_cast<std::size_t>(colCount) *
                                 static_cast<std::size_t>(rowCount));
  // The overlap moves into the new row stride: growing 2x2 to 3x2 moves old cell (1,1) from index
  // 3 to index 4.
  for (int r = 0; r < std::min(rowCount, rowCount_); ++r) {
    for (int c = 0; c < std::min(colCount, colCount_); ++c) {
      cells[static_cast<std::size_t>(r * colCount + c)] =
          std::move(cells_[static_cast<std::size_t>(r * colCount_ + c)]);
    }
  }
  cells_ = std::move(cells);
  colCount_ = colCount;
  rowCount_ = rowCount;
  // Surviving columns keep their widths, and new columns start at 0, the default.
  colWidths_.resize(static_cast<std::size_t>(colCount), 0);
  // Row is kept inside the rows; an empty grid leaves it at 0.
  Row = std::clamp(Row, 0, std::max(rowCount - 1, 0));
}

const std::string& TStringGrid::Cells(int col, int row) const {
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return kNoCell;
  return cells_[static_cast<std::size_t>(row * colCount_ + col)];
}

void TStringGrid::SetCell(int col, int row, std::string_view text) {
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return;
  cells_[static_cast<std::size_t>(row * colCount_ + col)] = text;
}

void TStringGrid::ClearCells() {
  // Keeps the size and the column widths.
  for (std::string& cell : cells_) cell.clear();
}

int TStringGrid::ColWidth(int col) const {
  if (col < 0 || col >= colCount_) return DefaultColWidth;
  const int width = colWidths_[static_cast<std::size_t>(col)];
  return width > 0 ? width : DefaultColWidth;
}

void TStringGrid::SetColWidth(int col, int width) {
  if (col < 0 || col >= colCount_) return;
  // A negative width is stored as 0, meaning the default width.
  colWidths_[static_cast<std::size_t>(col)] = std::max(width, 0);
}

TTextExtent TStringGrid::Measure(std::string_view text) const {
  if (TextExtent) return TextExtent(text);
  // Without a measure, "abc" gives 24 by 16.
  return {static_cast<int>(text.size()) * 8, 16};
}

void ShowInGrid(const TCsvDb& table, TStringGrid& grid, bool autosize) {
  const int rows = table.Count();
  const int cols = table.ColCount();
  grid.ClearCells();
  // One spare row: 3 table rows make 4 grid rows, and an empty table makes 2.
  grid.SetSize(cols, rows == 0 ? 2 : rows + 1);
  grid.FixedRows = 1;
  grid.FixedCols = 0;
  for (int r = 0; r < rows; ++r) {
    // Grid row r takes table row r, so after ClearCells the last grid row stays empty.
    for (int c = 0; c < cols; ++c) grid.SetCell(c, r, table.Cells(c, r));
  }
  if (!autosize) return;
  for (int c = 0; c < cols; ++c) {
    int widest = -1;
    for (int r = 0; r < rows; ++r) {
      const std::string& text = table.Cells(c, r);
      // Empty cells are skipped, and -1 marks a column that has no text at all.
      if (!text.empty()) widest = std::max(widest, grid.Measure(text).width);
    }
    // A widest text of 40 pixels gives a column of 45.
    grid.SetColWidth(c, widest < 0 ? grid.DefaultColWidth : widest + 5);
  }
  // With the fallback measure, rows are 16 + 4 = 20 pixels high.
  grid.DefaultRowHeight = grid.Measure("Z").height + 4;
}

}  // namespace orv
