#pragma once

// The bytes of one Shift-JIS text, held as rows.
//
// Offsets are 0-based byte offsets in the whole text, a line break counting as its two bytes
// CR LF. The buffer keeps every line break as CR LF, so the bytes it holds are exactly the text
// that saving writes, and an offset is an index into them.
//
// Storage is a gap buffer for the bytes and a gap buffer of row starts with a lazily applied
// step (see LineStarts): offset <-> (row, column) is a binary search, and an edit costs the size
// of the edit plus the distance the gaps move, which is small while edits stay near each other.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "editor/FrozenText.h"
#include "editor/GapVector.h"
#include "editor/LineStarts.h"

namespace orv {

// A place in the text as a row and a byte column within that row (both 0-based).
struct TRowCol {
  int Row = 0;
  int Col = 0;
  friend bool operator==(const TRowCol&, const TRowCol&) = default;
};

// Where a load takes its bytes from: it puts up to `size` bytes at `out` and says how many it
// put there, 0 at the end. It may throw; the load then changes nothing.
using TByteSource = std::function<std::size_t(char* out, std::size_t size)>;

class TextBuffer {
 public:
  // The largest text the buffer holds (offsets are int).
  static constexpr int MaxLength = 1 << 30;

  TextBuffer();

  // Replaces the whole text with file bytes: CR LF, LF and a lone CR all become CR LF, and
  // the text ends before the first byte 26 (Ctrl+Z). Throws Error when the result would be
  // longer than MaxLength; the old text is then kept.
  void Load(std::string_view fileBytes);
  // The same from a source (a file being read), read straight into the buffer's own storage:
  // `sizeHint` is the number of bytes to expect (0 when unknown). Reading stops at the first
  // byte 26; line breaks are made CR LF and the row index is built in one pass over the bytes.
  void Load(std::size_t sizeHint, const TByteSource& read);

  // Every line break in `bytes` as CR LF (CR LF, LF and a lone CR are each one break).
  // Other bytes, byte 26 included, are kept.
  static std::string NormalizeLineBreaks(std::string_view bytes);

  int Length() const { return bytes_.Length(); }
  int RowCount() const { return lines_.RowCount(); }  // at least 1: an empty text is one row

  // Row geometry. Row numbers are clamped to 0..RowCount()-1.
  int RowStart(int row) const;
  int RowLength(int row) const;  // without the line break
  int RowEnd(int row) const { return RowStart(row) + RowLength(row); }

  // Offset <-> (row, column). Offsets are clamped to 0..Length(); an offset that falls
  // between the CR and the LF of a break belongs to the end of its row. Columns are clamped
  // to the row's length.
  int RowOfOffset(int offset) const;
  TRowCol PositionOf(int offset) const;
  int OffsetOf(TRowCol pos) const;

  // Moves an offset off the LF of a CR LF pair (back to the CR) and into 0..Length().
  int SnapOffset(int offset) const;

  char ByteAt(int offset) const { return bytes_[offset]; }  // offset < Length()
  std::string Bytes(int offset, int length) const;
  std::string Text() const { return Bytes(0, Length()); }
  // The whole text without copying it: at most two pieces (either side of the edit gap) that
  // joined give Text(). Valid until the next edit.
  std::array<std::string_view, 2> Pieces() const;

  // The text as it is now, for another thread to read while editing goes on (FrozenText).
  std::shared_ptr<FrozenText> Freeze() { return FrozenText::Freeze(bytes_); }

  std::string RowText(int row) const { return Bytes(RowStart(row), RowLength(row)); }
  // The row's bytes without copying when they lie on one side of the gap, otherwise copied
  // into `scratch`. Valid until the next edit (or the next use of `scratch`).
  std::string_view RowBytes(int row, std::string& scratch) const;

  // The two primitive edits. `bytes` must already be normalised (NormalizeLineBreaks);
  // offsets are snapped (SnapOffset) and lengths clamped to the text. Insert returns the
  // offset it inserted at; Erase the number of bytes it removed.
  int Insert(int offset, std::string_view bytes);
  int Erase(int offset, int length);

  // Checks the structure (line breaks are CR LF pairs, row starts follow them, lengths add
  // up). Empty when sound, otherwise what is wrong.
  std::string CheckInvariants() const;

  // Bytes of memory held (text, gap and row index), for the memory measurements.
  std::size_t MemoryUsed() const { return bytes_.MemoryUsed() + lines_.MemoryUsed(); }

 private:
  GapVector<char> bytes_;
  LineStarts lines_;
};

}  // namespace orv
