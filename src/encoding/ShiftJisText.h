#pragma once

// A file's text as the editor's Shift-JIS (CR LF breaks, ending before byte 26), whatever its
// encoding: what a runtime, a pack or an insertion into a document takes.

#include <string>
#include <string_view>

#include "encoding/FileFormat.h"

namespace orv {

struct ShiftJisText {
  std::string Text;
  FileFormat Format;  // the file's own, so a caller can say that it converted one
};

// Throws Error when the file cannot be read, EncodingRefusal (naming it as `path`) when its
// text cannot be Shift-JIS exactly.
ShiftJisText ReadFileAsShiftJis(std::string_view path);
// The same for bytes in memory; `name` is what a message calls them.
ShiftJisText BytesAsShiftJis(std::string_view bytes, std::string_view name);

}  // namespace orv
