/*
 * Keeps a document's read and save formats and its marks, and turns them into a line-based ASCII
 * record and back. Record writes a read line and a save line, and with a text length it adds a
 * length line and one line per mark. Restore goes through the record line by line and skips lines
 * it cannot use. It then resets to New, takes the formats only when both parsed, and takes the
 * marks only when the recorded length equals the text's length. As a watcher, the file's own
 * TextEdited shifts the marks with each edit.
 */
#include "encoding/DocumentFile.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "foundation/cp932.h"

namespace orv {

namespace {

// The record is ASCII, one item a line:
//   read UTF-8 bom LF
//   save EUC-JP nobom LF
//   length 1234
//   mark 120 12316
constexpr TextEncoding kEncodings[] = {TextEncoding::ShiftJis, TextEncoding::Utf8,
                                       TextEncoding::Utf16Le,  TextEncoding::Utf16Be,
                                       TextEncoding::EucJp,    TextEncoding::Iso2022Jp};
// Used both to parse a record's break word and to recognise mark values that stand for a break.
constexpr LineBreak kBreaks[] = {LineBreak::CrLf, LineBreak::Lf, LineBreak::Cr};

// An encoding without an iconv name writes "Shift-JIS", and ParseFormat compares against this same
// token, so both directions agree.
std::string EncodingToken(TextEncoding encoding) {
  const char* name = IconvName(encoding);
  return name ? name : "Shift-JIS";
}

std::string FormatLine(std::string_view key, const FileFormat& format) {
  return std::string(key) + " " + EncodingToken(format.Encoding) +
         (format.Bom ? " bom " : " nobom ") + LineBreakName(format.Break) + "\n";
}

// The words of a line, split at spaces.
std::vector<std::string_view> Words(std::string_view line) {
  // Repeated spaces give no empty words: "a  b" gives "a" and "b"; a trailing space ends the loop
  // with nothing more to split.
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const std::size_t space = line.find(' ');
    if (space != 0) words.push_back(line.substr(0, space));
    if (space == std::string_view::npos) break;
    line.remove_prefix(space + 1);
  }
  return words;
}

// The whole word must be digits that fit 64 bits; "12x" and values that overflow give nothing.
std::optional<std::uint64_t> Number(std::string_view word) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// Exactly four words, such as "save UTF-8 bom LF"; an unknown encoding or break word rejects the
// line.
std::optional<FileFormat> ParseFormat(const std::vector<std::string_view>& words) {
  if (words.size() != 4 || (words[2] != "bom" && words[2] != "nobom")) return std::nullopt;
  FileFormat format;
  const auto encoding = std::find_if(std::begin(kEncodings), std::end(kEncodings),
                                     [&](TextEncoding e) { return EncodingToken(e) == words[1]; });
  const auto lineBreak = std::find_if(std::begin(kBreaks), std::end(kBreaks),
                                      [&](LineBreak b) { return LineBreakName(b) == words[3]; });
  if (encoding == std::end(kEncodings) || lineBreak == std::end(kBreaks)) return std::nullopt;
  format.Encoding = *encoding;
  format.Bom = words[2] == "bom";
  format.Break = *lineBreak;
  // Only UTF-8 and UTF-16 have a byte-order mark.
  if (format.Bom && ByteOrderMark(format.Encoding).empty()) return std::nullopt;
  return format;
}

// A mark's value is either a code point up to U+10FFFF or one of the three break values.
bool IsMarkValue(std::uint64_t value) {
  if (value <= 0x10FFFF) return true;
  return std::any_of(std::begin(kBreaks), std::end(kBreaks),
                     [&](LineBreak b) { return value == TextMarks::BreakValue(b); });
}

}  // namespace

void DocumentFile::Read(ReadOutcome outcome) {
  read_ = format_ = outcome.Format;
  marks_ = std::move(outcome.Marks);
}

std::string DocumentFile::Record() const {
  return FormatLine("read", read_) + FormatLine("save", format_);
}

std::string DocumentFile::Record(std::size_t textLength) const {
  std::string record = Record() + "length " + std::to_string(textLength) + "\n";
  for (const TextMarks::Mark& mark : marks_.All()) {
    record += "mark " + std::to_string(mark.Offset) + " " + std::to_string(mark.Value) + "\n";
  }
  return record;
}

void DocumentFile::Restore(std::string_view record, std::size_t textLength) {
  std::optional<FileFormat> read, save;
  std::optional<std::uint64_t> length;
  TextMarks marks;
  while (!record.empty()) {
    // A last line without LF runs to the end of the record.
    const std::size_t end = std::min(record.find('\n'), record.size());
    const std::vector<std::string_view> words = Words(record.substr(0, end));
    // min keeps the step within the record when no LF ended the line.
    record.remove_prefix(std::min(end + 1, record.size()));
    if (words.empty()) continue;
    // A later line of the same key replaces the earlier one, and an unreadable later line clears
    // it.
    if (words[0] == "read") read = ParseFormat(words);
    if (words[0] == "save") save = ParseFormat(words);
    if (words[0] == "length" && words.size() == 2) length = Number(words[1]);
    if (words[0] != "mark" || words.size() != 3) continue;
    const std::optional<std::uint64_t> offset = Number(words[1]), value = Number(words[2]);
    // A mark is kept only when its offset plus TextMarks::kWidth lies within the text.
    if (!offset || !value || !IsMarkValue(*value) || *offset + TextMarks::kWidth > textLength) {
      continue;
    }
    marks.Append(static_cast<int>(*offset), static_cast<std::uint32_t>(*value));
  }
  // New comes first, so any return below leaves Shift-JIS CR LF with no marks.
  New();
  if (!read || !save) return;
  read_ = *read;
  format_ = *save;
  // A missing length compares unequal to any text length; for example, "length 1234" for a
  // 1230-byte text keeps the formats but drops the marks.
  if (length == textLength) marks_ = std::move(marks);
}

std::string DocumentFile::StatusText() const {
  std::string text = EncodingName(read_) + " " + LineBreakName(format_.Break);
  // Shows the encoding the file was read in, the line breaks of the next save, and the target
  // encoding only while saving would convert.
  if (ConvertsEncoding()) text += Sjis(" → ") + EncodingName(format_);
  return text;
}

void DocumentFile::TextEdited(const TTextChange& change, const TextBuffer&) {
  // Marks after the edit shift by the change in length; what happens to marks inside the removed
  // range is left to TextMarks::Edited.
  marks_.Edited(change.Offset, change.RemovedLength, change.InsertedLength);
}

}  // namespace orv
