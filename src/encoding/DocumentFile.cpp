#include "encoding/DocumentFile.h"

#include "foundation/cp932.h"

namespace orv {

void DocumentFile::Read(ReadOutcome outcome) {
  read_ = format_ = outcome.Format;
  marks_ = std::move(outcome.Marks);
}

std::string DocumentFile::StatusText() const {
  std::string text = EncodingName(read_) + " " + LineBreakName(format_.Break);
  if (ConvertsEncoding()) text += Sjis(" → ") + EncodingName(format_);
  return text;
}

void DocumentFile::TextEdited(const TTextChange& change, const TextBuffer&) {
  marks_.Edited(change.Offset, change.RemovedLength, change.InsertedLength);
}

}  // namespace orv
