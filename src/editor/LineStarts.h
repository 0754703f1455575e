#pragma once

// The start offset of every row, plus the text's length as a final entry.
//
// To avoid rewriting every later row start on each typed byte, the starts after one row (the
// step row) are stored too small by a common amount (the step) that is added on reading; an
// edit near the step row only moves the step, and the step is folded in when an edit lands
// far from it.

#include <cstddef>

#include "editor/GapVector.h"

namespace orv {

class LineStarts {
 public:
  LineStarts();

  int RowCount() const { return starts_.Length() - 1; }
  int RowStart(int row) const {  // row in 0..RowCount() (RowCount() gives the text length)
    int value = starts_[row];
    return row > stepRow_ ? value + step_ : value;
  }
  // The row that holds offset (the last row whose start is <= offset).
  int RowOfOffset(int offset) const;

  // The text grew (delta > 0) or shrank inside `row`: every later start moves by delta.
  void ShiftAfter(int row, int delta);
  // A new row begins at `start`; it gets index `row` (1..RowCount()).
  void InsertRow(int row, int start);
  // The start of `row` (1..RowCount()-1) goes away: the row joins the one before it.
  void RemoveRows(int row, int count);

  // Replaces everything: `starts` holds the row starts (the first 0), then the length.
  void Assign(GapVector<int>&& starts);

  std::size_t MemoryUsed() const { return starts_.MemoryUsed(); }

 private:
  void ApplyStep(int upToRow);

  GapVector<int> starts_;
  int stepRow_ = 0;  // starts of rows > stepRow_ lack step_
  int step_ = 0;
  mutable int lastRow_ = 0;  // where RowOfOffset found its last row: only a first guess
};

}  // namespace orv
