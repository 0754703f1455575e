#pragma once

// Reading a document file in whatever encoding it is in as the editor's Shift-JIS text, only
// when writing it back in the same format gives the same bytes: the format and the marks of
// what the text alone cannot say come back with it. Shift-JIS files go into the editor as
// they are, straight from the file; UTF-8 through our own table, the other encodings through
// iconv and the same table.

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "encoding/EncodingMessages.h"
#include "encoding/FileFormat.h"
#include "encoding/TextMarks.h"

namespace orv {

// A source of Shift-JIS bytes whose line breaks are as in the file: up to `size` (at least
// 2) bytes into `out`, 0 at the end.
using TextSource = std::function<std::size_t(char* out, std::size_t size)>;
// Where the text goes (the editor's loader): it reads `read` to its end, expecting about
// `sizeHint` bytes, and keeps its old text when `read` throws. It is called a second time
// when the bytes proved to be another encoding than they first looked. The text ends before
// the first byte 26, as the editor's does.
using TextSink = std::function<void(std::size_t sizeHint, const TextSource& read)>;

struct ReadOutcome {
  FileFormat Format;
  TextMarks Marks;
};

// Reads the file at `path` (Shift-JIS) into `sink`, in the encoding `chosen` or the one the
// detector finds. Throws Error when the file cannot be read, EncodingRefusal (the message
// names the file as `path`, the place and the cause) when its text cannot be kept exactly.
ReadOutcome ReadTextFile(std::string_view path, std::optional<TextEncoding> chosen,
                         const TextSink& sink);
// The same for bytes in memory; `name` is what a message calls them.
ReadOutcome ReadTextBytes(std::string_view bytes, std::string_view name,
                          std::optional<TextEncoding> chosen, const TextSink& sink);

}  // namespace orv
