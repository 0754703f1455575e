#pragma once

// What a document keeps of its file besides the text: the format it came in, the format its
// next save writes (the same, unless the user chose to convert), and the marks that let the
// save give back the bytes the user did not touch. It watches the text, so the marks follow
// every edit whichever view, command, undo or redo made it.

#include <string>
#include <string_view>

#include "editor/DocWatcher.h"
#include "encoding/FileFormat.h"
#include "encoding/TextFileReader.h"
#include "encoding/TextMarks.h"

namespace orv {

class DocumentFile : public TDocWatcher {
 public:
  // A document read from a file. Call it after the text was loaded: the load itself clears
  // the marks of the text before.
  void Read(ReadOutcome outcome);
  // A new document, or a text that came from no file of its own: Shift-JIS, CR LF.
  void New() { Read(ReadOutcome()); }

  // The next save writes this encoding (and mark); the line breaks stay as they are.
  void ConvertOnSave(TextEncoding encoding, bool bom) {
    format_.Encoding = encoding;
    format_.Bom = bom;
  }
  // The next save ends every line in this style, those that had another one too.
  void SetLineBreak(LineBreak lineBreak) {
    format_.Break = lineBreak;
    marks_.DropBreaks();
  }
  // Whether the next save writes another encoding (or mark) than the file had: the program
  // asks first.
  bool ConvertsEncoding() const {
    return format_.Encoding != read_.Encoding || format_.Bom != read_.Bom;
  }
  // After a save: the file is now in the format written.
  void Saved() { read_ = format_; }

  const FileFormat& Format() const { return format_; }
  const FileFormat& FormatRead() const { return read_; }
  const TextMarks& Marks() const { return marks_; }

  // The document's formats and marks as a short text, kept beside a copy of the text that
  // is held elsewhere (the work-in-progress file, a recovery journal) so the copy comes back
  // as the file it belongs to. The formats alone, for a copy that may change after; with the
  // marks, for a copy of this very text, `textLength` bytes long.
  std::string Record() const;
  std::string Record(std::size_t textLength) const;
  // Takes a record back for a text of `textLength` bytes. A record that cannot be read makes
  // the document Shift-JIS CR LF, as a text without one; marks are taken only when the record
  // was made for a text of this length.
  void Restore(std::string_view record, std::size_t textLength);

  // What the status bar shows: "UTF-8 LF", "Shift-JIS CRLF", and "→ EUC-JP" while a save
  // would convert.
  std::string StatusText() const;

  void TextEdited(const TTextChange& change, const TextBuffer& text) override;
  // Whatever replaced the whole text (a load, New) said nothing of the file's marks.
  void TextReplaced(const TextBuffer&) override { marks_.Clear(); }
  void SavePointChanged(bool) override {}

 private:
  FileFormat read_;
  FileFormat format_;
  TextMarks marks_;
};

}  // namespace orv
