#include "editor/TextBuffer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/cp932.h"
#include "foundation/error.h"

namespace orv {

namespace {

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
    if (data[run] == '\r' && i < size && data[i] == '\n') ++i;
    lineBreak();
  }
}

}  // namespace

TextBuffer::TextBuffer() = default;

std::string TextBuffer::NormalizeLineBreaks(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 16);
  ScanLineBreaks(
      bytes.data(), bytes.size(),
      [&](std::size_t from, std::size_t to) { out.append(bytes.data() + from, to - from); },
      [&] { out += "\r\n"; });
  return out;
}

void TextBuffer::Load(std::string_view fileBytes) {
  // memchr must never see a null pointer, even for no bytes (an empty view may have one).
  const void* eof =
      fileBytes.empty() ? nullptr : std::memchr(fileBytes.data(), kEndOfFile, fileBytes.size());
  std::size_t size = eof ? static_cast<const char*>(eof) - fileBytes.data() : fileBytes.size();
  const char* data = fileBytes.data();

  // First pass: the exact size, so the text is allocated once.
  std::size_t length = 0;
  std::size_t breaks = 0;
  ScanLineBreaks(
      data, size, [&](std::size_t from, std::size_t to) { length += to - from; },
      [&] {
        length += 2;
        ++breaks;
      });
  if (length > static_cast<std::size_t>(MaxLength)) throw Error(kTooLarge);

  GapVector<char> bytes;
  char* out = bytes.AppendSpace(static_cast<int>(length) + 4096);
  std::vector<int> starts;
  starts.reserve(breaks + 2);
  starts.push_back(0);
  int written = 0;
  ScanLineBreaks(
      data, size,
      [&](std::size_t from, std::size_t to) {
        std::memcpy(out + written, data + from, to - from);
        written += static_cast<int>(to - from);
      },
      [&] {
        out[written++] = '\r';
        out[written++] = '\n';
        starts.push_back(written);
      });
  bytes.CommitAppend(written);
  starts.push_back(written);

  bytes_ = std::move(bytes);
  lines_.Assign(starts.data(), static_cast<int>(starts.size()) - 1);
}

int TextBuffer::RowStart(int row) const {
  return lines_.RowStart(std::clamp(row, 0, RowCount() - 1));
}

int TextBuffer::RowLength(int row) const {
  row = std::clamp(row, 0, RowCount() - 1);
  int start = lines_.RowStart(row);
  if (row == RowCount() - 1) return Length() - start;
  return lines_.RowStart(row + 1) - 2 - start;
}

int TextBuffer::SnapOffset(int offset) const {
  offset = std::clamp(offset, 0, Length());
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
  if (const char* p = bytes_.ContiguousAt(start, length))
    return {p, static_cast<std::size_t>(length)};
  scratch.resize(static_cast<std::size_t>(length));
  bytes_.CopyOut(start, length, scratch.data());
  return scratch;
}

int TextBuffer::Insert(int offset, std::string_view bytes) {
  offset = SnapOffset(offset);
  if (bytes.empty()) return offset;
  if (bytes.size() > static_cast<std::size_t>(MaxLength - Length())) throw Error(kTooLarge);
  int size = static_cast<int>(bytes.size());
  int row = lines_.RowOfOffset(offset);
  bytes_.Insert(offset, bytes.data(), size);
  lines_.ShiftAfter(row, size);
  const char* data = bytes.data();
  const char* end = data + size;
  for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', end - p)));) {
    ++p;
    lines_.InsertRow(++row, offset + static_cast<int>(p - data));
  }
  return offset;
}

int TextBuffer::Erase(int offset, int length) {
  int start = SnapOffset(offset);
  int end = SnapOffset(std::max(offset, 0) + std::max(length, 0));
  if (end <= start) return 0;
  int firstRow = lines_.RowOfOffset(start);
  int lastRow = lines_.RowOfOffset(end);
  bytes_.Erase(start, end - start);
  lines_.RemoveRows(firstRow + 1, lastRow - firstRow);
  lines_.ShiftAfter(firstRow, start - end);
  return end - start;
}

std::string TextBuffer::CheckInvariants() const {
  int row = 0;
  if (RowStart(0) != 0) return "row 0 does not start at 0";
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
  if (lines_.RowStart(RowCount()) != Length()) return "the final entry is not the length";
  return {};
}

}  // namespace orv
