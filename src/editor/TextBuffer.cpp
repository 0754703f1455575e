/*
 * Holds the text as a byte gap vector plus a row-start index and keeps every line break CR LF. A
 * load reads the source straight into a local GapVector, then counts LFs and walks CRs to build
 * row starts in one pass; only when lone LFs or CRs turn up are the bytes rewritten in place and
 * indexed again. The members are replaced only after all of that succeeds, so a throwing source or
 * an oversized text leaves the old text. Edits snap offsets off the LF of a pair, change the
 * bytes, then shift, remove or insert row starts to match.
 */
#include "editor/TextBuffer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/cp932.h"
#include "foundation/error.h"

namespace orv {

namespace {

// The message of the Error thrown whenever a text would pass MaxLength.
const std::string kTooLarge = Sjis("テキストが大きすぎて開けません。");

constexpr char kEndOfFile = 26;

// Calls plain(from, to) for each run without CR or LF and lineBreak() for each break (CR LF,
// LF or a lone CR), in order.
template <typename Plain, typename Break>
void ScanLineBreaks(const char* data, std::size_t size, Plain plain, Break lineBreak) {
  std::size_t i = 0;
  while (i < size) {
    std::size_t run = i;
    while (run < size && data[run] != '\r' && data[run] != '\n') ++run;
    if (run > i) plain(i, run);
    if (run == size) break;
    i = run + 1;
    // A CR directly followed by an LF is one break; a CR at the end or before any other byte is a
    // break of its own.
    if (data[run] == '\r' && i < size && data[i] == '\n') ++i;
    lineBreak();
  }
}

// How many bytes equal `wanted`, eight at a time.
std::size_t CountByte(const char* data, std::size_t size, unsigned char wanted) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  const std::uint64_t pattern = kOnes * wanted;
  std::size_t count = 0;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    const std::uint64_t x = word ^ pattern;  // a zero byte where the byte is wanted
    // Sets the high bit of each nonzero byte of x: the sum catches nonzero low seven bits without
    // carrying into the next byte (at most 0x7f + 0x7f), the OR catches a set high bit. E.g. byte
    // 0x00 gives 0x7f, high bit clear; 0x01 gives 0x80.
    const std::uint64_t nonZero = ((x & ~kHigh) + ~kHigh) | x;
    // Each zero byte becomes a 1 in its own lane; the multiplication adds all eight lanes into the
    // top byte, which the shift takes out (0 to 8).
    count += (((~nonZero & kHigh) >> 7) * kOnes) >> 56;
  }
  // The last size % 8 bytes, one at a time.
  for (; i < size; ++i) count += static_cast<unsigned char>(data[i]) == wanted;
  return count;
}

// Reads everything the source gives into `bytes`, up to the first byte 26.
void ReadUntilEnd(GapVector<char>& bytes, std::size_t sizeHint, const TByteSource& read) {
  constexpr std::size_t kProbe = 64 * 1024;  // room to learn that the source has ended
  constexpr auto kLimit = static_cast<std::size_t>(TextBuffer::MaxLength);
  // Clamped one above the limit, so a huge hint cannot make a request pass it.
  const std::size_t expected = std::min(sizeHint, kLimit + 1);
  for (;;) {
    const auto length = static_cast<std::size_t>(bytes.Length());
    if (length > kLimit) throw Error(kTooLarge);
    // Until the hint is reached, what remains of it; after that, a quarter of what is held, at
    // least 64 KB.
    std::size_t want = expected > length ? expected - length : std::max(kProbe, length / 4);
    // Always 64 KB of room more than wanted, but never room for more than MaxLength + 64 KB in
    // all; as length is at most the limit here, want stays at least 64 KB. E.g. hint 1000: the
    // first request is 66536; a source giving exactly 1000 is then asked for 131072, and its 0
    // ends the load.
    want = std::min(want + kProbe, kLimit + kProbe - length);
    char* out = bytes.AppendSpace(static_cast<int>(want));
    // The source's count is not taken past the space offered.
    const std::size_t got = std::min(read(out, want), want);
    // The appended space is never committed, so it stays out of the text.
    if (got == 0) return;
    if (const void* eof = std::memchr(out, kEndOfFile, got)) {
      // Only the bytes before the first 26 are kept, and the source is not read further.
      bytes.CommitAppend(static_cast<int>(static_cast<const char*>(eof) - out));
      return;
    }
    bytes.CommitAppend(static_cast<int>(got));
  }
}

// Makes every lone LF and lone CR of the text a CR LF, in place from the end backwards.
void ExpandLoneBreaks(GapVector<char>& bytes, std::size_t lone) {
  const int length = bytes.Length();
  // Checked before anything changes, so the bytes are as they were when it throws.
  if (static_cast<std::size_t>(length) + lone > static_cast<std::size_t>(TextBuffer::MaxLength)) {
    throw Error(kTooLarge);
  }
  bytes.AppendSpace(static_cast<int>(lone));
  bytes.CommitAppend(static_cast<int>(lone));
  char* data = bytes.Contiguous();
  std::size_t read = static_cast<std::size_t>(length);
  std::size_t write = read + lone;
  // Writing from the end backwards keeps write >= read, so no unread byte is overwritten. E.g.
  // "a\nb" with lone 1: write starts at 4 and the bytes become a, CR, LF, b.
  while (read > 0) {
    const char c = data[--read];
    if (c == '\n') {
      data[--write] = '\n';
      // A CR just before this LF is consumed with it, so the pair is written once.
      if (read > 0 && data[read - 1] == '\r') --read;
      data[--write] = '\r';
    } else if (c == '\r') {  // a CR before an LF went with its LF
      data[--write] = '\n';
      data[--write] = '\r';
    } else {
      data[--write] = c;
    }
  }
}

// The row starts of a text whose breaks are all CR LF, then its length.
GapVector<int> RowStartsOf(const char* data, int length, std::size_t breaks) {
  GapVector<int> starts;
  // One slot for 0, one per break, one for the final length.
  int* out = starts.AppendSpace(static_cast<int>(breaks) + 2);
  int count = 0;
  out[count++] = 0;
  const char* end = data + length;
  for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', end - p)));) {
    ++p;
    out[count++] = static_cast<int>(p - data);
  }
  out[count++] = length;
  starts.CommitAppend(count);
  return starts;
}

// Makes the breaks of freshly read bytes CR LF and gives the row starts. Files written with
// CR LF, the usual case, are only read: one count of the LFs, one walk from CR to CR.
GapVector<int> NormalizeAndIndex(GapVector<char>& bytes) {
  const char* data = bytes.Contiguous();
  const int length = bytes.Length();
  const std::size_t lfs = CountByte(data, static_cast<std::size_t>(length), '\n');
  GapVector<int> starts;
  // lfs + 2 slots cover every CR LF pair the walk below can find, plus the 0 and the final length.
  int* out = starts.AppendSpace(static_cast<int>(lfs) + 2);
  int count = 0;
  out[count++] = 0;
  std::size_t pairs = 0;
  std::size_t loneCrs = 0;
  const char* end = data + length;
  for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\r', end - p)));) {
    // p + 1 < end keeps a CR at the very end from reading past the text.
    if (p + 1 < end && p[1] == '\n') {
      p += 2;
      out[count++] = static_cast<int>(p - data);
      ++pairs;
    } else {
      ++p;
      ++loneCrs;
    }
  }
  // LFs outside a pair are lone ones. E.g. "a\r\nb\nc\r": 2 LFs, 1 pair and 1 lone CR give 2 lone
  // breaks.
  const std::size_t lone = loneCrs + (lfs - pairs);
  if (lone == 0) {
    out[count++] = length;
    starts.CommitAppend(count);
    return starts;
  }
  ExpandLoneBreaks(bytes, lone);
  // The starts built above are dropped; every LF and every lone CR is now one CR LF break, 3 in
  // the example above.
  return RowStartsOf(bytes.Contiguous(), bytes.Length(), lfs + loneCrs);
}

}  // namespace

TextBuffer::TextBuffer() = default;

std::string TextBuffer::NormalizeLineBreaks(std::string_view bytes) {
  std::string out;
  // Slack for a few lone breaks, each of which adds one byte; the string grows further when
  // needed.
  out.reserve(bytes.size() + 16);
  ScanLineBreaks(
      bytes.data(), bytes.size(),
      [&](std::size_t from, std::size_t to) { out.append(bytes.data() + from, to - from); },
      [&] { out += "\r\n"; });
  return out;
}

void TextBuffer::Load(std::string_view fileBytes) {
  std::size_t taken = 0;
  // Serves the view in pieces as large as the load asks for, then 0 once it is used up.
  Load(fileBytes.size(), [&](char* out, std::size_t size) {
    const std::size_t n = std::min(size, fileBytes.size() - taken);
    if (n > 0) std::memcpy(out, fileBytes.data() + taken, n);
    taken += n;
    return n;
  });
}

void TextBuffer::Load(std::size_t sizeHint, const TByteSource& read) {
  GapVector<char> bytes;
  ReadUntilEnd(bytes, sizeHint, read);
  GapVector<int> starts = NormalizeAndIndex(bytes);
  // Reached only after reading and indexing have both succeeded.
  bytes_ = std::move(bytes);
  lines_.Assign(std::move(starts));
}

std::array<std::string_view, 2> TextBuffer::Pieces() const {
  const std::span<const char> first = bytes_.FirstPart();
  const std::span<const char> second = bytes_.SecondPart();
  return {std::string_view(first.data(), first.size()),
          std::string_view(second.data(), second.size())};
}

int TextBuffer::RowStart(int row) const {
  return lines_.RowStart(std::clamp(row, 0, RowCount() - 1));
}

int TextBuffer::RowLength(int row) const {
  row = std::clamp(row, 0, RowCount() - 1);
  int start = lines_.RowStart(row);
  if (row == RowCount() - 1) return Length() - start;
  // Minus 2 for the CR LF ending every row but the last. E.g. "ab\r\ncd": starts 0, 4, 6 give row
  // 0 the length 4 - 2 - 0 = 2.
  return lines_.RowStart(row + 1) - 2 - start;
}

int TextBuffer::SnapOffset(int offset) const {
  offset = std::clamp(offset, 0, Length());
  // E.g. in "ab\r\n" offset 3, on the LF, becomes 2.
  if (offset > 0 && offset < Length() && bytes_[offset] == '\n' && bytes_[offset - 1] == '\r') {
    --offset;
  }
  return offset;
}

int TextBuffer::RowOfOffset(int offset) const {
  return lines_.RowOfOffset(std::clamp(offset, 0, Length()));
}

TRowCol TextBuffer::PositionOf(int offset) const {
  offset = std::clamp(offset, 0, Length());
  int row = lines_.RowOfOffset(offset);
  // An offset on the LF of a break would give RowLength + 1; the min puts it at the row's end.
  return {row, std::min(offset - lines_.RowStart(row), RowLength(row))};
}

int TextBuffer::OffsetOf(TRowCol pos) const {
  int row = std::clamp(pos.Row, 0, RowCount() - 1);
  return lines_.RowStart(row) + std::clamp(pos.Col, 0, RowLength(row));
}

std::string TextBuffer::Bytes(int offset, int length) const {
  offset = std::clamp(offset, 0, Length());
  length = std::clamp(length, 0, Length() - offset);
  std::string out(static_cast<std::size_t>(length), '\0');
  bytes_.CopyOut(offset, length, out.data());
  return out;
}

std::string_view TextBuffer::RowBytes(int row, std::string& scratch) const {
  int start = RowStart(row);
  int length = RowLength(row);
  // A pointer only when the range lies on one side of the gap.
  if (const char* p = bytes_.ContiguousAt(start, length))
    return {p, static_cast<std::size_t>(length)};
  scratch.resize(static_cast<std::size_t>(length));
  bytes_.CopyOut(start, length, scratch.data());
  return scratch;
}

int TextBuffer::Insert(int offset, std::string_view bytes) {
  // Snapping keeps an insertion from splitting a CR LF pair.
  offset = SnapOffset(offset);
  if (bytes.empty()) return offset;
  if (bytes.size() > static_cast<std::size_t>(MaxLength - Length())) throw Error(kTooLarge);
  int size = static_cast<int>(bytes.size());
  // Looked up before the bytes move, while offset still lies in the row the insertion joins.
  int row = lines_.RowOfOffset(offset);
  bytes_.Insert(offset, bytes.data(), size);
  // Existing starts after the row move by the whole insertion before any new row is added.
  lines_.ShiftAfter(row, size);
  const char* data = bytes.data();
  const char* end = data + size;
  for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', end - p)));) {
    ++p;
    // Each LF of the inserted bytes starts a new row right after it, in order. E.g. "x\r\ny"
    // inserted at offset 5 adds a row starting at 8.
    lines_.InsertRow(++row, offset + static_cast<int>(p - data));
  }
  return offset;
}

int TextBuffer::Erase(int offset, int length) {
  int start = SnapOffset(offset);
  // Both ends are snapped, so no CR LF pair is half removed.
  int end = SnapOffset(std::max(offset, 0) + std::max(length, 0));
  if (end <= start) return 0;
  // Looked up before the bytes go, while both ends still map to their rows.
  int firstRow = lines_.RowOfOffset(start);
  int lastRow = lines_.RowOfOffset(end);
  bytes_.Erase(start, end - start);
  // Rows firstRow + 1 to lastRow start inside the erased range. E.g. erasing the break of
  // "ab\r\ncd" (2 to 4) removes row 1, and the final entry 6 shifts by -2 to 4, the new length.
  lines_.RemoveRows(firstRow + 1, lastRow - firstRow);
  lines_.ShiftAfter(firstRow, start - end);
  return end - start;
}

std::string TextBuffer::CheckInvariants() const {
  int row = 0;
  if (RowStart(0) != 0) return "row 0 does not start at 0";
  // Walks every byte and reports only the first problem found.
  for (int i = 0; i < Length(); ++i) {
    char c = bytes_[i];
    if (c == '\r' && (i + 1 >= Length() || bytes_[i + 1] != '\n')) {
      return "CR without LF at " + std::to_string(i);
    }
    if (c == '\n') {
      if (i == 0 || bytes_[i - 1] != '\r') return "LF without CR at " + std::to_string(i);
      ++row;
      if (row >= RowCount()) return "more line breaks than rows at " + std::to_string(i);
      if (lines_.RowStart(row) != i + 1) {
        return "row " + std::to_string(row) + " starts at " + std::to_string(lines_.RowStart(row)) +
               ", expected " + std::to_string(i + 1);
      }
    }
  }
  if (row != RowCount() - 1) {
    return std::to_string(RowCount()) + " rows for " + std::to_string(row) + " line breaks";
  }
  // The index holds one entry past the last row: the text's length.
  if (lines_.RowStart(RowCount()) != Length()) return "the final entry is not the length";
  return {};
}

}  // namespace orv
