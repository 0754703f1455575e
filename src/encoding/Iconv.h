#pragma once

// Whole-text conversion between two encodings through glibc's iconv, for the encodings the
// editor reads and writes through Unicode (UTF-16, EUC-JP, ISO-2022-JP).

#include <cstddef>
#include <string>
#include <string_view>

namespace orv {

struct IconvResult {
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::string Text;
  // The offset in the input of the first sequence that could not be converted (malformed,
  // cut off by the end, or not held by the target); kNone when all of it was.
  std::size_t FailedAt = kNone;
  bool Ok() const { return FailedAt == kNone; }
};

// `from` and `to` are iconv names. A conversion iconv does not offer throws Error.
IconvResult ConvertWithIconv(const char* from, const char* to, std::string_view in);

}  // namespace orv
