#include "encoding/TextMarks.h"

#include <algorithm>

namespace orv {

namespace {

// Code points end at 0x10FFFF; breaks are numbered above every one of them.
constexpr std::uint32_t kBreakBase = 0x80000000u;

}  // namespace

std::uint32_t TextMarks::BreakValue(LineBreak lineBreak) {
  return kBreakBase + static_cast<std::uint32_t>(lineBreak);
}

std::optional<LineBreak> TextMarks::BreakOf(std::uint32_t value) {
  if (value < kBreakBase) return std::nullopt;
  return static_cast<LineBreak>(value - kBreakBase);
}

void TextMarks::Append(int offset, std::uint32_t value) {
  if (!marks_.empty() && offset < marks_.back().Offset + kWidth) return;
  marks_.push_back({offset, value});
}

std::size_t TextMarks::FirstFrom(int offset) const {
  return static_cast<std::size_t>(
      std::lower_bound(marks_.begin(), marks_.end(), offset,
                       [](const Mark& m, int o) { return m.Offset < o; }) -
      marks_.begin());
}

void TextMarks::Edited(int offset, int removedLength, int insertedLength) {
  if (marks_.empty()) return;
  const int end = offset + removedLength;
  // Marks ending at or before the edit stay; a mark whose bytes the edit removes, or whose
  // bytes it splits by inserting between them, goes.
  auto first = std::lower_bound(marks_.begin(), marks_.end(), offset,
                                [](const Mark& m, int o) { return m.Offset + kWidth <= o; });
  auto last = first;
  while (last != marks_.end() && last->Offset < end) ++last;
  first = marks_.erase(first, last);
  const int shift = insertedLength - removedLength;
  if (shift == 0) return;
  for (auto it = first; it != marks_.end(); ++it) it->Offset += shift;
}

void TextMarks::DropBreaks() {
  std::erase_if(marks_, [](const Mark& m) { return BreakOf(m.Value).has_value(); });
}

bool TextMarks::HasBreaks() const {
  return std::any_of(marks_.begin(), marks_.end(),
                     [](const Mark& m) { return BreakOf(m.Value).has_value(); });
}

}  // namespace orv
