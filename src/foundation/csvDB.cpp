#include "foundation/csvDB.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "foundation/charClass.h"
#include "foundation/files.h"
#include "foundation/sjis.h"

namespace orv {

namespace {

const std::string kEmpty;

// Calls lineFn for every line of a text whose lines end in CR, LF or CR LF; a last line
// without a break counts, a final break adds no empty line.
template <typename LineFn>
void ForEachLine(std::string_view text, LineFn lineFn) {
  std::size_t start = 0;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char b = text[i];
    if (b != '\r' && b != '\n') continue;
    lineFn(text.substr(start, i - start));
    if (b == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) lineFn(text.substr(start));
}

bool EveryLineEndsInCrLf(std::string_view text) {
  if (text.empty()) return true;
  if (text.size() < 2 || text.substr(text.size() - 2) != "\r\n") return false;
  // Every CR must be followed by an LF, and there must be no other LF.
  std::size_t pairs = 0;
  const char* end = text.data() + text.size();
  for (const char* p = text.data();
       (p = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p))));
       p += 2) {
    if (p + 1 == end || p[1] != '\n') return false;
    ++pairs;
  }
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) == pairs;
}

// The file as lines joined again with CR LF behind every line.
std::string JoinLinesWithCrLf(std::string text) {
  if (EveryLineEndsInCrLf(text)) return text;
  std::string joined;
  joined.reserve(text.size() + 2);
  ForEachLine(text, [&joined](std::string_view line) {
    joined.append(line);
    joined.append("\r\n");
  });
  return joined;
}

std::string_view TrimControls(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= 0x20) ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= 0x20) --last;
  return text.substr(first, last - first);
}

// What a byte means to the field reader.
enum ByteKind : unsigned char { kPlain, kLead, kBreak, kComma, kQuote };

constexpr std::array<unsigned char, 256> MakeByteKinds() {
  std::array<unsigned char, 256> kinds{};
  for (int b = 0; b < 256; ++b)
    kinds[b] = IsLeadByte(static_cast<unsigned char>(b)) ? kLead : kPlain;
  kinds['\r'] = kBreak;
  kinds['\n'] = kBreak;
  kinds[','] = kComma;
  kinds['"'] = kQuote;
  return kinds;
}
constexpr std::array<unsigned char, 256> kByteKinds = MakeByteKinds();

unsigned char KindAt(std::string_view text, std::size_t i) {
  return kByteKinds[static_cast<unsigned char>(text[i])];
}

bool IsRowEnd(std::string_view text, std::size_t cursor) {
  return cursor < text.size() && KindAt(text, cursor) == kBreak;
}

// Reads one field (untrimmed) and consumes the comma behind it; a CR or LF is left for the
// row reader. The result points into text, or into buffer when quotes had to be undoubled.
std::string_view ReadField(std::string_view text, std::size_t& cursor, std::string& buffer) {
  const std::size_t n = text.size();
  if (cursor >= n) return {};
  while (cursor < n && text[cursor] == ' ') ++cursor;
  const bool quoted = cursor < n && text[cursor] == '"';
  if (quoted) ++cursor;

  bool buffered = false;
  std::size_t run = cursor;  // start of the bytes not yet taken into the field
  std::size_t runEnd = n;
  while (cursor < n) {
    const unsigned char kind = KindAt(text, cursor);
    if (kind == kPlain) {
      ++cursor;
    } else if (kind == kLead) {
      cursor += cursor + 1 < n ? 2 : 1;
    } else if (kind != kQuote) {  // comma or line break
      if (!quoted) break;
      ++cursor;
    } else if (cursor + 1 < n && text[cursor + 1] == '"') {
      if (!buffered) buffer.clear();
      buffered = true;
      buffer.append(text.substr(run, cursor + 1 - run));  // one of the two quotes
      cursor += 2;
      run = cursor;
    } else {
      std::size_t behind = cursor + 1;
      while (behind < n && text[behind] == ' ') ++behind;
      if (behind == n || KindAt(text, behind) == kBreak || KindAt(text, behind) == kComma) {
        runEnd = cursor;
        cursor = behind;
        break;
      }
      ++cursor;  // an ordinary quote inside the text
    }
  }
  runEnd = std::min(runEnd, cursor);
  if (cursor < n && text[cursor] == ',') ++cursor;
  if (!buffered) return text.substr(run, runEnd - run);
  buffer.append(text.substr(run, runEnd - run));
  return buffer;
}

std::unique_ptr<TCsvCells> ReadRow(std::string_view text, std::size_t& cursor, std::string& buffer,
                                   int expectedCells) {
  auto row = std::make_unique<TCsvCells>();
  row->Reserve(expectedCells);
  while (cursor < text.size()) {
    row->Add(TrimControls(ReadField(text, cursor, buffer)));
    if (IsRowEnd(text, cursor)) break;
  }
  return row;
}

bool CellNeedsQuotes(std::string_view cell, bool firstInRow) {
  return cell.find_first_of("\",\r\n") != std::string_view::npos || (firstInRow && cell == "ID");
}

// The sorts work on the column texts copied side by side, not on the rows: comparing them
// then stays within a few megabytes instead of chasing every row on the heap.
struct SortKey {
  std::uint64_t prefix;  // the first eight bytes, big-endian, zero-padded
  std::string_view text;
  std::uint32_t row;
  bool present;
};

std::uint64_t PrefixOf(std::string_view text) {
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    prefix = (prefix << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
  }
  return prefix;
}

// Byte order of the texts; differing prefixes decide without touching the texts.
bool Less(const SortKey& a, const SortKey& b) {
  return a.prefix != b.prefix ? a.prefix < b.prefix : a.text < b.text;
}

struct SortKeys {
  SortKeys(const std::vector<std::unique_ptr<TCsvCells>>& rows, int from, int col) : first(from) {
    std::size_t bytes = 0;
    for (std::size_t r = static_cast<std::size_t>(from); r < rows.size(); ++r) {
      if (rows[r]) bytes += rows[r]->GetCell(col).size();
    }
    arena.reserve(bytes);
    items.reserve(rows.size() - static_cast<std::size_t>(from));
    for (std::size_t r = static_cast<std::size_t>(from); r < rows.size(); ++r) {
      const std::string& text = rows[r] ? rows[r]->GetCell(col) : kEmpty;
      items.push_back({PrefixOf(text), std::string_view(arena.data() + arena.size(), text.size()),
                       static_cast<std::uint32_t>(r), rows[r] != nullptr});
      arena.append(text);
    }
  }

  // Puts the rows in the order of the sorted items.
  void Reorder(std::vector<std::unique_ptr<TCsvCells>>& rows) const {
    std::vector<std::unique_ptr<TCsvCells>> sorted(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) sorted[i] = std::move(rows[items[i].row]);
    std::move(sorted.begin(), sorted.end(), rows.begin() + first);
  }

  int first;
  std::string arena;
  std::vector<SortKey> items;
};

// A short range is sorted by selection: the first smallest item is exchanged to the front.
void SelectionSortRange(std::vector<SortKey>& items, int lo, int hi) {
  for (int p = lo; p < hi; ++p) {
    int smallest = p;
    for (int r = p + 1; r <= hi; ++r) {
      if (items[static_cast<std::size_t>(r)].text <
          items[static_cast<std::size_t>(smallest)].text) {
        smallest = r;
      }
    }
    std::swap(items[static_cast<std::size_t>(p)], items[static_cast<std::size_t>(smallest)]);
  }
}

void MergeSortRange(std::vector<SortKey>& items, int lo, int hi, std::vector<SortKey>& scratch) {
  if (hi - lo < 20) {
    SelectionSortRange(items, lo, hi);
    return;
  }
  const int mid = lo / 2 + hi / 2;
  MergeSortRange(items, lo, mid, scratch);
  MergeSortRange(items, mid + 1, hi, scratch);

  auto left = items.begin() + lo;
  const auto leftEnd = items.begin() + mid + 1;
  auto right = leftEnd;
  const auto rightEnd = items.begin() + hi + 1;
  auto out = scratch.begin() + lo;
  while (left != leftEnd && right != rightEnd) {
    // The right item goes first only when strictly smaller, so equal texts keep their order.
    *out++ = Less(*right, *left) ? *right++ : *left++;
  }
  out = std::copy(left, leftEnd, out);
  std::copy(right, rightEnd, out);
  std::copy(scratch.begin() + lo, scratch.begin() + hi + 1, items.begin() + lo);
}

}  // namespace

void TCsvCells::Add(std::string_view text) { cells_.emplace_back(text); }

const std::string& TCsvCells::GetCell(int index) const {
  if (index < 0 || index >= CellCount()) return kEmpty;
  return cells_[static_cast<std::size_t>(index)];
}

void TCsvCells::SetCell(int index, std::string_view text) {
  if (index < 0) return;
  const auto slot = static_cast<std::size_t>(index);
  if (slot >= cells_.size()) cells_.resize(slot + 1);
  cells_[slot].assign(text);
}

bool TCsvCells::IsEmpty() const {
  return std::all_of(cells_.begin(), cells_.end(), [](const std::string& c) { return c.empty(); });
}

std::string TCsvCells::GetLine() const {
  std::string line;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (i > 0) line += ',';
    const std::string& cell = cells_[i];
    if (!CellNeedsQuotes(cell, i == 0)) {
      line += cell;
      continue;
    }
    line += '"';
    for (char c : cell) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line;
}

int TCsvDbBase::ColCount() const {
  int count = 0;
  for (const auto& row : rows_) {
    if (row) count = std::max(count, row->CellCount());
  }
  return count;
}

TCsvCells* TCsvDbBase::GetRow(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return rows_[static_cast<std::size_t>(index)].get();
}

void TCsvDbBase::DeleteRow(int index) {
  if (index < 0 || index >= Count()) return;
  rows_.erase(rows_.begin() + index);
}

void TCsvDbBase::MoveRow(int from, int to) {
  if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to) return;
  auto first = rows_.begin();
  if (from < to) {
    std::rotate(first + from, first + from + 1, first + to + 1);
  } else {
    std::rotate(first + to, first + from, first + from + 1);
  }
}

void TCsvDbBase::SetCell(int col, int row, std::string_view text) {
  if (row < 0) return;
  const auto slot = static_cast<std::size_t>(row);
  if (slot >= rows_.size()) rows_.resize(slot + 1);
  if (!rows_[slot]) rows_[slot] = std::make_unique<TCsvCells>();
  rows_[slot]->SetCell(col, text);
}

const std::string& TCsvDbBase::ColumnText(int row, int col) const {
  const TCsvCells* cells = GetRow(row);
  return cells != nullptr ? cells->GetCell(col) : kEmpty;
}

void TCsvDbBase::AppendRows(std::string_view text, bool oneBreakPerRow) {
  std::string buffer;
  std::size_t cursor = 0;
  const std::size_t n = text.size();
  int expectedCells = 0;
  while (cursor < n) {
    rows_.push_back(ReadRow(text, cursor, buffer, expectedCells));
    expectedCells = rows_.back()->CellCount();
    if (oneBreakPerRow) {
      if (cursor < n && (text[cursor] == ',' || text[cursor] == '\r')) ++cursor;
      if (cursor < n && text[cursor] == '\n') ++cursor;
    } else if (cursor < n && text[cursor] == ',') {
      ++cursor;
    } else {
      while (IsRowEnd(text, cursor)) ++cursor;
    }
  }
}

void TCsvDbBase::ReadFile(std::string_view path, bool clear) {
  const std::string text = JoinLinesWithCrLf(ReadFileBytes(path));
  if (clear) Clear();
  AppendRows(text, false);
}

void TCsvDbBase::SetText(std::string_view text) {
  Clear();
  AppendRows(text, true);
}

std::string TCsvDbBase::GetText() const {
  std::string text;
  for (const auto& row : rows_) {
    if (row) text += row->GetLine();
    text += "\r\n";
  }
  return text;
}

void TCsvDbBase::LoadFromTabFile(std::string_view path) {
  const std::string bytes = ReadFileBytes(path);
  Clear();
  int row = 0;
  ForEachLine(bytes, [this, &row](std::string_view line) {
    const std::vector<std::string> items = SplitByChar('\t', line);
    for (std::size_t col = 0; col < items.size(); ++col) {
      SetCell(static_cast<int>(col), row, items[col]);
    }
    ++row;
  });
}

void TCsvDbBase::TrimEmptyTail() {
  while (!rows_.empty() && (!rows_.back() || rows_.back()->IsEmpty())) rows_.pop_back();
}

void TCsvDbBase::MergeSortByColumn(int col) {
  TrimEmptyTail();
  const int lo = Header ? 1 : 0;
  const int hi = Count() - 1;
  if (hi <= lo) return;
  // The halves are split at row numbers of the whole table, header included.
  SortKeys keys(rows_, 0, col);
  std::vector<SortKey> scratch(keys.items.size());
  MergeSortRange(keys.items, lo, hi, scratch);
  keys.Reorder(rows_);
}

void TCsvDbBase::QuickSortByColumn(int col) {
  std::unique_ptr<TCsvCells> header;
  const bool keepHeader = Header && !rows_.empty();
  if (keepHeader) {
    header = std::move(rows_.front());
    rows_.erase(rows_.begin());
    TrimEmptyTail();
  }
  SortKeys keys(rows_, 0, col);
  std::sort(keys.items.begin(), keys.items.end(), [](const SortKey& a, const SortKey& b) {
    if (!a.present || !b.present) return !a.present && b.present;  // absent rows first
    return Less(a, b);
  });
  keys.Reorder(rows_);
  if (keepHeader) rows_.insert(rows_.begin(), std::move(header));
}

}  // namespace orv
