// TEditorEx: caret movements and the key path (OnKeyDown, the editor's own keys, OnKeyPress).

#include "editor/EditorEx.h"

#include <algorithm>
#include <string>

#include "editor/RowText.h"

namespace orv {

// Returns the offset of the word boundary next to `offset`. Backward, it skips blanks and then the
// run of characters sharing the class of the one before them. Forward, it skips the run sharing
// the class of the character at the caret and then any blanks. Example on row "foo  bar": backward
// from column 5 skips the blanks to column 3, then "foo" to column 0. Forward from column 0 skips
// "foo" to column 3, then the blanks to column 5.
int TEditorEx::WordBoundary(int offset, int direction) const {
  TRowCol pos = PositionOf(offset);
  std::string scratch;
  std::string_view row = Buffer().RowBytes(pos.Row, scratch);
  int size = static_cast<int>(row.size());
  int rowStart = RowStart(pos.Row);
  if (direction < 0) {
    // At column 0 a backward step crosses to the end of the previous row, or stays at 0 on the
    // first row.
    if (pos.Col == 0) return pos.Row > 0 ? Buffer().RowEnd(pos.Row - 1) : 0;
    int col = pos.Col;
    while (col > 0 && CharClassAt(row, PrevCharStart(row, col)) == TCharClass::Blank) {
      col = PrevCharStart(row, col);
    }
    // Only blanks lay before the caret, so the boundary is the row start.
    if (col == 0) return rowStart;
    TCharClass cls = CharClassAt(row, PrevCharStart(row, col));
    while (col > 0 && CharClassAt(row, PrevCharStart(row, col)) == cls)
      col = PrevCharStart(row, col);
    return rowStart + col;
  }
  // At or past the row end a forward step crosses to the next row start; on the last row the
  // offset is returned unchanged.
  if (pos.Col >= size) return pos.Row < RowCount() - 1 ? RowStart(pos.Row + 1) : offset;
  int col = pos.Col;
  TCharClass cls = CharClassAt(row, col);
  while (col < size && CharClassAt(row, col) == cls) col += CharLengthIn(row, col);
  while (col < size && CharClassAt(row, col) == TCharClass::Blank) col += CharLengthIn(row, col);
  return rowStart + col;
}

void TEditorEx::MoveCaret(TCaretMove move, bool extendSelection) {
  TRowCol pos = PositionOf(caret_);
  int target = caret_;
  bool vertical = false;
  // A vertical move aims at the column remembered in desiredDisplayCol_ when it is non-negative;
  // otherwise it aims at the caret's current display column.
  int desired = desiredDisplayCol_ >= 0 ? desiredDisplayCol_ : DisplayColumn(pos.Row, pos.Col);
  auto moveVertically = [&](int displayRows) {
    int row = pos.Row;
    int sub = SubRowOf(pos.Row, pos.Col);
    // StepDisplayRows returns how many display rows it really moved, so 0 means the caret is
    // already at the edge of the text.
    if (StepDisplayRows(row, sub, displayRows) == 0) {
      // Already on the first or last display row: Up goes to the start, Down to the end.
      target = displayRows < 0 ? RowStart(row) : Buffer().RowEnd(row);
      return;
    }
    TDisplayRow slice = SliceAt(row, sub);
    // The remembered display column is mapped back into the landed slice, giving the start of the
    // character covering that column.
    target = RowStart(row) + ColumnAtDisplay(slice, desired);
    vertical = true;
  };
  switch (move) {
    case TCaretMove::Left:
      // Without Shift an existing selection collapses to its start instead of moving one
      // character.
      if (!extendSelection && HasSelection()) {
        target = SelStart();
      } else if (pos.Col > 0) {
        std::string scratch;
        // PrevCharStart steps back over a whole character, which can span several bytes.
        target = RowStart(pos.Row) + PrevCharStart(Buffer().RowBytes(pos.Row, scratch), pos.Col);
      } else if (pos.Row > 0) {
        target = Buffer().RowEnd(pos.Row - 1);
      }
      break;
    case TCaretMove::Right:
      if (!extendSelection && HasSelection()) {
        target = SelStart() + SelLength();
      } else if (pos.Col < RowLength(pos.Row)) {
        std::string scratch;
        target = caret_ + CharLengthIn(Buffer().RowBytes(pos.Row, scratch), pos.Col);
      } else if (props_.NextLine && pos.Row < RowCount() - 1) {
        target = RowStart(pos.Row + 1);
      }
      break;
    case TCaretMove::Up:
      moveVertically(-1);
      break;
    case TCaretMove::Down:
      moveVertically(1);
      break;
    case TCaretMove::PageUp:
      // The view is scrolled first, then the caret moves the same number of display rows.
      ScrollBy(-VisibleRowCount());
      moveVertically(-VisibleRowCount());
      break;
    case TCaretMove::PageDown:
      ScrollBy(VisibleRowCount());
      moveVertically(VisibleRowCount());
      break;
    case TCaretMove::RowStart:
      target = RowStart(pos.Row);
      break;
    case TCaretMove::RowEnd:
      target = Buffer().RowEnd(pos.Row);
      break;
    case TCaretMove::TextStart:
      target = 0;
      break;
    case TCaretMove::TextEnd:
      target = TextLength();
      break;
    case TCaretMove::WordLeft:
      target = WordBoundary(caret_, -1);
      break;
    case TCaretMove::WordRight:
      target = WordBoundary(caret_, 1);
      break;
  }
  // Without Shift both anchor and caret go to target, which drops any selection; with Shift the
  // anchor stays put.
  SetCaretInternal(extendSelection ? anchor_ : target, target, vertical);
  // The column is kept only after a vertical move, so repeated Up/Down return to the same column
  // across short rows.
  if (vertical) desiredDisplayCol_ = desired;
  ScrollToCaret();
}

// Returns true when the key was consumed. The OnKeyDown handler runs first, then navigation and
// editing keys, then Ctrl letter shortcuts. Key 0 and any Alt combination are left unhandled.
bool TEditorEx::KeyDown(int key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(*this, key, shift);
  if (key == 0 || (shift & ssAlt)) return false;
  bool extend = shift & ssShift;
  bool ctrl = shift & ssCtrl;
  switch (key) {
    case vkLeft:
      MoveCaret(ctrl ? TCaretMove::WordLeft : TCaretMove::Left, extend);
      return true;
    case vkRight:
      MoveCaret(ctrl ? TCaretMove::WordRight : TCaretMove::Right, extend);
      return true;
    case vkUp:
      // Ctrl+Up and Ctrl+Down scroll the view one display row and leave the caret where it is.
      ctrl ? ScrollBy(-1) : MoveCaret(TCaretMove::Up, extend);
      return true;
    case vkDown:
      ctrl ? ScrollBy(1) : MoveCaret(TCaretMove::Down, extend);
      return true;
    case vkHome:
      MoveCaret(ctrl ? TCaretMove::TextStart : TCaretMove::RowStart, extend);
      return true;
    case vkEnd:
      MoveCaret(ctrl ? TCaretMove::TextEnd : TCaretMove::RowEnd, extend);
      return true;
    case vkPrior:
      MoveCaret(TCaretMove::PageUp, extend);
      return true;
    case vkNext:
      MoveCaret(TCaretMove::PageDown, extend);
      return true;
    case vkReturn:
      if (ctrl) return false;
      // Enter is routed through KeyPress so OnKeyPress sees it before it becomes a new line.
      KeyPress("\r");
      return true;
    case vkTab:
      // Tab is consumed only when TabKeyInsertsTab is set.
      if (ctrl || !props_.TabKeyInsertsTab) return false;
      InsertTab();
      return true;
    case vkBack:
      if (ctrl) return false;
      DeleteBack();
      return true;
    case vkDelete:
      // Shift+Delete cuts the selection; plain Delete removes forward.
      if (extend) {
        CutToClipboard();
      } else {
        DeleteForward();
      }
      return true;
    case vkInsert:
      if (ctrl) {
        CopyToClipboard();
      } else if (extend) {
        PasteFromClipboard();
      } else {
        return false;
      }
      return true;
    default:
      break;
  }
  // The letter shortcuts below apply only with Ctrl held.
  if (!ctrl) return false;
  switch (key) {
    case 'A':
      SelectAll();
      return true;
    case 'C':
      CopyToClipboard();
      return true;
    case 'X':
      CutToClipboard();
      return true;
    case 'V':
      PasteFromClipboard();
      return true;
    case 'Z':
      // Ctrl+Shift+Z redoes; Ctrl+Z alone undoes.
      extend ? Redo() : Undo();
      return true;
    case 'Y':
      Redo();
      return true;
    default:
      return false;
  }
}

void TEditorEx::KeyUp(int key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(*this, key, shift);
}

void TEditorEx::KeyPress(std::string_view bytes) {
  // The bytes are copied so the OnKeyPress handler can rewrite or clear the text before it is
  // inserted.
  std::string text(bytes);
  if (OnKeyPress) OnKeyPress(*this, text);
  if (text == "\r") {
    InsertNewLine();
    return;
  }
  if (text.empty()) return;
  // A single control byte (below 0x20, or 0x7F) is dropped. Longer text is typed even if it holds
  // such bytes.
  if (text.size() == 1 && (static_cast<unsigned char>(text[0]) < 0x20 || text[0] == 0x7F)) return;
  TypeText(text);
}

// A set OnDblClick handler replaces the default word selection rather than running before it.
void TEditorEx::DblClick() {
  if (OnDblClick) {
    OnDblClick(*this);
  } else {
    SelectWordAtCaret();
  }
}

}  // namespace orv
