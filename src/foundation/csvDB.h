#pragma once

// An in-memory table of text cells read from and written to the comma-separated dialect of
// the system's definition files: Shift-JIS text, double quotes around fields that need them,
// doubled quotes inside, line breaks allowed inside quoted fields, every field trimmed.
// Rows and columns are 0-based. An empty cell and a missing cell read the same.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class TCsvCells {
 public:
  // Appends a cell (absent when the text is empty).
  void Add(std::string_view text);
  // Empty for an absent cell or an index outside the row.
  const std::string& GetCell(int index) const;
  // Ignored for a negative index; appends absent cells until the index exists.
  void SetCell(int index, std::string_view text);
  int CellCount() const { return static_cast<int>(cells_.size()); }
  void Clear() { cells_.clear(); }
  // Room for this many cells without reallocating.
  void Reserve(int count) { cells_.reserve(static_cast<std::size_t>(std::max(count, 0))); }
  // True when every cell is absent (also for a row without cells).
  bool IsEmpty() const;
  // The row as one CSV line, without a line break.
  std::string GetLine() const;

 private:
  std::vector<std::string> cells_;  // an empty text is an absent cell
};

class TCsvDbBase {
 public:
  TCsvDbBase() = default;
  TCsvDbBase(const TCsvDbBase&) = delete;
  TCsvDbBase& operator=(const TCsvDbBase&) = delete;
  virtual ~TCsvDbBase() = default;

  void Clear() { rows_.clear(); }
  int Count() const { return static_cast<int>(rows_.size()); }
  // The largest CellCount of the present rows.
  int ColCount() const;
  // Null for an index outside the table or an absent row. The table keeps the row.
  TCsvCells* GetRow(int index) const;
  void DeleteRow(int index);
  // Moves a row entry; the entries between shift by one. Ignored for an index outside.
  void MoveRow(int from, int to);
  // Ignored for a negative row; appends absent rows until the row exists.
  void SetCell(int col, int row, std::string_view text);

  // File errors propagate as Error and leave the table as it was.
  void LoadFromFile(std::string_view path) { ReadFile(path, true); }
  // Blank lines give no rows. Without clear the rows are appended.
  void ReadFile(std::string_view path, bool clear);
  // Exactly one line break per row: a blank line gives a row with one absent cell.
  void SetText(std::string_view text);
  std::string GetText() const;
  // Tab-separated, no quoting, no trimming; a blank line still takes up its row number.
  void LoadFromTabFile(std::string_view path);

  // Both sorts compare the column texts as bytes and keep row 0 in front when Header is set.
  void MergeSortByColumn(int col);
  void QuickSortByColumn(int col);  // not stable
  // Deletes absent and empty rows from the end.
  void TrimEmptyTail();

  bool Header = false;  // row 0 is a header that the sorts leave in place

 protected:
  const std::string& ColumnText(int row, int col) const;

 private:
  void AppendRows(std::string_view text, bool oneBreakPerRow);

  std::vector<std::unique_ptr<TCsvCells>> rows_;  // null is an absent row
};

class TCsvDb : public TCsvDbBase {
 public:
  // Empty for an absent row or cell, or a row outside the table.
  const std::string& Cells(int col, int row) const { return ColumnText(row, col); }
};

}  // namespace orv
