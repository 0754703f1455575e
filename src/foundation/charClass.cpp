/*
 * Lowers ASCII letters and compares texts ignoring ASCII case, while stepping over Shift-JIS
 * two-byte characters so that a second byte is never folded. CompareTextAscii does the comparing,
 * and SameTextAscii puts an equal-length test in front of it.
 */
#include "foundation/charClass.h"

#include <algorithm>

namespace orv {

std::string AsciiLowerMb(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (IsLeadByte(static_cast<unsigned char>(out[i]))) {
      ++i;  // the second byte stays as it is
    } else {
      out[i] = AsciiLower(out[i]);
    }
  }
  return out;
}

int CompareTextAscii(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x == y) {
      // The second byte of a two-byte character compares as it stands.
      if (IsLeadByte(x) && i + 1 < n) {
        ++i;
        if (a[i] != b[i])
          return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
      }
      continue;
    }
    // Bytes that differ may still match once folded: "A" and "a" both become "a", so "Ab" against
    // "aB" goes on to the end and gives 0.
    const auto fx = static_cast<unsigned char>(AsciiLower(a[i]));
    const auto fy = static_cast<unsigned char>(AsciiLower(b[i]));
    if (fx != fy) return fx < fy ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // Every byte of the shorter text matched, so length decides: "ab" against "abc" gives -1.
  return a.size() < b.size() ? -1 : 1;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareTextAscii(a, b) == 0;
}

}  // namespace orv
