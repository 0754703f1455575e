/*
 * Implements one editor view over a TextDocument shared through a shared_ptr. The view keeps its
 * own caret, anchor, scroll position, properties and highlight cache, while the text, its undo
 * history, row marks and watchers live in the document. Every edit is wrapped in BeginStep and
 * EndStep, which hand this view's selection before and after to the document's history, with
 * doc_->Replace in between. TextChanged, NoteChangedRows, TextReloaded, NotifyTextChanged and
 * RestoreSelection are private but open to TextDocument as a friend: they move this view's offsets
 * across a change, collect the rows to repaint and tell observers. Every position set here passes
 * through SnapToChar, so the caret and anchor stay on character starts.
 */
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
  // Always returns an engaged optional, so a paste from the in-memory clipboard is never refused;
  // it holds "" until something is copied.
  std::optional<std::string> Text() override { return text_; }
  void SetText(std::string_view bytes) override { text_ = bytes; }

 private:
  std::string text_;
};

TEditorClipboard& MemoryClipboard() {
  // A function-local static: one instance, created on first use and shared by every view that has
  // no clipboard set.
  static TMemoryClipboard clipboard;
  return clipboard;
}

// Where an offset of one view lands after an edit made elsewhere: before the edit it stays,
// after it it shifts, inside the replaced bytes it keeps its place as far as the new bytes
// reach.
int MapOffset(int pos, const TTextChange& change) {
  // An offset exactly at the change stays in front of the inserted bytes.
  if (pos <= change.Offset) return pos;
  if (pos >= change.Offset + change.RemovedLength) {
    return pos + change.InsertedLength - change.RemovedLength;
  }
  // Example: a change at 10 removes 4 bytes and inserts 1. Offset 10 stays 10, offset 16 becomes
  // 13, and offset 12 (inside the removed bytes) becomes min(12, 11) = 11.
  return std::min(pos, change.Offset + change.InsertedLength);
}

// The leading blanks of a row up to col.
std::string_view LeadingBlanks(std::string_view row, int col) {
  int i = 0;
  int length = 0;
  while (i < col && IsBlankAt(row, i, &length)) i += length;
  // min clips the case where the last blank's bytes run past col.
  return row.substr(0, static_cast<std::size_t>(std::min(i, col)));
}

}  // namespace

TEditorEx::TEditorEx()
    : doc_(std::make_shared<TextDocument>()), cache_(std::make_unique<THighlightCache>()) {
  doc_->AddView(this);
  // An empty text has one row. CheckInvariants requires the cache's row count to equal RowCount.
  cache_->Reset(1);
}

// Unregisters so the document no longer reaches this view; the document itself goes with the last
// shared_ptr.
TEditorEx::~TEditorEx() { doc_->RemoveView(this); }

// ------------------------------------------------------------------ the text and its views

void TEditorEx::AttachTo(TEditorEx& other) {
  // Already on that text: the caret and scroll position are left alone.
  if (doc_ == other.doc_) return;
  doc_->RemoveView(this);
  // Reassigning doc_ drops this view's share of the old text; that text is freed when no other
  // view holds it.
  doc_ = other.doc_;
  doc_->AddView(this);
  // Resets the caret, scroll position and highlight cache to the new text's rows before observers
  // hear of it.
  TextReloaded();
  modified_ = other.modified_;
  Notify(ecText | ecCaret | ecScroll | ecModified);
}

bool TEditorEx::SharesTextWith(const TEditorEx& other) const { return doc_ == other.doc_; }

const TextBuffer& TEditorEx::Buffer() const { return doc_->Buffer(); }

std::shared_ptr<FrozenText> TEditorEx::FreezeText() { return doc_->Buffer().Freeze(); }

void TEditorEx::AddDocWatcher(TDocWatcher* watcher) { doc_->AddWatcher(watcher); }

void TEditorEx::RemoveDocWatcher(TDocWatcher* watcher) { doc_->RemoveWatcher(watcher); }

std::string TEditorEx::Text() const { return Buffer().Text(); }

int TEditorEx::TextLength() const { return Buffer().Length(); }

void TEditorEx::SetText(std::string_view bytes) {
  // The old caret offset is set again inside the step, so EndStep records it as the selection
  // after the edit; anchor equals caret, so nothing stays selected.
  int keep = caret_;
  BeginStep(ekEdit);
  doc_->Replace(0, TextLength(), TextBuffer::NormalizeLineBreaks(bytes));
  SetCaretInternal(keep, keep, false);
  EndStep();
  ScrollToCaret();
}

void TEditorEx::ReplaceEach(const std::vector<int>& offsets, int length, std::string_view text) {
  if (offsets.empty()) return;
  const std::string normalized = TextBuffer::NormalizeLineBreaks(text);
  // Example: offsets {5, 20}, length 3, text "abcde" gives growth 2. The first replace is at 5,
  // the second at 22, because the bytes before it grew by 2.
  const int growth = static_cast<int>(normalized.size()) - length;
  BeginStep(ekEdit);
  long long shift = 0;
  for (int offset : offsets) {
    doc_->Replace(static_cast<int>(offset + shift), length, normalized);
    shift += growth;
  }
  EndStep();
  // Like any ekEdit step from ReplaceSelection, the replace-all closes the document's group.
  doc_->CloseGroup();
}

void TEditorEx::LoadText(std::string_view fileBytes) { doc_->Load(fileBytes); }

void TEditorEx::LoadText(std::size_t sizeHint, const TByteSource& read) {
  doc_->Load(sizeHint, read);
}

void TEditorEx::Clear() { LoadText({}); }

// ------------------------------------------------------------------------------ rows

int TEditorEx::RowCount() const { return Buffer().RowCount(); }

std::string TEditorEx::RowText(int row) const {
  // Out-of-range rows give "" here, while RowStart and RowLength pass the row to the buffer
  // unchecked.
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
  // The caret and selection follow through TextChanged's MapOffset, with no explicit move here.
  doc_->Replace(RowStart(row), RowLength(row), TextBuffer::NormalizeLineBreaks(text));
  EndStep();
}

void TEditorEx::InsertRow(int row, std::string_view text) {
  row = std::clamp(row, 0, RowCount());
  std::string bytes = TextBuffer::NormalizeLineBreaks(text);
  TRowCol caret = PositionOf(caret_);
  BeginStep(ekEdit);
  // Before an existing row: the text and a new break at that row's start. Appending: a break after
  // the last row, then the text.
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
  // The only row: the whole text goes, leaving one empty row.
  if (RowCount() == 1) {
    doc_->Replace(0, TextLength(), {});
  } else if (row < RowCount() - 1) {
    // A row with rows below it loses its bytes and its own break, up to the next row's start.
    doc_->Replace(RowStart(row), RowStart(row + 1) - RowStart(row), {});
  } else {
    // The last row has no break of its own, so deletion starts at the end of the row before it and
    // takes that row's break. Example: "ab\r\ncd", deleting row 1, removes 4 bytes from offset 2,
    // leaving "ab".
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
  // Only the row is clamped here; SetCaretInternal snaps the offset from OffsetOf.
  int offset = OffsetOf(std::clamp(row, 0, RowCount() - 1), col);
  SetCaretOffset(offset);
}

void TEditorEx::SetCaretOffset(int offset) {
  SetCaretInternal(offset, offset, false);
  ScrollToCaret();
}

// The anchor may lie after the caret (a selection made backwards), hence min and abs.
int TEditorEx::SelStart() const { return std::min(anchor_, caret_); }

int TEditorEx::SelLength() const { return std::abs(caret_ - anchor_); }

int TEditorEx::SelAnchor() const { return anchor_; }

void TEditorEx::SetSelStart(int offset) { SetCaretOffset(offset); }

void TEditorEx::SetSelLength(int length) {
  int start = SelStart();
  // The anchor stays at the start and the caret goes to the far end, start + length; a negative
  // length selects nothing.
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

// Unlike the other setters, this does not scroll.
void TEditorEx::ClearSelection() { SetCaretInternal(caret_, caret_, false); }

void TEditorEx::SelectAll() { SetSelection(0, TextLength()); }

void TEditorEx::SelectWordAtCaret() {
  TRowCol pos = PositionOf(caret_);
  std::string scratch;
  std::string_view row = Buffer().RowBytes(pos.Row, scratch);
  int size = static_cast<int>(row.size());
  // At or past the row's end there is no character to class.
  if (pos.Col >= size) return;
  TCharClass wanted = CharClassAt(row, pos.Col);
  if (!IsWordClass(wanted)) return;
  int runStart = 0;
  bool inRun = false;
  // Shift-JIS bytes cannot be classed without knowing where characters start, so the walk runs
  // from the row's start. runStart tracks where the current run of the wanted class began.
  for (int i = 0; i < size;) {
    bool same = CharClassAt(row, i) == wanted;
    if (same && !inRun) runStart = i;
    inRun = same;
    int next = i + CharLengthIn(row, i);
    // This is the character holding the caret. The run's end is found by stepping forward while
    // the class holds. Example: row "ab cd" with the caret at column 4 selects columns 3..5.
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
  // The end is the next row's start, so the last selected row's break is included; for the text's
  // last row it is the text's end.
  int end = last < RowCount() - 1 ? RowStart(last + 1) : TextLength();
  SetSelection(RowStart(first), end);
}

// ---------------------------------------------------------------------------- typing

void TEditorEx::TypeText(std::string_view bytes) {
  if (bytes.empty()) return;
  std::string text = TextBuffer::NormalizeLineBreaks(bytes);
  bool hasBreak = text.find('\n') != std::string::npos;
  // Text with a break becomes an ekEdit step, which ReplaceSelection follows with CloseGroup. Only
  // break-free text goes in as ekTyping.
  ReplaceSelection(text, hasBreak ? ekEdit : ekTyping);
}

void TEditorEx::InsertNewLine() {
  std::string text = "\r\n";
  if (props_.AutoIndent) {
    TRowCol pos = PositionOf(SelStart());
    std::string scratch;
    // Only the blanks before the caret's column are copied, so Enter inside an indent carries just
    // the part in front of the caret.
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
  // At column 0 the two bytes before the caret are the CR LF of the row above, so the rows join.
  if (pos.Col == 0) {
    EraseBackTo(caret_ - 2, ekDeleteBack);
    return;
  }
  std::string scratch;
  std::string_view row = Buffer().RowBytes(pos.Row, scratch);
  int from = PrevCharStart(row, pos.Col);
  // Unindenting applies only when everything before the caret is blank.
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
  // Looks back at most 1000 rows; when no row above is indented less, the target stays 0.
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
    // Example: tab width 4, caret at byte 8 of an eight-space indent, row above indented 4. The
    // target is 4; the space at byte 4 is the first to reach past it, so bytes 4..8 are deleted.
    if (display + cells > target) return i;
    display += cells;
    i += CharLengthIn(text, i);
  }
  // If no character crosses the target, one character goes back.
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
    // At a row's end, Delete removes the two-byte CR LF and joins the next row; at the text's end
    // length stays 0 and nothing happens.
    length = 2;
  }
  if (length == 0) return;
  BeginStep(ekDeleteForward);
  doc_->Replace(caret_, length, {});
  // The offset is unchanged; this clears desiredDisplayCol_ and records the caret inside the step.
  SetCaretInternal(caret_, caret_, false);
  EndStep();
  ScrollToCaret();
}

void TEditorEx::EraseBackTo(int offset, int kind) {
  // Clamps so DeleteBack at the start of row 1 (caret_ - 2 == 0) or below can never erase before
  // the text.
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
  // The caret is placed inside the step so EndStep records it as the after-state that redo
  // restores.
  SetCaretInternal(end, end, false);
  EndStep();
  // Only ekEdit steps close the document's group after themselves.
  if (kind == ekEdit) doc_->CloseGroup();
  ScrollToCaret();
}

void TEditorEx::BeginStep(int kind) {
  // The history gets the origin view, the kind, the selection before the edit and this view's
  // UndoLimit; EndStep adds the selection after it.
  doc_->BeginStep(this, kind, anchor_, caret_, props_.UndoLimit);
}

void TEditorEx::EndStep() { doc_->EndStep(anchor_, caret_); }

// ------------------------------------------------------------------------- clipboard

void TEditorEx::SetClipboard(TEditorClipboard* clipboard) { clipboard_ = clipboard; }

void TEditorEx::CutToClipboard() {
  if (!HasSelection()) return;
  // Copies before deleting, since the deletion clears the selection.
  CopyToClipboard();
  ReplaceSelection({}, ekEdit);
}

void TEditorEx::CopyToClipboard() {
  if (!HasSelection()) return;
  (clipboard_ ? *clipboard_ : MemoryClipboard()).SetText(SelText());
}

bool TEditorEx::PasteFromClipboard() {
  std::optional<std::string> text = (clipboard_ ? *clipboard_ : MemoryClipboard()).Text();
  // nullopt means the clipboard holds text CP932 cannot represent: the paste is refused with a
  // status message. An empty clipboard returns false silently.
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
  // Scrolls only when the document reports a step was undone.
  if (doc_->Undo(this)) ScrollToCaret();
}

void TEditorEx::Redo() {
  if (doc_->Redo(this)) ScrollToCaret();
}

void TEditorEx::ClearUndo() { doc_->ClearUndo(); }

// Called for undo and redo to put this view's selection back; Undo and Redo do the scrolling.
void TEditorEx::RestoreSelection(int anchor, int caret) { SetCaretInternal(anchor, caret, false); }

// -------------------------------------------------------------------------- modified

bool TEditorEx::Modified() const { return modified_; }

void TEditorEx::SetModified(bool modified) {
  // Setting the flag touches this view only; the edit notification to the other views is expected
  // to set theirs.
  if (modified) {
    ModifiedFlagSet(true);
    return;
  }
  // Clearing marks the history's save point, then clears every view of the text.
  doc_->MarkSaved();
  std::vector<TEditorEx*> views = doc_->Views();
  for (TEditorEx* view : views) view->ModifiedFlagSet(false);
}

void TEditorEx::ModifiedFlagSet(bool modified) {
  // Observers hear only of a real change.
  if (modified_ == modified) return;
  modified_ = modified;
  Notify(ecModified);
}

// -------------------------------------------------------------- numbered row marks 0-9

void TEditorEx::PutRowMark(int row, int mark) {
  if (mark < 0 || mark >= TextDocument::MarkCount || row < 0 || row >= RowCount()) return;
  // Each mark holds a single row number, so assigning it also takes it off whichever row it stood
  // on.
  doc_->Marks()[static_cast<std::size_t>(mark)] = row;
  // Marks belong to the text, so every view repaints them.
  for (TEditorEx* view : doc_->Views()) view->Notify(ecMarks);
}

void TEditorEx::DeleteRowMark(int row, int mark) {
  if (!HasRowMark(row, mark)) return;
  doc_->Marks()[static_cast<std::size_t>(mark)] = -1;
  for (TEditorEx* view : doc_->Views()) view->Notify(ecMarks);
}

// row >= 0 keeps a query for row -1 from matching an unset mark, which also reads -1.
bool TEditorEx::HasRowMark(int row, int mark) const { return row >= 0 && RowOfMark(mark) == row; }

int TEditorEx::RowOfMark(int mark) const {
  if (mark < 0 || mark >= TextDocument::MarkCount) return -1;
  return doc_->Marks()[static_cast<std::size_t>(mark)];
}

std::uint16_t TEditorEx::RowMarks(int row) const {
  std::uint16_t bits = 0;
  for (int mark = 0; mark < TextDocument::MarkCount; ++mark) {
    // Bit n for mark n; the bits fit the uint16_t while MarkCount is at most 16.
    if (RowOfMark(mark) == row) bits |= static_cast<std::uint16_t>(1u << mark);
  }
  return bits;
}

// --------------------------------------------------------------------- view properties

void TEditorEx::SetProps(const TEditorProps& props) {
  // Wrap width and tab width change how rows are sliced, so the stored slice and horizontal scroll
  // no longer point at the same text and are reset.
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
  // The generation is recorded so EnsureFountainFresh can tell when this fountain changes later; a
  // null fountain records 0.
  fountainGeneration_ = fountain ? fountain->Generation() : 0;
  cache_->Reset(RowCount());
  Notify(ecFountain);
}

void TEditorEx::EnsureFountainFresh() {
  // Checked lazily on each state query: a changed generation discards every cached state before
  // use.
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
  // Getting the start state first makes the cache tokenize the rows above that are not known yet.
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
  // Duplicates are ignored, so an observer hears each change once.
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
    observers_.push_back(observer);
  }
}

void TEditorEx::RemoveObserver(TEditorObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void TEditorEx::ShowStatus(std::string_view message) {
  if (OnStatusMessage) OnStatusMessage(*this, message);
  // Iterates over a copy so an observer may add or remove observers from inside the callback.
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
  // SnapOffset is the buffer's own adjustment; CharStartOf then moves back to the first byte of a
  // two-byte character within the row.
  offset = Buffer().SnapOffset(offset);
  TRowCol pos = Buffer().PositionOf(offset);
  std::string scratch;
  return RowStart(pos.Row) + CharStartOf(Buffer().RowBytes(pos.Row, scratch), pos.Col);
}

void TEditorEx::SetCaretInternal(int anchor, int caret, bool keepDesiredColumn) {
  anchor = SnapToChar(anchor);
  caret = SnapToChar(caret);
  if (!keepDesiredColumn) desiredDisplayCol_ = -1;
  // Nothing moved: no notification, though the desired column may already have been cleared.
  if (anchor == anchor_ && caret == caret_) return;
  anchor_ = anchor;
  caret_ = caret;
  // A move outside an edit step closes the document's group. Moves inside a step, the edit's own
  // caret placement, leave it open.
  if (!doc_->InStep()) doc_->CloseGroup();
  NotifyCaret();
}

void TEditorEx::TextChanged(const TTextChange& change, bool fromThisView) {
  // Called for edits from every view of the text, so each view's selection follows text it did not
  // edit itself.
  anchor_ = MapOffset(anchor_, change);
  caret_ = MapOffset(caret_, change);
  NoteChangedRows(change);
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
  // Keeps topRow_ valid after rows were removed, as CheckInvariants requires.
  topRow_ = std::clamp(topRow_, 0, RowCount() - 1);
}

// Before the highlighter's cache hears of the change: it still knows how the row ended.
void TEditorEx::NoteChangedRows(const TTextChange& change) {
  const bool withinRow = change.InsertedRows == 0 && change.RemovedRows == 0;
  // For the first change, the row and its old end state are recorded. A change across rows, or on
  // a row never tokenized, marks everything below as changed.
  if (!changed_.Any()) {
    changed_ = {change.Row, change.Row};
    // A row never tokenized gives nothing to compare with.
    changedToEnd_ = !withinRow || !cache_->EverTokenized(change.Row);
    changedOldEnd_ = cache_->LastEndState(change.Row);
    return;
  }
  changed_.First = std::min(changed_.First, change.Row);
  changed_.Last = std::max(changed_.Last, change.Row);
  // A second changed row, or any change across rows, forces the repaint to the end, since one old
  // end state can no longer speak for the range.
  if (!withinRow || changed_.First != changed_.Last) changedToEnd_ = true;
}

TChangedRows TEditorEx::TakeChangedRows(bool statesBelow) {
  TChangedRows rows = changed_;
  if (rows.Any() &&
      (changedToEnd_ || !statesBelow || (fountain_ && RowEndState(rows.Last) != changedOldEnd_))) {
    rows.Last = TChangedRows::RowsToEnd;
  }
  changed_ = {};
  changedToEnd_ = false;
  return rows;
}

void TEditorEx::TextReloaded() {
  // A reload repaints from row 0 to the end.
  changed_ = {0, 0};
  changedToEnd_ = true;
  anchor_ = caret_ = 0;
  topRow_ = topSub_ = leftCol_ = 0;
  desiredDisplayCol_ = -1;
  cache_->Reset(RowCount());
}

void TEditorEx::NotifyTextChanged(bool fromThisView) {
  // The text may have changed under the caret, for instance leaving it inside a two-byte
  // character, so both ends are snapped again.
  int anchor = SnapToChar(anchor_);
  int caret = SnapToChar(caret_);
  bool moved = anchor != anchor_ || caret != caret_;
  anchor_ = anchor;
  caret_ = caret;
  if (OnChange) OnChange(*this);
  // ecCaret goes out when snapping moved a position, or when another view made the edit and
  // MapOffset may have shifted this view's selection.
  Notify(ecText | (moved || !fromThisView ? ecCaret : 0u) | ecScroll);
}

std::string TEditorEx::CheckInvariants() const {
  // Returns the first problem found; the buffer's own checks come first.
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
