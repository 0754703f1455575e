#pragma once

// Writing the editor's text (Shift-JIS with CR LF breaks) back in a document's format: its
// encoding and byte-order mark, its line break, and the characters and breaks its marks say
// the file had otherwise. Shift-JIS keeps its rule that a last line gains a break; the other
// encodings write exactly the text.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "encoding/FileBytes.h"
#include "encoding/FileFormat.h"
#include "encoding/TextMarks.h"

namespace orv {

// A file's bytes in parts, to be written one after the other.
class EncodedFile {
 public:
  void Add(FileBytes part) { parts_.push_back(std::move(part)); }
  std::vector<std::string_view> Pieces() const;
  std::string Bytes() const;  // the parts joined
  std::size_t Size() const;

 private:
  std::vector<FileBytes> parts_;
};

// Whether the text's own bytes are the file's (Shift-JIS, CR LF, no marked break): the caller
// may then write them straight, adding only a missing last break.
bool WritesTextAsHeld(const FileFormat& format, const TextMarks& marks);

// The file's bytes for a text held in pieces (either side of the editor's gap). Throws
// EncodingRefusal naming the first character the encoding cannot hold (or the first bytes
// that are no Shift-JIS character, which only Shift-JIS can keep).
EncodedFile EncodeText(std::span<const std::string_view> pieces, const FileFormat& format,
                       const TextMarks& marks);
EncodedFile EncodeText(std::string_view text, const FileFormat& format, const TextMarks& marks);

}  // namespace orv
