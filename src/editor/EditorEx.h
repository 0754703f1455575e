#pragma once

// TEditorEx: one view of a Shift-JIS text, headless. The Qt widget (gui/EditorWidget) paints
// a view and feeds it keys and mouse positions; the forms call the operations below.
//
// Units. Offsets are 0-based byte offsets in the whole text, CR LF counted as two bytes. Rows
// are 0-based. A column is a byte column within its row (offset - RowStart(row)); a display
// column counts cells on screen (one per byte, tabs expanded to the next stop). The caret
// and both ends of a selection always stand at a character start of their row, never on the
// second byte of a two-byte character and never between the CR and the LF of a break; every
// setter snaps a position there (back to the character's first byte) and clamps it to the
// text.
//
// One text, many views. Every view owns a text until AttachTo makes it show another view's
// text; an edit through any view is an edit of the one text. Each view keeps its own caret,
// selection, scroll position, properties, fountain and modified flag. An edit through any view
// sets the modified flag of every view of the text, and SetModified(false) clears them all.
// The undo history (one per text) and the numbered row marks belong to the text.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/DocWatcher.h"
#include "editor/EditorProps.h"
#include "editor/Fountain.h"
#include "editor/Keys.h"
#include "editor/TextBuffer.h"

namespace orv {

class TextDocument;
class THighlightCache;
class TEditorEx;

// The clipboard as a view sees it, in Shift-JIS. The forms install a UiClipboard
// (editor/UiClipboard.h), which goes through the Ui services; without one a view uses a
// process-wide clipboard in memory.
class TEditorClipboard {
 public:
  virtual ~TEditorClipboard() = default;
  // The clipboard's text ("" when it holds none); nothing when it holds text that CP932
  // cannot hold (a paste is then refused with a status message, never changed).
  virtual std::optional<std::string> Text() = 0;
  virtual void SetText(std::string_view bytes) = 0;
};

// What the paint overlay (OnDrawLine) may draw on a painted row.
class TLineCanvas {
 public:
  virtual ~TLineCanvas() = default;
  // Draws bytes of the row over what was painted, starting at byte column `col` of the row
  // (so at TDrawLineInfo::TextLeft + CharWidth * col without wrap), in the colour and font
  // style given; clNone means the view's text colour. Only the glyphs are drawn: the row keeps
  // its backgrounds (selection, token colours). Parts outside the painted display row are
  // clipped.
  virtual void DrawBytes(int col, std::string_view bytes, TColor color, std::uint8_t style) = 0;
};

struct TDrawLineInfo {
  int Row = 0;
  std::string_view Text;  // the whole row, without its line break
  int SegmentStart = 0;   // the byte column where this display row starts (wrap), else 0
  int SegmentLength = 0;
  int TextLeft = 0;  // x of byte column 0 of the row, scrolling included (no wrap)
  int Top = 0;       // y of the display row
  int Height = 0;
  int CharWidth = 0;
};

// A piece of a row as shown in one display row: the whole row, or with word wrap one slice.
struct TDisplayRow {
  int Row = 0;
  int Start = 0;     // byte column in the row
  int Length = 0;    // bytes
  bool Last = true;  // the row's last slice (a wrap mark follows the others)
};

// Kinds of change an observer hears about (bits).
enum TEditorChange : unsigned {
  ecText = 1,       // the text changed (through this view or another view of the text)
  ecCaret = 2,      // caret or selection moved
  ecScroll = 4,     // first visible row or column changed
  ecProps = 8,      // view properties, metrics or wrap changed
  ecFountain = 16,  // the fountain or its properties changed
  ecMarks = 32,     // numbered row marks changed
  ecModified = 64,  // the modified flag changed
};

// The rows an edit changed on screen, for a repaint of only those: `First` to `Last` (rows of
// the text as it is now); `Last` is RowsToEnd when the rows below moved or change colour.
struct TChangedRows {
  static constexpr int RowsToEnd = 0x7FFFFFFF;
  int First = -1;  // -1: nothing changed
  int Last = -1;
  bool Any() const { return First >= 0; }
};

// The widget listens through this; forms use the On... events below.
class TEditorObserver {
 public:
  virtual ~TEditorObserver() = default;
  virtual void EditorChanged(TEditorEx& editor, unsigned changes) = 0;  // TEditorChange bits
  virtual void EditorStatus(TEditorEx& /*editor*/, std::string_view /*message*/) {}
};

// Caret movements of the keyboard.
enum class TCaretMove {
  Left,   // at a row's start: to the end of the row before
  Right,  // at a row's end: to the start of the next row (NextLine)
  Up,     // by display rows, keeping the display column
  Down,
  RowStart,  // Home
  RowEnd,    // End
  PageUp,    // by VisibleRowCount display rows; the view scrolls with the caret
  PageDown,
  TextStart,  // Ctrl+Home
  TextEnd,    // Ctrl+End
  WordLeft,   // Ctrl+Left: to the start of the word (character class run) before the caret
  WordRight,  // Ctrl+Right: past the run at the caret and the blanks after it
};

struct TPoint {
  int X = 0;
  int Y = 0;
};

class TEditorEx {
 public:
  // Status messages (Shift-JIS) for a character CP932 cannot hold.
  static const std::string MsgCannotType;   // typed or composed by the input method
  static const std::string MsgCannotPaste;  // on the clipboard

  TEditorEx();
  ~TEditorEx();
  TEditorEx(const TEditorEx&) = delete;
  TEditorEx& operator=(const TEditorEx&) = delete;

  // ---------------------------------------------------------------- the text and its views

  // Makes this view show `other`'s text (the split view attaching to the main editor). The
  // text this view showed is dropped when no other view shows it. The caret goes to the
  // start, the scroll position to the top; the modified flag is taken from `other`.
  void AttachTo(TEditorEx& other);
  bool SharesTextWith(const TEditorEx& other) const;

  const TextBuffer& Buffer() const;
  // A frozen view of the text as it is now, for another thread to read (TextBuffer::Freeze).
  std::shared_ptr<FrozenText> FreezeText();
  // Watchers of the text this view shows (shared with the views attached to it); not owned.
  // A watcher stays with that text when this view is attached to another one.
  void AddDocWatcher(TDocWatcher* watcher);
  void RemoveDocWatcher(TDocWatcher* watcher);

  // The whole text: rows joined by CR LF, exactly what saving writes.
  std::string Text() const;
  int TextLength() const;
  // Replaces the whole text as one undoable edit (line breaks normalised to CR LF); the caret
  // keeps its offset as far as the new text allows, the selection is cleared.
  void SetText(std::string_view bytes);
  // Replaces `length` bytes at each of the offsets (ascending and not overlapping, in the text
  // as it is before the call) by `text`, as one undoable step: a replace-all that touches only
  // the replaced bytes. The caret and the selection move with the text around them.
  void ReplaceEach(const std::vector<int>& offsets, int length, std::string_view text);
  // Loading a file: replaces the text with file bytes (CR LF, LF or CR breaks; the text ends
  // before the first byte 26), clears the undo history and the row marks, and puts every
  // view's caret and scroll position at the top. Counts as an edit (flags set): the caller
  // clears the flag after a load. Throws Error for a text beyond TextBuffer::MaxLength.
  void LoadText(std::string_view fileBytes);
  // The same from a source (a file being read) straight into the text's storage, the file's
  // bytes never held twice; `sizeHint` is the number of bytes to expect (0 when unknown). A
  // source that throws leaves the text as it was.
  void LoadText(std::size_t sizeHint, const TByteSource& read);
  // New: an empty text, as LoadText("").
  void Clear();

  // ------------------------------------------------------------------------------ rows

  int RowCount() const;                // at least 1
  std::string RowText(int row) const;  // without the line break; "" for a row out of range
  int RowStart(int row) const;
  int RowLength(int row) const;
  TRowCol PositionOf(int offset) const;
  int OffsetOf(int row, int col) const;

  // Replaces the bytes of `row` (its line break stays). Line breaks inside `text` make new
  // rows. One undoable step.
  void SetRowText(int row, std::string_view text);
  // Inserts `text` as a new row before `row` (0..RowCount()); row == RowCount() appends it
  // after the last row. Marks on `row` and below move down with their rows.
  void InsertRow(int row, std::string_view text);
  // Removes a row and its line break (for the last row, the break before it).
  void DeleteRow(int row);

  // --------------------------------------------------------------- caret and selection

  int CaretRow() const;
  int CaretCol() const;
  int CaretOffset() const;  // where the caret stands (with a selection, at one of its ends)
  // Moves the caret (clears the selection) and scrolls it into view.
  void SetCaret(int row, int col);
  void SetCaretOffset(int offset);

  // The selection as the forms use it: SelStart is the caret offset without a selection and
  // the selection's start with one.
  int SelStart() const;
  int SelLength() const;
  void SetSelStart(int offset);   // = SetCaretOffset: moves the caret, no selection
  void SetSelLength(int length);  // selects from SelStart; the caret goes to the far end
  void Select(int start, int length);
  // A selection from `anchor` to `caret` (either order); the caret stands at `caret`.
  void SetSelection(int anchor, int caret);
  int SelAnchor() const;
  bool HasSelection() const { return SelLength() > 0; }
  std::string SelText() const;
  // Replaces the selection (or inserts at the caret) as one undoable step; the caret ends
  // after the new text, nothing selected.
  void SetSelText(std::string_view text);
  void ClearSelection();  // cancels the selection; the caret stays where it is
  void SelectAll();
  // Selects the run of characters of one class that contains the character at the caret:
  // ASCII letters, digits and "_"; kanji; hiragana; katakana with "ー"; full-width letters
  // and digits; half-width katakana. On a blank, a symbol, a line end or the end of the
  // text nothing is selected and the caret stays.
  void SelectWordAtCaret();
  // Selects rows first..last whole, their line breaks included (row selection in the margin).
  void SelectRows(int first, int last);

  // ------------------------------------------------------------------- typing and keys

  // Typed text (one character or an input-method commit) at the caret, replacing the
  // selection; successive typed characters form one undo step.
  void TypeText(std::string_view bytes);
  void InsertNewLine();  // Enter: a line break, then the row's leading blanks (AutoIndent)
  void InsertTab();      // Tab: a tab character
  void DeleteBack();     // Backspace (with BackSpaceUnIndent in leading blanks)
  void DeleteForward();  // Delete
  void MoveCaret(TCaretMove move, bool extendSelection);

  // The widget's key path: OnKeyDown first (it may set the key to 0 to swallow it), then the
  // editor's own action for the key. Enter (without Ctrl) goes on as the typed character
  // "\r" through KeyPress. Returns whether the key did something.
  bool KeyDown(int key, TShiftState shift);
  void KeyUp(int key, TShiftState shift);  // OnKeyUp
  // A typed character (Shift-JIS bytes): OnKeyPress first (it may clear the text to swallow
  // it), then TypeText. "\r" is Enter: InsertNewLine. Other control characters (below 0x20
  // and 0x7F) are not typed.
  void KeyPress(std::string_view bytes);
  // A double click after the widget moved the caret: OnDblClick when assigned, otherwise
  // SelectWordAtCaret.
  void DblClick();

  // ------------------------------------------------------------------------- clipboard

  void SetClipboard(TEditorClipboard* clipboard);  // not owned; nullptr: the in-memory one
  void CutToClipboard();                           // nothing without a selection
  void CopyToClipboard();                          // nothing without a selection
  bool PasteFromClipboard();  // false when refused (MsgCannotPaste) or the clipboard is empty

  // ------------------------------------------------------------------------------ undo

  bool CanUndo() const;
  bool CanRedo() const;
  // Undo and redo act on the text's one history (at most Props().UndoLimit steps) and put
  // this view's caret and selection back as they were around the step.
  void Undo();
  void Redo();
  void ClearUndo();

  // -------------------------------------------------------------------------- modified

  bool Modified() const;
  // true: sets this view's flag. false: clears the flag of every view of the text, and the
  // history remembers this state as saved (undoing back to it clears the flags again).
  void SetModified(bool modified);

  // -------------------------------------------------------------- numbered row marks 0-9

  // A mark stands on at most one row; it travels with its row when rows are inserted or
  // deleted above it, and moves to the joined row when its row is deleted.
  void PutRowMark(int row, int mark);     // takes the mark off any other row first
  void DeleteRowMark(int row, int mark);  // nothing when the mark is not on that row
  bool HasRowMark(int row, int mark) const;
  int RowOfMark(int mark) const;          // -1 when the mark is on no row
  std::uint16_t RowMarks(int row) const;  // bit n: mark n

  // ---------------------------------------------------------------- scrolling and layout

  // The widget tells the view its cell size and client size; the view derives the gutter,
  // the ruler and how many display rows and columns fit.
  void SetMetrics(int cellWidth, int rowHeight);
  void SetViewSize(int width, int height);
  int CharWidth() const { return cellWidth_; }
  int RowHeight() const { return rowHeight_; }
  int GutterWidth() const;  // line numbers and marks, 0 when both are off
  int RulerHeight() const;  // 0 without a ruler
  int TextLeft() const;     // x of display column LeftCol()
  int TextTop() const;      // y of the first visible display row

  int TopRow() const { return topRow_; }     // the row of the first visible display row
  int TopSubRow() const { return topSub_; }  // which slice of it (word wrap)
  void SetTopRow(int row);                   // clamped; the caret does not move
  int VisibleRowCount() const;               // display rows that fit (at least 1)
  int VisibleColCount() const;
  void ScrollBy(int displayRows);  // positive: down; the caret does not move
  void ScrollToCaret();            // the least scrolling that shows the caret
  int LeftCol() const { return leftCol_; }
  void SetLeftCol(int displayCol);

  // The display rows to paint from the first visible one (at most `count`).
  std::vector<TDisplayRow> VisibleDisplayRows(int count) const;
  int DisplayRowCount(int row) const;                // slices of a row: 1 without word wrap
  TDisplayRow DisplayRowOf(int row, int col) const;  // the slice that holds the column
  int DisplayColumn(int row, int col) const;         // tabs expanded, from the slice's start
  // The byte column of the character under a display column of a slice (clamped to it).
  int ColumnAtDisplay(const TDisplayRow& slice, int displayCol) const;

  // The row and column under a pixel position of the widget (clamped to the text), and the
  // top-left pixel of the caret's cell.
  TRowCol PositionAtPixel(int x, int y) const;
  void SetCaretAtPixel(int x, int y, bool extendSelection);
  TPoint CaretPixel() const;

  bool WordWrap() const { return props_.WordWrap; }
  void SetWordWrap(bool wrap);

  // --------------------------------------------------------------------- view properties

  const TEditorProps& Props() const { return props_; }
  void SetProps(const TEditorProps& props);

  // ------------------------------------------------------------------------ highlighter

  // The fountain is not owned and must outlive its use here (or be replaced by nullptr).
  void SetFountain(const TFountain* fountain);
  const TFountain* Fountain() const { return fountain_; }
  // The carried state at the start / end of a row. Rows are tokenized lazily: asking for row
  // r computes the rows up to r that are not yet known, no further.
  int RowStartState(int row);
  int RowEndState(int row);
  // How many rows from the top have a known end state, and how many rows were tokenized for
  // the cache so far (for tests of the laziness).
  int HighlightedRows() const;
  long long HighlightWork() const;
  // Tokenizes a row with its carried state; `token` gets start, length, kind and colour (the
  // colour is nullptr for the editor's plain colours). Bytes between tokens have no token.
  void TokenizeRow(int row, const std::function<void(int start, int length, int kind,
                                                     const TFountainColor* color)>& token);
  // The rows changed by the edits since the last call (including a load), and whether rows
  // below them need painting too: they do when rows were inserted or removed, or when the
  // last changed row now ends in another highlighter state. `statesBelow` false spares that
  // state (the caller repaints everything anyway) and counts the rows below as changed.
  TChangedRows TakeChangedRows(bool statesBelow = true);

  // --------------------------------------------------------------------------- events

  // Assigned by the forms (SyncSubEditor copies them from the main editor to the split view).
  std::function<void(TEditorEx&)> OnChange;     // after every edit of the text, in every view
  std::function<void(TEditorEx&)> OnCaretMove;  // caret or selection of this view moved
  std::function<void(TEditorEx&, std::string_view)> OnStatusMessage;
  std::function<void(TEditorEx&, int& key, TShiftState)> OnKeyDown;
  std::function<void(TEditorEx&, int& key, TShiftState)> OnKeyUp;
  std::function<void(TEditorEx&, std::string& bytes)> OnKeyPress;
  std::function<void(TEditorEx&)> OnDblClick;
  // A drag from another control (named by its object name) over this view / dropped on it;
  // (x, y) in the widget's pixels. OnDragOver sets accept.
  std::function<void(TEditorEx&, int x, int y, std::string_view source, bool& accept)> OnDragOver;
  std::function<void(TEditorEx&, int x, int y, std::string_view source)> OnDragDrop;
  // After a display row has been painted (not while MouseSelecting()).
  std::function<void(TEditorEx&, const TDrawLineInfo&, TLineCanvas&)> OnDrawLine;

  void AddObserver(TEditorObserver* observer);
  void RemoveObserver(TEditorObserver* observer);
  // Sends a status message to OnStatusMessage and the observers.
  void ShowStatus(std::string_view message);

  // The first step of making a selection with the mouse (button held, set by the widget).
  bool MouseSelecting() const { return mouseSelecting_; }
  void SetMouseSelecting(bool selecting) { mouseSelecting_ = selecting; }

  // For tests: the structure is sound (buffer, caret, caches). Empty when sound.
  std::string CheckInvariants() const;

 private:
  friend class TextDocument;

  // Edits through the text's history; origin is this view.
  void ReplaceSelection(std::string_view normalizedText, int kind);
  void EraseBackTo(int offset, int kind);
  void BeginStep(int kind);
  void EndStep();
  void EnsureFountainFresh();
  std::vector<int> SliceStarts(int row) const;
  TDisplayRow SliceAt(int row, int sub) const;
  int SubRowOf(int row, int col) const;
  bool StepDisplayRow(int& row, int& sub, int direction) const;
  int StepDisplayRows(int& row, int& sub, int count) const;
  int ColumnAtHalfCells(const TDisplayRow& slice, int halfCells, bool nearest) const;
  int UnindentTarget(int row, int col) const;
  int WordBoundary(int offset, int direction) const;
  void TextChanged(const TTextChange& change, bool fromThisView);
  void NoteChangedRows(const TTextChange& change);
  void TextReloaded();
  void NotifyTextChanged(bool fromThisView);
  void RestoreSelection(int anchor, int caret);
  void SetCaretInternal(int anchor, int caret, bool keepDesiredColumn);
  int SnapToChar(int offset) const;
  void Notify(unsigned changes);
  void NotifyCaret();
  void ModifiedFlagSet(bool modified);

  std::shared_ptr<TextDocument> doc_;
  std::unique_ptr<THighlightCache> cache_;
  TEditorProps props_;
  const TFountain* fountain_ = nullptr;
  std::uint64_t fountainGeneration_ = 0;
  TEditorClipboard* clipboard_ = nullptr;
  std::vector<TEditorObserver*> observers_;

  int anchor_ = 0;
  int caret_ = 0;
  int desiredDisplayCol_ = -1;  // kept across Up/Down
  bool modified_ = false;
  bool mouseSelecting_ = false;

  // The rows changed since TakeChangedRows, and the end state the one changed row had.
  TChangedRows changed_;
  bool changedToEnd_ = false;
  int changedOldEnd_ = -1;

  int topRow_ = 0;
  int topSub_ = 0;
  int leftCol_ = 0;
  int cellWidth_ = 9;
  int rowHeight_ = 19;
  int viewWidth_ = 640;
  int viewHeight_ = 480;
};

}  // namespace orv
