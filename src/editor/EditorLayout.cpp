// TEditorEx: the view's geometry. Cell and client size, gutter and ruler, scrolling, the
// display rows of word wrap, and positions in pixels.

#include "editor/EditorEx.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/RowText.h"

namespace orv {

void TEditorEx::SetMetrics(int cellWidth, int rowHeight) {
  // Both sizes are held at 1 or more, because VisibleRowCount, VisibleColCount, PositionAtPixel
  // and ColumnAtHalfCells divide by them.
  cellWidth = std::max(cellWidth, 1);
  rowHeight = std::max(rowHeight, 1);
  // Notify runs only on a real change.
  if (cellWidth == cellWidth_ && rowHeight == rowHeight_) return;
  cellWidth_ = cellWidth;
  rowHeight_ = rowHeight;
  Notify(ecProps);
}

void TEditorEx::SetViewSize(int width, int height) {
  // Negative sizes become 0, and VisibleRowCount and VisibleColCount then still report 1.
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == viewWidth_ && height == viewHeight_) return;
  viewWidth_ = width;
  viewHeight_ = height;
  Notify(ecProps);
}

int TEditorEx::GutterWidth() const {
  // Example: 123 rows with an 8-pixel cell give 3 digits, raised to 4, plus 1 spare, so 5 cells.
  // The width is then 12 + 40 = 52 pixels.
  int width = cellWidth_ + 4;  // the numbered marks, and the margin that selects rows
  if (props_.ShowLineNumbers) {
    int digits = 1;
    for (int n = RowCount(); n >= 10; n /= 10) ++digits;
    width += (std::max(digits, 4) + 1) * cellWidth_;
  }
  return width;
}

int TEditorEx::RulerHeight() const { return props_.ShowRuler ? rowHeight_ : 0; }

int TEditorEx::TextLeft() const { return GutterWidth() + props_.LeftMargin; }

int TEditorEx::TextTop() const { return RulerHeight() + props_.TopMargin; }

void TEditorEx::SetTopRow(int row) {
  row = std::clamp(row, 0, RowCount() - 1);
  // Setting the same row is a no-op only when the view already shows its first slice; otherwise
  // topSub_ is reset to 0.
  if (row == topRow_ && topSub_ == 0) return;
  topRow_ = row;
  topSub_ = 0;
  Notify(ecScroll);
}

int TEditorEx::VisibleRowCount() const {
  // Counts whole rows below the ruler and top margin, at least 1. Example: height 200, text top 20
  // and row height 18 give 180 / 18 = 10.
  return std::max(1, (viewHeight_ - TextTop()) / rowHeight_);
}

int TEditorEx::VisibleColCount() const {
  return std::max(1, (viewWidth_ - TextLeft()) / cellWidth_);
}

void TEditorEx::ScrollBy(int displayRows) {
  int row = topRow_;
  int sub = topSub_;
  // StepDisplayRows stops at the first or last display row, so the scroll is clamped to the text.
  StepDisplayRows(row, sub, displayRows);
  if (row == topRow_ && sub == topSub_) return;
  topRow_ = row;
  topSub_ = sub;
  Notify(ecScroll);
}

void TEditorEx::ScrollToCaret() {
  TRowCol pos = PositionOf(caret_);
  int sub = SubRowOf(pos.Row, pos.Col);
  int row = topRow_;
  int topSub = topSub_;
  int visible = VisibleRowCount();
  // A caret above the top display row makes its own display row the new top.
  if (pos.Row < topRow_ || (pos.Row == topRow_ && sub < topSub_)) {
    row = pos.Row;
    topSub = sub;
  } else if (!props_.WordWrap) {
    // Without wrap, a caret past the last visible row is scrolled up to become the last visible
    // row.
    if (pos.Row >= topRow_ + visible) row = pos.Row - visible + 1;
  } else {
    int r = topRow_;
    int s = topSub_;
    int distance = 0;
    while (distance < visible && (r != pos.Row || s != sub) && StepDisplayRow(r, s, 1)) ++distance;
    // A distance of `visible` or more means the caret is off screen. The new top is then the
    // caret's display row stepped back visible-1 rows, which puts the caret on the last visible
    // row.
    if (distance >= visible || r != pos.Row || s != sub) {
      row = pos.Row;
      topSub = sub;
      StepDisplayRows(row, topSub, -(visible - 1));
    }
  }
  int left = leftCol_;
  // Wrapped text never scrolls sideways. Otherwise leftCol_ shifts just enough to keep the caret's
  // display column within the visible columns.
  if (props_.WordWrap) {
    left = 0;
  } else {
    int column = DisplayColumn(pos.Row, pos.Col);
    int columns = VisibleColCount();
    if (column < left) left = column;
    if (column >= left + columns) left = column - columns + 1;
  }
  // Notify runs only when the top row, sub-row or left column changed.
  if (row == topRow_ && topSub == topSub_ && left == leftCol_) return;
  topRow_ = row;
  topSub_ = topSub;
  leftCol_ = left;
  Notify(ecScroll);
}

void TEditorEx::SetLeftCol(int displayCol) {
  displayCol = std::max(displayCol, 0);
  if (displayCol == leftCol_) return;
  leftCol_ = displayCol;
  Notify(ecScroll);
}

std::vector<int> TEditorEx::SliceStarts(int row) const {
  // Without wrap each row is one display row starting at column 0.
  if (!props_.WordWrap) return {0};
  std::string scratch;
  return WrapStarts(Buffer().RowBytes(row, scratch), props_.WrapWidth, props_.TabWidth);
}

TDisplayRow TEditorEx::SliceAt(int row, int sub) const {
  // Example: starts {0,10,20} in a row of 25 give slice 1 as start 10, length 10, not last, and
  // slice 2 as start 20, length 5, last. An out-of-range sub is clamped first.
  if (!props_.WordWrap) return {row, 0, RowLength(row), true};
  std::vector<int> starts = SliceStarts(row);
  sub = std::clamp(sub, 0, static_cast<int>(starts.size()) - 1);
  bool last = sub + 1 == static_cast<int>(starts.size());
  int end = last ? RowLength(row) : starts[static_cast<std::size_t>(sub + 1)];
  int start = starts[static_cast<std::size_t>(sub)];
  return {row, start, end - start, last};
}

int TEditorEx::SubRowOf(int row, int col) const {
  if (!props_.WordWrap) return 0;
  std::vector<int> starts = SliceStarts(row);
  // upper_bound finds the first start past col, and one before it is the slice holding col.
  // Example: starts {0,10,20} and col 10 give slice 1, so a column exactly on a start belongs to
  // the later slice.
  auto it = std::upper_bound(starts.begin(), starts.end(), col);
  return static_cast<int>(it - starts.begin()) - 1;
}

// Moves one display row, crossing row boundaries. It returns false, with row and sub unchanged,
// when already at the first or last display row of the text.
bool TEditorEx::StepDisplayRow(int& row, int& sub, int direction) const {
  if (direction > 0) {
    if (sub + 1 < DisplayRowCount(row)) {
      ++sub;
    } else if (row + 1 < RowCount()) {
      ++row;
      sub = 0;
    } else {
      return false;
    }
  } else {
    if (sub > 0) {
      --sub;
    } else if (row > 0) {
      --row;
      sub = DisplayRowCount(row) - 1;
    } else {
      return false;
    }
  }
  return true;
}

int TEditorEx::StepDisplayRows(int& row, int& sub, int count) const {
  if (!props_.WordWrap) {
    // Without wrap the row is clamped directly and the distance actually moved is returned.
    int target = std::clamp(row + count, 0, RowCount() - 1);
    int moved = std::abs(target - row);
    row = target;
    sub = 0;
    return moved;
  }
  int moved = 0;
  int direction = count < 0 ? -1 : 1;
  while (moved < std::abs(count) && StepDisplayRow(row, sub, direction)) ++moved;
  return moved;
}

int TEditorEx::DisplayRowCount(int row) const {
  return props_.WordWrap ? static_cast<int>(SliceStarts(row).size()) : 1;
}

// Collects up to count slices downward from the top of the view; fewer come back when the text
// ends first.
std::vector<TDisplayRow> TEditorEx::VisibleDisplayRows(int count) const {
  std::vector<TDisplayRow> rows;
  int row = topRow_;
  int sub = topSub_;
  for (int i = 0; i < count; ++i) {
    rows.push_back(SliceAt(row, sub));
    if (!StepDisplayRow(row, sub, 1)) break;
  }
  return rows;
}

TDisplayRow TEditorEx::DisplayRowOf(int row, int col) const {
  row = std::clamp(row, 0, RowCount() - 1);
  return SliceAt(row, SubRowOf(row, col));
}

int TEditorEx::DisplayColumn(int row, int col) const {
  TDisplayRow slice = DisplayRowOf(row, col);
  std::string scratch;
  return DisplayColumnIn(Buffer().RowBytes(slice.Row, scratch), slice.Start, col, props_.TabWidth);
}

int TEditorEx::ColumnAtDisplay(const TDisplayRow& slice, int displayCol) const {
  // Display columns are doubled to half cells. With nearest false, this yields the start of the
  // character covering that column.
  return ColumnAtHalfCells(slice, 2 * displayCol, false);
}

// A position within a slice given in half cells. `nearest`: the character boundary nearest
// to it (a click); otherwise the start of the character that holds it. The end of a slice
// that is not the row's last is its last character start (the boundary itself belongs to the
// next display row).
int TEditorEx::ColumnAtHalfCells(const TDisplayRow& slice, int halfCells, bool nearest) const {
  std::string scratch;
  std::string_view row = Buffer().RowBytes(slice.Row, scratch);
  int end = slice.Start + slice.Length;
  int display = 0;
  int i = slice.Start;
  while (i < end) {
    int cells = CellsAt(row, i, display, props_.TabWidth);
    // Example: a 2-cell character at display column 4 covers half cells 8 to 11. With nearest it
    // is chosen only for 8 and 9 (its left half), and without nearest for 8 to 11.
    if (halfCells < 2 * display + (nearest ? cells : 2 * cells)) return i;
    int next = i + CharLengthIn(row, i);
    // A slice that is not the row's last never returns its own end, since that boundary is the
    // next display row's start.
    if (next >= end && !slice.Last) return i;
    display += cells;
    i = next;
  }
  return std::min(i, end);
}

TRowCol TEditorEx::PositionAtPixel(int x, int y) const {
  int dy = y - TextTop();
  // Pixels above the text round toward minus infinity. Example: row height 18 and dy -1 give -((1
  // + 17) / 18) = -1, the row above the top, not 0.
  int index = dy >= 0 ? dy / rowHeight_ : -((-dy + rowHeight_ - 1) / rowHeight_);
  int row = topRow_;
  int sub = topSub_;
  StepDisplayRows(row, sub, index);
  TDisplayRow slice = SliceAt(row, sub);
  int halfCells =
      std::max(0, 2 * (x - TextLeft()) / cellWidth_ + 2 * (props_.WordWrap ? 0 : leftCol_));
  return {row, ColumnAtHalfCells(slice, halfCells, true)};
}

void TEditorEx::SetCaretAtPixel(int x, int y, bool extendSelection) {
  TRowCol pos = PositionAtPixel(x, y);
  int offset = OffsetOf(pos.Row, pos.Col);
  // Clicks pass false for the vertical flag, unlike Up/Down moves.
  SetCaretInternal(extendSelection ? anchor_ : offset, offset, false);
  ScrollToCaret();
}

TPoint TEditorEx::CaretPixel() const {
  TRowCol pos = PositionOf(caret_);
  int sub = SubRowOf(pos.Row, pos.Col);
  int index = 0;
  if (!props_.WordWrap) {
    // Without wrap the index is the plain row difference, which can be negative or past the view.
    index = pos.Row - topRow_;
  } else {
    int r = topRow_;
    int s = topSub_;
    bool before = pos.Row < r || (pos.Row == r && sub < s);
    int direction = before ? -1 : 1;
    // The walk stops after VisibleRowCount()+1 steps, so a far-off caret is placed just outside
    // the view.
    int limit = VisibleRowCount() + 1;
    while ((r != pos.Row || s != sub) && std::abs(index) < limit &&
           StepDisplayRow(r, s, direction)) {
      index += direction;
    }
  }
  int column = DisplayColumn(pos.Row, pos.Col) - (props_.WordWrap ? 0 : leftCol_);
  return {TextLeft() + column * cellWidth_, TextTop() + index * rowHeight_};
}

void TEditorEx::SetWordWrap(bool wrap) {
  if (props_.WordWrap == wrap) return;
  props_.WordWrap = wrap;
  // The sub-row and horizontal scroll are reset because each is meaningful in only one mode.
  topSub_ = 0;
  leftCol_ = 0;
  Notify(ecProps);
  ScrollToCaret();
}

}  // namespace orv
