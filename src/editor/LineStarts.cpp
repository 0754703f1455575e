#include "editor/LineStarts.h"

#include <algorithm>
#include <utility>

namespace orv {

LineStarts::LineStarts() {
  const int empty[2] = {0, 0};
  starts_.Assign(empty, 2, 256);
}

void LineStarts::Assign(GapVector<int>&& starts) {
  starts_ = std::move(starts);
  stepRow_ = 0;
  step_ = 0;
}

int LineStarts::RowOfOffset(int offset) const {
  // Look-ups come in runs at one place or moving forward (an edit asks several times, a
  // replace-all walks the text): the rows just after the last one found are tried first.
  const int last = RowCount() - 1;
  for (int row = std::min(lastRow_, last), probes = 0; probes < 4 && RowStart(row) <= offset;
       ++row, ++probes) {
    if (row == last || offset < RowStart(row + 1)) return lastRow_ = row;
  }
  int lo = 0;
  int hi = last;
  while (lo < hi) {
    int mid = lo + (hi - lo + 1) / 2;
    if (RowStart(mid) <= offset) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lastRow_ = lo;
}

void LineStarts::ApplyStep(int upToRow) {
  if (step_ != 0) {
    for (int row = stepRow_ + 1; row <= upToRow; ++row) starts_[row] += step_;
  }
  stepRow_ = upToRow;
  if (stepRow_ >= RowCount()) {
    stepRow_ = RowCount();
    step_ = 0;
  }
}

void LineStarts::ShiftAfter(int row, int delta) {
  if (delta == 0) return;
  if (step_ == 0) {
    stepRow_ = row;
    step_ = delta;
    return;
  }
  if (row >= stepRow_) {
    ApplyStep(row);
  } else if (row >= stepRow_ - RowCount() / 10) {
    // Close behind the step: taking the step back over a few rows is cheaper than folding
    // it into every row after it.
    for (int r = row + 1; r <= stepRow_; ++r) starts_[r] -= step_;
    stepRow_ = row;
  } else {
    ApplyStep(RowCount());
    stepRow_ = row;
  }
  step_ += delta;
  if (step_ == 0) stepRow_ = RowCount();
}

void LineStarts::InsertRow(int row, int start) {
  if (row <= stepRow_) {
    starts_.InsertValue(row, start);
    ++stepRow_;
  } else {
    starts_.InsertValue(row, start - step_);
  }
}

void LineStarts::RemoveRows(int row, int count) {
  if (count <= 0) return;
  starts_.Erase(row, count);
  if (stepRow_ >= row + count) {
    stepRow_ -= count;
  } else if (stepRow_ >= row) {
    stepRow_ = row - 1;
  }
}

}  // namespace orv
