#pragma once

// UTF-8 text read as the editor's Shift-JIS, fast enough for files of many megabytes: one
// table lookup per character, ASCII eight bytes at a time. Line breaks are left as they are
// (the editor's buffer makes them CR LF).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "encoding/Twins.h"

namespace orv {

// A twin character met while reading: where it went in the Shift-JIS bytes (counted from the
// first byte ever produced) and the code point the file had.
struct RawTwin {
  std::uint64_t Offset;
  char32_t CodePoint;
};

// Why a text could not be read. Thrown by the readers; the caller turns it into a message.
struct DecodeFault {
  enum Kind {
    NotInCp932,  // a character Shift-JIS cannot hold
    Malformed,   // bytes that are not text in the encoding
    EndOfText,   // the character 26, where the editor's text would end
    Rewritten,   // the text reads, but would be written back differently
  };
  Kind Why;
  std::size_t Offset;  // in the text that was read (UTF-8 for NotInCp932 and EndOfText)
  char32_t CodePoint = 0;
};

class Utf8ToSjis {
 public:
  // `utf8` must outlive the reader. `twins` says which way of writing a twin is the usual one.
  Utf8ToSjis(std::string_view utf8, const TwinChoice& twins);

  // Converts the next characters into `out`, at most `size` (2 or more) bytes and never half
  // a character; 0 at the end. Throws DecodeFault at the first sequence that is not UTF-8, a
  // character Shift-JIS cannot hold, or the character 26.
  std::size_t Read(char* out, std::size_t size);
  // The twins the last Read met whose code point is not the usual one.
  const std::vector<RawTwin>& Twins() const { return twins_; }

 private:
  std::string_view in_;
  std::size_t at_ = 0;
  std::size_t endOfText_ = 0;  // where the first character 26 is, or the end
  std::uint64_t produced_ = 0;
  const TwinChoice& choice_;
  std::vector<RawTwin> twins_;
};

}  // namespace orv
