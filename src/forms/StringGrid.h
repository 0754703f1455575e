#pragma once

// A string grid as the forms see it: text cells by column and row, the fixed rows and columns,
// the column widths, the current row. The Qt layer shows it; text sizes come from a measure
// the view sets (its font), so a table can size the columns without a toolkit.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class TCsvDb;

struct TTextExtent {
  int width = 0;
  int height = 0;
};

class TStringGrid {
 public:
  // Resizes the grid; cells outside the new size are dropped, new cells are empty.
  void SetSize(int colCount, int rowCount);
  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }
  // Empty outside the grid.
  const std::string& Cells(int col, int row) const;
  // Ignored outside the grid.
  void SetCell(int col, int row, std::string_view text);
  void ClearCells();

  // Pixels; a column without a width of its own has DefaultColWidth.
  int ColWidth(int col) const;
  void SetColWidth(int col, int width);
  // The size of a text in the grid's font: the view's measure, or 8 pixels a byte and 16
  // high without one.
  TTextExtent Measure(std::string_view text) const;

  int FixedRows = 0;
  int FixedCols = 0;
  int DefaultColWidth = 64;
  int DefaultRowHeight = 24;
  int Row = 0;  // the current row
  std::function<TTextExtent(std::string_view)> TextExtent;

 private:
  int colCount_ = 0;
  int rowCount_ = 0;
  std::vector<std::string> cells_;  // row by row
  std::vector<int> colWidths_;      // 0: the default width
};

// Copies a table into a grid: table row r, column c to cell (c, r), row 0 in the one fixed
// row, an empty row kept at the bottom (two rows for an empty table). With autosize each
// column takes the width of its widest text plus 5 pixels (the default width when all its
// cells are empty) and the rows the height of "Z" plus 4.
void ShowInGrid(const TCsvDb& table, TStringGrid& grid, bool autosize);

}  // namespace orv
