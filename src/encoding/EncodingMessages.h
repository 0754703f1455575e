#pragma once

// What the user reads when a file cannot be read or written exactly (Shift-JIS text).

#include <cstddef>
#include <string>
#include <string_view>

#include "encoding/FileFormat.h"
#include "foundation/error.h"

namespace orv {

// A file the editor will not open or write in its encoding, because a byte would change.
class EncodingRefusal : public Error {
 public:
  using Error::Error;
};

// A place in a text as the user counts it: 1-based line and character.
struct TextPlace {
  std::size_t Line = 1;
  std::size_t Column = 1;
};

// "U+301C", "U+1F600".
std::string CodePointName(char32_t codePoint);

// Reading refused. `name` is the file's name as the user gave it (Shift-JIS); `encoding` the
// name of the encoding (EncodingName).
std::string NotInShiftJisMessage(std::string_view name, std::string_view encoding, TextPlace at,
                                 char32_t codePoint);
std::string ControlZMessage(std::string_view name, std::string_view encoding, TextPlace at);
std::string MalformedMessage(std::string_view name, std::string_view encoding, TextPlace at);
std::string CutAtEndMessage(std::string_view name, std::string_view encoding);
std::string RewrittenMessage(std::string_view name, std::string_view encoding, TextPlace at);

// Writing refused.
std::string CannotWriteMessage(std::string_view encoding, TextPlace at, char32_t codePoint);
std::string NotCharacterMessage(std::string_view encoding, TextPlace at);

}  // namespace orv
