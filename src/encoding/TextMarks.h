#pragma once

// What a document must remember to write its file back byte for byte where the editor's
// Shift-JIS text alone cannot say: a character that Unicode writes two ways and CP932 holds
// under one code (the file had the other way), and a line break of another style than the
// document's. Each mark sits on the two bytes of its character (a two-byte character, or the
// CR LF of a break) and moves with the text under edits; an edit that touches those bytes
// drops it, so an edited character is written the document's usual way.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "encoding/FileFormat.h"

namespace orv {

class TextMarks {
 public:
  // Every mark covers this many bytes.
  static constexpr int kWidth = 2;

  struct Mark {
    int Offset;           // 0-based byte offset in the editor's text
    std::uint32_t Value;  // a code point, or a line break (BreakValue)
    friend bool operator==(const Mark&, const Mark&) = default;
  };

  static std::uint32_t BreakValue(LineBreak lineBreak);
  // The break a value stands for; nothing for a code point.
  static std::optional<LineBreak> BreakOf(std::uint32_t value);

  // Adds a mark behind all others (reading a file adds them in order). A mark that does not
  // lie behind the last one is a programming error and is ignored.
  void Append(int offset, std::uint32_t value);
  void Clear() { marks_.clear(); }
  // Forgets the marked line breaks: every break is then written in the document's style.
  void DropBreaks();

  // The text changed: at `offset`, `removedLength` bytes were replaced by `insertedLength`.
  void Edited(int offset, int removedLength, int insertedLength);

  const std::vector<Mark>& All() const { return marks_; }
  bool Empty() const { return marks_.empty(); }
  // Whether any mark is a line break.
  bool HasBreaks() const;
  // The index of the first mark at or after `offset`.
  std::size_t FirstFrom(int offset) const;

 private:
  std::vector<Mark> marks_;
};

}  // namespace orv
