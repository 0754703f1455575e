#include "editor/EditorEx.h"

#include <algorithm>

#include "editor/HighlightCache.h"
#include "editor/RowText.h"
#include "editor/TextDocument.h"
#include "foundation/cp932.h"

namespace orv {

const std::string TEditorEx::MsgCannotType = Sjis("シフトJISにない文字は入力できません。");
const std::string TEditorEx::MsgCannotPaste =
    Sjis("シフトJISにない文字が含まれているため、貼り付けできません。");

namespace {

// The clipboard of views that were given none: one per process, like the desktop's.
class TMemoryClipboard : public TEditorClipboard {
 public:
  std::optional<std::string> Text() override { return text_; }
  void SetText(std::string_view bytes) override { text_ = bytes; }

 private:
  std::string text_;
};

TEditorClipboard& MemoryClipboard() {
  static TMemoryClipboard clipboard;
  return clipboard;
}

// Where an offset of one view lands after an edit made elsewhere: before the edit it stays,
// after it it shifts, inside the replaced bytes it keeps its place as far as the new bytes
// reach.
int MapOffset(int pos, const TTextChange& change) {
  if (pos <= change.Offset) return pos;
  if (pos >= change.Offset + change.RemovedLength) {
    return pos + change.InsertedLength - change.RemovedLength;
  }
  return std::min(pos, change.Offset + change.InsertedLength);
}

// The leading blanks of a row up to col.
std::string_view LeadingBlanks(std::string_view row, int col) {
  int i = 0;
  int length = 0;
  while (i < col && IsBlankAt(row, i, &length)) i += length;
  return row.substr(0, static_cast<std::size_t>(std::min(i, col)));
}

}  // namespace

TEditorEx::TEditorEx()
    : doc_(std::make_shared<TextDocument>()), cache_(std::make_unique<THighlightCache>()) {
  doc_->AddView(this);
  cache_->Reset(1);
}

TEditorEx::~TEditorEx() { doc_->RemoveView(this); }

// ------------------------------------------------------------------ the text and its views

void TEditorEx::AttachTo(TEditorEx& other) {
  if (doc_ == other.doc_) return;
  doc_->RemoveView(this);
  doc_ = other.doc_;
  doc_->AddView(this);
  TextReloaded();
  modified_ = other.modified_;
  Notify(ecText | ecCaret | ecScroll | ecModified);
}

bool TEditorEx::SharesTextWith(const TEditorEx& other) const { return doc_ == other.doc_; }

const TextBuffer& TEditorEx::Buffer() const { return doc_->Buffer(); }

std::string TEditorEx::Text() const { return Buffer().Text(); }

int TEditorEx::TextLength() const { return Buffer().Length(); }

void TEditorEx::SetText(std::string_view bytes) {
  int keep = caret_;
  BeginStep(ekEdit);
  doc_->Replace(0, TextLength(), TextBuffer::NormalizeLineBreaks(bytes));
  SetCaretInternal(keep, keep, false);
  EndStep();
  ScrollToCaret();
}

void TEditorEx::LoadText(std::string_view fileBytes) { doc_->Load(fileBytes); }

void TEditorEx::Clear() { LoadText({}); }

// ------------------------------------------------------------------------------ rows

int TEditorEx::RowCount() const { return Buffer().RowCount(); }

std::string TEditorEx::RowText(int row) const {
  if (row < 0 || row >= RowCount()) return {};
  return Buffer().RowText(row);
}

int TEditorEx::RowStart(int row) const { return Buffer().RowStart(row); }

int TEditorEx::RowLength(int row) const { return Buffer().RowLength(row); }

TRowCol TEditorEx::PositionOf(int offset) const { return Buffer().PositionOf(offset); }

int TEditorEx::OffsetOf(int row, int col) const { return Buffer().OffsetOf({row, col}); }

void TEditorEx::SetRowText(int row, std::string_view text) {
  if (row < 0 || row >= RowCount()) return;
  BeginStep(ekEdit);
  doc_->Replace(RowStart(row), RowLength(row), TextBuffer::NormalizeLineBreaks(text));
  EndStep();
}

void TEditorEx::InsertRow(int row, std::string_view text) {
  row = std::clamp(row, 0, RowCount());
  std::string bytes = TextBuffer::NormalizeLineBreaks(text);
  TRowCol caret = PositionOf(caret_);
  BeginStep(ekEdit);
  if (row < RowCount()) {
    doc_->Replace(RowStart(row), 0, bytes + "\r\n");
  } else {
    doc_->Replace(TextLength(), 0, "\r\n" + bytes);
  }
  // The caret stays with its row's text, as the marks do.
  if (caret.Row >= row && row < RowCount()) {
    int added = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    int offset = OffsetOf(caret.Row + added, caret.Col);
    SetCaretInternal(offset, offset, false);
  }
  EndStep();
}

void TEditorEx::DeleteRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  BeginStep(ekEdit);
  if (RowCount() == 1) {
    doc_->Replace(0, TextLength(), {});
  } else if (row < RowCount() - 1) {
    doc_->Replace(RowStart(row), RowStart(row + 1) - RowStart(row), {});
  } else {
    int from = Buffer().RowEnd(row - 1);
    doc_->Replace(from, TextLength() - from, {});
  }
  EndStep();
}

// --------------------------------------------------------------- caret and selection

int TEditorEx::CaretRow() const { return Buffer().RowOfOffset(caret_); }

int TEditorEx::CaretCol() const { return PositionOf(caret_).Col; }

int TEditorEx::CaretOffset() const { return caret_; }

void TEditorEx::SetCaret(int row, int col) {
  int offset = OffsetOf(std::clamp(row, 0, RowCount() - 1), col);
  SetCaretOffset(offset);
}

void TEditorEx::SetCaretOffset(int offset) {
  SetCaretInternal(offset, offset, false);
  ScrollToCaret();
}

int TEditorEx::SelStart() const { return std::min(anchor_, caret_); }

int TEditorEx::SelLength() const { return std::abs(caret_ - anchor_); }

int TEditorEx::SelAnchor() const { return anchor_; }

void TEditorEx::SetSelStart(int offset) { SetCaretOffset(offset); }

void TEditorEx::SetSelLength(int length) {
  int start = SelStart();
  SetCaretInternal(start, start + std::max(length, 0), false);
  ScrollToCaret();
}

void TEditorEx::Select(int start, int length) {
  start = std::clamp(start, 0, TextLength());
  SetCaretInternal(start, start + std::max(length, 0), false);
  ScrollToCaret();
}

void TEditorEx::SetSelection(int anchor, int caret) {
  SetCaretInternal(anchor, caret, false);
  ScrollToCaret();
}

std::string TEditorEx::SelText() const { return Buffer().Bytes(SelStart(), SelLength()); }

void TEditorEx::SetSelText(std::string_view text) {
  ReplaceSelection(TextBuffer::NormalizeLineBreaks(text), ekEdit);
}

void TEditorEx::ClearSelection() { SetCaretInternal(caret_, caret_, false); }

void TEditorEx::SelectAll() { SetSelection(0, TextLength()); }

void TEditorEx::SelectWordAtCaret() {
  TRowCol pos = PositionOf(caret_);
  std::string scratch;
  std::string_view row = Buffer().RowBytes(pos.Row, scratch);
  int size = static_cast<int>(row.size());
  if (pos.Col >= size) return;
  TCharClass wanted = CharClassAt(row, pos.Col);
  if (!IsWordClass(wanted)) return;
  int runStart = 0;
  bool inRun = false;
  for (int i = 0; i < size;) {
    bool same = CharClassAt(row, i) == wanted;
    if (same && !inRun) runStart = i;
    inRun = same;
    int next = i + CharLengthIn(row, i);
    if (next > pos.Col) {
      int end = next;
      while (end < size && CharClassAt(row, end) == wanted) end += CharLengthIn(row, end);
      int rowStart = RowStart(pos.Row);
      SetSelection(rowStart + runStart, rowStart + end);
      return;
    }
    i = next;
  }
}

void TEditorEx::SelectRows(int first, int last) {
  first = std::clamp(first, 0, RowCount() - 1);
  last = std::clamp(last, 0, RowCount() - 1);
  if (last < first) std::swap(first, last);
  int end = last < RowCount() - 1 ? RowStart(last + 1) : TextLength();
  SetSelection(RowStart(first), end);
}

// ------------------------------------------------------------------- typing and keys

void TEditorEx::TypeText(std::string_view bytes) {
  if (bytes.empty()) return;
  std::string text = TextBuffer::NormalizeLineBreaks(bytes);
  bool hasBreak = text.find('\n') != std::string::npos;
  ReplaceSelection(text, hasBreak ? ekEdit : ekTyping);
}

void TEditorEx::InsertNewLine() {
  std::string text = "\r\n";
  if (props_.AutoIndent) {
    TRowCol pos = PositionOf(SelStart());
    std::string scratch;
    text += LeadingBlanks(Buffer().RowBytes(pos.Row, scratch), pos.Col);
  }
  ReplaceSelection(text, ekEdit);
}

void TEditorEx::InsertTab() { ReplaceSelection("\t", ekTyping); }

void TEditorEx::DeleteBack() {
  if (HasSelection()) {
    ReplaceSelection({}, ekEdit);
    return;
  }
  if (caret_ == 0) return;
  TRowCol pos = PositionOf(caret_);
  if (pos.Col == 0) {
    EraseBackTo(caret_ - 2, ekDeleteBack);
    return;
  }
  std::string scratch;
  std::string_view row = Buffer().RowBytes(pos.Row, scratch);
  int from = PrevCharStart(row, pos.Col);
  if (props_.BackSpaceUnIndent && static_cast<int>(LeadingBlanks(row, pos.Col).size()) == pos.Col) {
    from = UnindentTarget(pos.Row, pos.Col);
  }
  EraseBackTo(RowStart(pos.Row) + from, ekDeleteBack);
}

// In the leading blanks of a row, Backspace goes back to the indent of the nearest row above
// that is indented less (or to the row's start): the byte column to delete from.
int TEditorEx::UnindentTarget(int row, int col) const {
  std::string scratch;
  std::string_view text = Buffer().RowBytes(row, scratch);
  int tab = props_.TabWidth;
  int current = DisplayColumnIn(text, 0, col, tab);
  int target = 0;
  std::string aboveScratch;
  for (int r = row - 1; r >= 0 && r >= row - 1000; --r) {
    std::string_view above = Buffer().RowBytes(r, aboveScratch);
    int blanks = static_cast<int>(LeadingBlanks(above, static_cast<int>(above.size())).size());
    if (blanks == static_cast<int>(above.size())) continue;  // blank rows have no indent
    int indent = DisplayColumnIn(above, 0, blanks, tab);
    if (indent < current) {
      target = indent;
      break;
    }
  }
  // The first character whose cells reach beyond the target goes, with all after it.
  int display = 0;
  for (int i = 0; i < col;) {
    int cells = CellsAt(text, i, display, tab);
    if (display + cells > target) return i;
    display += cells;
    i += CharLengthIn(text, i);
  }
  return PrevCharStart(text, col);
}

void TEditorEx::DeleteForward() {
  if (HasSelection()) {
    ReplaceSelection({}, ekEdit);
    return;
  }
  TRowCol pos = PositionOf(caret_);
  int length = 0;
  if (pos.Col < RowLength(pos.Row)) {
    std::string scratch;
    length = CharLengthIn(Buffer().RowBytes(pos.Row, scratch), pos.Col);
  } else if (pos.Row < RowCount() - 1) {
    length = 2;
  }
  if (length == 0) return;
  BeginStep(ekDeleteForward);
  doc_->Replace(caret_, length, {});
  SetCaretInternal(caret_, caret_, false);
  EndStep();
  ScrollToCaret();
}

void TEditorEx::EraseBackTo(int offset, int kind) {
  offset = std::max(offset, 0);
  BeginStep(kind);
  doc_->Replace(offset, caret_ - offset, {});
  SetCaretInternal(offset, offset, false);
  EndStep();
  ScrollToCaret();
}

void TEditorEx::ReplaceSelection(std::string_view normalizedText, int kind) {
  int start = SelStart();
  BeginStep(kind);
  doc_->Replace(start, SelLength(), normalizedText);
  int end = start + static_cast<int>(normalizedText.size());
  SetCaretInternal(end, end, false);
  EndStep();
  if (kind == ekEdit) doc_->CloseGroup();
  ScrollToCaret();
}

void TEditorEx::BeginStep(int kind) {
  doc_->BeginStep(this, kind, anchor_, caret_, props_.UndoLimit);
}

void TEditorEx::EndStep() { doc_->EndStep(anchor_, caret_); }

int TEditorEx::WordBoundary(int offset, int direction) const {
  TRowCol pos = PositionOf(offset);
  std::string scratch;
  std::string_view row = Buffer().RowBytes(pos.Row, scratch);
  int size = static_cast<int>(row.size());
  int rowStart = RowStart(pos.Row);
  if (direction < 0) {
    if (pos.Col == 0) return pos.Row > 0 ? Buffer().RowEnd(pos.Row - 1) : 0;
    int col = pos.Col;
    while (col > 0 && CharClassAt(row, PrevCharStart(row, col)) == TCharClass::Blank) {
      col = PrevCharStart(row, col);
    }
    if (col == 0) return rowStart;
    TCharClass cls = CharClassAt(row, PrevCharStart(row, col));
    while (col > 0 && CharClassAt(row, PrevCharStart(row, col)) == cls)
      col = PrevCharStart(row, col);
    return rowStart + col;
  }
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
  int desired = desiredDisplayCol_ >= 0 ? desiredDisplayCol_ : DisplayColumn(pos.Row, pos.Col);
  auto moveVertically = [&](int displayRows) {
    int row = pos.Row;
    int sub = SubRowOf(pos.Row, pos.Col);
    if (StepDisplayRows(row, sub, displayRows) == 0) {
      // Already on the first or last display row: Up goes to the start, Down to the end.
      target = displayRows < 0 ? RowStart(row) : Buffer().RowEnd(row);
      return;
    }
    TDisplayRow slice = SliceAt(row, sub);
    target = RowStart(row) + ColumnAtDisplay(slice, desired);
    vertical = true;
  };
  switch (move) {
    case TCaretMove::Left:
      if (!extendSelection && HasSelection()) {
        target = SelStart();
      } else if (pos.Col > 0) {
        std::string scratch;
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
  SetCaretInternal(extendSelection ? anchor_ : target, target, vertical);
  if (vertical) desiredDisplayCol_ = desired;
  ScrollToCaret();
}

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
      InsertNewLine();
      return true;
    case vkTab:
      if (ctrl || !props_.TabKeyInsertsTab) return false;
      InsertTab();
      return true;
    case vkBack:
      if (ctrl) return false;
      DeleteBack();
      return true;
    case vkDelete:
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
  std::string text(bytes);
  if (OnKeyPress) OnKeyPress(*this, text);
  if (text.empty()) return;
  if (text.size() == 1 && (static_cast<unsigned char>(text[0]) < 0x20 || text[0] == 0x7F)) return;
  TypeText(text);
}

void TEditorEx::DblClick() {
  if (OnDblClick) {
    OnDblClick(*this);
  } else {
    SelectWordAtCaret();
  }
}

// ------------------------------------------------------------------------- clipboard

void TEditorEx::SetClipboard(TEditorClipboard* clipboard) { clipboard_ = clipboard; }

void TEditorEx::CutToClipboard() {
  if (!HasSelection()) return;
  CopyToClipboard();
  ReplaceSelection({}, ekEdit);
}

void TEditorEx::CopyToClipboard() {
  if (!HasSelection()) return;
  (clipboard_ ? *clipboard_ : MemoryClipboard()).SetText(SelText());
}

bool TEditorEx::PasteFromClipboard() {
  std::optional<std::string> text = (clipboard_ ? *clipboard_ : MemoryClipboard()).Text();
  if (!text) {
    ShowStatus(MsgCannotPaste);
    return false;
  }
  if (text->empty()) return false;
  ReplaceSelection(TextBuffer::NormalizeLineBreaks(*text), ekEdit);
  return true;
}

// ------------------------------------------------------------------------------ undo

bool TEditorEx::CanUndo() const { return doc_->CanUndo(); }

bool TEditorEx::CanRedo() const { return doc_->CanRedo(); }

void TEditorEx::Undo() {
  if (doc_->Undo(this)) ScrollToCaret();
}

void TEditorEx::Redo() {
  if (doc_->Redo(this)) ScrollToCaret();
}

void TEditorEx::ClearUndo() { doc_->ClearUndo(); }

void TEditorEx::RestoreSelection(int anchor, int caret) { SetCaretInternal(anchor, caret, false); }

// -------------------------------------------------------------------------- modified

bool TEditorEx::Modified() const { return modified_; }

void TEditorEx::SetModified(bool modified) {
  if (modified) {
    ModifiedFlagSet(true);
    return;
  }
  doc_->MarkSaved();
  std::vector<TEditorEx*> views = doc_->Views();
  for (TEditorEx* view : views) view->ModifiedFlagSet(false);
}

void TEditorEx::ModifiedFlagSet(bool modified) {
  if (modified_ == modified) return;
  modified_ = modified;
  Notify(ecModified);
}

// -------------------------------------------------------------- numbered row marks 0-9

void TEditorEx::PutRowMark(int row, int mark) {
  if (mark < 0 || mark >= TextDocument::MarkCount || row < 0 || row >= RowCount()) return;
  doc_->Marks()[static_cast<std::size_t>(mark)] = row;
  for (TEditorEx* view : doc_->Views()) view->Notify(ecMarks);
}

void TEditorEx::DeleteRowMark(int row, int mark) {
  if (!HasRowMark(row, mark)) return;
  doc_->Marks()[static_cast<std::size_t>(mark)] = -1;
  for (TEditorEx* view : doc_->Views()) view->Notify(ecMarks);
}

bool TEditorEx::HasRowMark(int row, int mark) const { return row >= 0 && RowOfMark(mark) == row; }

int TEditorEx::RowOfMark(int mark) const {
  if (mark < 0 || mark >= TextDocument::MarkCount) return -1;
  return doc_->Marks()[static_cast<std::size_t>(mark)];
}

std::uint16_t TEditorEx::RowMarks(int row) const {
  std::uint16_t bits = 0;
  for (int mark = 0; mark < TextDocument::MarkCount; ++mark) {
    if (RowOfMark(mark) == row) bits |= static_cast<std::uint16_t>(1u << mark);
  }
  return bits;
}

// ---------------------------------------------------------------- scrolling and layout

void TEditorEx::SetMetrics(int cellWidth, int rowHeight) {
  cellWidth = std::max(cellWidth, 1);
  rowHeight = std::max(rowHeight, 1);
  if (cellWidth == cellWidth_ && rowHeight == rowHeight_) return;
  cellWidth_ = cellWidth;
  rowHeight_ = rowHeight;
  Notify(ecProps);
}

void TEditorEx::SetViewSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == viewWidth_ && height == viewHeight_) return;
  viewWidth_ = width;
  viewHeight_ = height;
  Notify(ecProps);
}

int TEditorEx::GutterWidth() const {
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
  if (row == topRow_ && topSub_ == 0) return;
  topRow_ = row;
  topSub_ = 0;
  Notify(ecScroll);
}

int TEditorEx::VisibleRowCount() const {
  return std::max(1, (viewHeight_ - TextTop()) / rowHeight_);
}

int TEditorEx::VisibleColCount() const {
  return std::max(1, (viewWidth_ - TextLeft()) / cellWidth_);
}

void TEditorEx::ScrollBy(int displayRows) {
  int row = topRow_;
  int sub = topSub_;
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
  if (pos.Row < topRow_ || (pos.Row == topRow_ && sub < topSub_)) {
    row = pos.Row;
    topSub = sub;
  } else if (!props_.WordWrap) {
    if (pos.Row >= topRow_ + visible) row = pos.Row - visible + 1;
  } else {
    int r = topRow_;
    int s = topSub_;
    int distance = 0;
    while (distance < visible && (r != pos.Row || s != sub) && StepDisplayRow(r, s, 1)) ++distance;
    if (distance >= visible || r != pos.Row || s != sub) {
      row = pos.Row;
      topSub = sub;
      StepDisplayRows(row, topSub, -(visible - 1));
    }
  }
  int left = leftCol_;
  if (props_.WordWrap) {
    left = 0;
  } else {
    int column = DisplayColumn(pos.Row, pos.Col);
    int columns = VisibleColCount();
    if (column < left) left = column;
    if (column >= left + columns) left = column - columns + 1;
  }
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
  if (!props_.WordWrap) return {0};
  std::string scratch;
  return WrapStarts(Buffer().RowBytes(row, scratch), props_.WrapWidth, props_.TabWidth);
}

TDisplayRow TEditorEx::SliceAt(int row, int sub) const {
  std::vector<int> starts = SliceStarts(row);
  sub = std::clamp(sub, 0, static_cast<int>(starts.size()) - 1);
  bool last = sub + 1 == static_cast<int>(starts.size());
  int end = last ? RowLength(row) : starts[static_cast<std::size_t>(sub + 1)];
  int start = starts[static_cast<std::size_t>(sub)];
  return {row, start, end - start, last};
}

int TEditorEx::SubRowOf(int row, int col) const {
  std::vector<int> starts = SliceStarts(row);
  auto it = std::upper_bound(starts.begin(), starts.end(), col);
  return static_cast<int>(it - starts.begin()) - 1;
}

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

int TEditorEx::DisplayRowCount(int row) const { return static_cast<int>(SliceStarts(row).size()); }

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
    if (halfCells < 2 * display + (nearest ? cells : 2 * cells)) return i;
    int next = i + CharLengthIn(row, i);
    if (next >= end && !slice.Last) return i;
    display += cells;
    i = next;
  }
  return std::min(i, end);
}

TRowCol TEditorEx::PositionAtPixel(int x, int y) const {
  int dy = y - TextTop();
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
  SetCaretInternal(extendSelection ? anchor_ : offset, offset, false);
  ScrollToCaret();
}

TPoint TEditorEx::CaretPixel() const {
  TRowCol pos = PositionOf(caret_);
  int sub = SubRowOf(pos.Row, pos.Col);
  int index = 0;
  if (!props_.WordWrap) {
    index = pos.Row - topRow_;
  } else {
    int r = topRow_;
    int s = topSub_;
    bool before = pos.Row < r || (pos.Row == r && sub < s);
    int direction = before ? -1 : 1;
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
  topSub_ = 0;
  leftCol_ = 0;
  Notify(ecProps);
  ScrollToCaret();
}

// --------------------------------------------------------------------- view properties

void TEditorEx::SetProps(const TEditorProps& props) {
  bool wrapChanged = props.WordWrap != props_.WordWrap || props.WrapWidth != props_.WrapWidth ||
                     props.TabWidth != props_.TabWidth;
  props_ = props;
  if (wrapChanged) {
    topSub_ = 0;
    leftCol_ = 0;
  }
  Notify(ecProps);
}

// ------------------------------------------------------------------------ highlighter

void TEditorEx::SetFountain(const TFountain* fountain) {
  fountain_ = fountain;
  fountainGeneration_ = fountain ? fountain->Generation() : 0;
  cache_->Reset(RowCount());
  Notify(ecFountain);
}

void TEditorEx::EnsureFountainFresh() {
  if (fountain_ && fountain_->Generation() != fountainGeneration_) {
    fountainGeneration_ = fountain_->Generation();
    cache_->Reset(RowCount());
  }
}

int TEditorEx::RowStartState(int row) {
  EnsureFountainFresh();
  return cache_->StartState(row, Buffer(), fountain_);
}

int TEditorEx::RowEndState(int row) {
  EnsureFountainFresh();
  return cache_->EndState(row, Buffer(), fountain_);
}

int TEditorEx::HighlightedRows() const { return cache_->KnownRows(); }

long long TEditorEx::HighlightWork() const { return cache_->TokenizedRows(); }

void TEditorEx::TokenizeRow(
    int row, const std::function<void(int, int, int, const TFountainColor*)>& token) {
  if (!fountain_ || row < 0 || row >= RowCount()) return;
  int state = RowStartState(row);
  TFountainParser* parser = cache_->Tokenizer(fountain_);
  std::string scratch;
  parser->BeginLine(Buffer().RowBytes(row, scratch), state);
  for (int kind = parser->NextToken(); kind != tkEnd; kind = parser->NextToken()) {
    token(parser->TokenStart(), parser->TokenLength(), kind, parser->TokenColor());
  }
}

// --------------------------------------------------------------------------- events

void TEditorEx::AddObserver(TEditorObserver* observer) {
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
    observers_.push_back(observer);
  }
}

void TEditorEx::RemoveObserver(TEditorObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void TEditorEx::ShowStatus(std::string_view message) {
  if (OnStatusMessage) OnStatusMessage(*this, message);
  std::vector<TEditorObserver*> observers = observers_;
  for (TEditorObserver* observer : observers) observer->EditorStatus(*this, message);
}

void TEditorEx::Notify(unsigned changes) {
  std::vector<TEditorObserver*> observers = observers_;
  for (TEditorObserver* observer : observers) observer->EditorChanged(*this, changes);
}

void TEditorEx::NotifyCaret() {
  if (OnCaretMove) OnCaretMove(*this);
  Notify(ecCaret);
}

// ---------------------------------------------------------------------------- internals

int TEditorEx::SnapToChar(int offset) const {
  offset = Buffer().SnapOffset(offset);
  TRowCol pos = Buffer().PositionOf(offset);
  std::string scratch;
  return RowStart(pos.Row) + CharStartOf(Buffer().RowBytes(pos.Row, scratch), pos.Col);
}

void TEditorEx::SetCaretInternal(int anchor, int caret, bool keepDesiredColumn) {
  anchor = SnapToChar(anchor);
  caret = SnapToChar(caret);
  if (!keepDesiredColumn) desiredDisplayCol_ = -1;
  if (anchor == anchor_ && caret == caret_) return;
  anchor_ = anchor;
  caret_ = caret;
  if (!doc_->InStep()) doc_->CloseGroup();
  NotifyCaret();
}

void TEditorEx::TextChanged(const TTextChange& change, bool fromThisView) {
  anchor_ = MapOffset(anchor_, change);
  caret_ = MapOffset(caret_, change);
  cache_->RowsChanged(change.Row, change.RemovedRows, change.InsertedRows);
  int rowDelta = change.InsertedRows - change.RemovedRows;
  if (!fromThisView && change.Row < topRow_) {
    // Keep showing the same text when rows change above the first visible one.
    if (change.Row + change.RemovedRows < topRow_) {
      topRow_ += rowDelta;
    } else {
      topRow_ = change.Row;
      topSub_ = 0;
    }
  }
  topRow_ = std::clamp(topRow_, 0, RowCount() - 1);
}

void TEditorEx::TextReloaded() {
  anchor_ = caret_ = 0;
  topRow_ = topSub_ = leftCol_ = 0;
  desiredDisplayCol_ = -1;
  cache_->Reset(RowCount());
}

void TEditorEx::NotifyTextChanged(bool fromThisView) {
  int anchor = SnapToChar(anchor_);
  int caret = SnapToChar(caret_);
  bool moved = anchor != anchor_ || caret != caret_;
  anchor_ = anchor;
  caret_ = caret;
  if (OnChange) OnChange(*this);
  Notify(ecText | (moved || !fromThisView ? ecCaret : 0u) | ecScroll);
}

std::string TEditorEx::CheckInvariants() const {
  std::string problem = Buffer().CheckInvariants();
  if (!problem.empty()) return problem;
  if (caret_ != SnapToChar(caret_)) return "caret off a character start: " + std::to_string(caret_);
  if (anchor_ != SnapToChar(anchor_))
    return "anchor off a character start: " + std::to_string(anchor_);
  if (cache_->RowCount() != RowCount()) {
    return "highlight cache has " + std::to_string(cache_->RowCount()) + " rows for " +
           std::to_string(RowCount());
  }
  if (topRow_ < 0 || topRow_ >= RowCount()) return "first visible row out of range";
  return {};
}

}  // namespace orv
