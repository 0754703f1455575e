/*
 * Lower-cases ASCII letters only where a character starts, so a Shift-JIS trail byte between 'A'
 * and 'Z' stays unchanged.
 */
#include "execution/AsciiCase.h"

#include "foundation/sjis.h"

namespace orv {

std::string AsciiLowerMb(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size();) {
    const std::size_t length = CharLengthAt(out, i);
    if (length == 1 && out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] + 32);
    i += length;
  }
  return out;
}

}  // namespace orv
