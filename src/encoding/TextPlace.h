#pragma once

// Where in a text an offset lies, as a message names it (1-based line and character; CR LF,
// LF and a lone CR each end a line).

#include <cstddef>
#include <string_view>

#include "encoding/EncodingMessages.h"

namespace orv {

TextPlace PlaceInUtf8(std::string_view utf8, std::size_t offset);
// `bytes` in the encoding `iconvName`: the place of `offset` in what the bytes before it read as.
TextPlace PlaceInEncoded(std::string_view bytes, std::size_t offset, const char* iconvName);
// In Shift-JIS text.
TextPlace PlaceInSjis(std::string_view sjis, std::size_t offset);

// Whether the UTF-8 at `offset` is a character cut off by the end of the text.
bool CutUtf8AtEnd(std::string_view utf8, std::size_t offset);

}  // namespace orv
