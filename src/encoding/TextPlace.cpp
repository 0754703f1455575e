/*
 * Turns a byte offset into the line and character a message names, for UTF-8, for Shift-JIS, and
 * for any iconv encoding by first reading the bytes before the offset as UTF-8. One loop counts
 * the breaks and characters, and each encoding only supplies how far one character reaches.
 * CutUtf8AtEnd tells a last character cut off by the end apart from bytes that are no UTF-8.
 */
#include "encoding/TextPlace.h"

#include "encoding/Iconv.h"
#include "foundation/charClass.h"

namespace orv {

namespace {

// `next(i)` gives the offset of the character after the one at i.
template <typename Next>
TextPlace Place(std::string_view text, std::size_t offset, Next next) {
  TextPlace at;
  for (std::size_t i = 0; i < offset && i < text.size();) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      ++at.Line, at.Column = 1;
      // CR LF counts as one break. In "a\r\nb", offset 3 lies one line further, at character 1.
      i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
    } else {
      ++at.Column;
      i = next(i);
    }
  }
  return at;
}

}  // namespace

TextPlace PlaceInUtf8(std::string_view utf8, std::size_t offset) {
  return Place(utf8, offset, [&](std::size_t i) {
    // Steps over the lead byte, then over every continuation byte (10xxxxxx).
    for (++i; i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80;) ++i;
    return i;
  });
}

TextPlace PlaceInEncoded(std::string_view bytes, std::size_t offset, const char* iconvName) {
  const IconvResult before = ConvertWithIconv(iconvName, "UTF-8", bytes.substr(0, offset));
  return PlaceInUtf8(before.Text, before.Text.size());
}

TextPlace PlaceInSjis(std::string_view sjis, std::size_t offset) {
  return Place(sjis, offset, [&](std::size_t i) {
    // A lead byte that is the text's last byte counts as a one-byte character, so the walk stops
    // at the end.
    return i + (IsLeadByte(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size() ? 2 : 1);
  });
}

bool CutUtf8AtEnd(std::string_view utf8, std::size_t offset) {
  if (offset >= utf8.size()) return false;
  const auto lead = static_cast<unsigned char>(utf8[offset]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  // Length 0 covers 0x80 to 0xC1, which start no multi-byte character. The text is cut only if
  // fewer bytes remain than the lead promises: E3 81 at the end leaves 2 of 3.
  if (length == 0 || utf8.size() - offset >= length) return false;
  for (std::size_t i = offset + 1; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) return false;
  }
  // Leads above F4 start no valid character, even when the continuation bytes fit.
  return lead <= 0xF4;
}

}  // namespace orv
