/*
 * Reads a file, or bytes in memory, with the detector choosing the encoding. The text goes through
 * the reader's sink into a local TextBuffer. The result is the buffer's Shift-JIS text together
 * with the file's own format.
 */
#include "encoding/ShiftJisText.h"

#include "editor/TextBuffer.h"
#include "encoding/TextFileReader.h"

namespace orv {

namespace {

template <typename Read>
ShiftJisText AsShiftJis(Read read) {
  TextBuffer buffer;
  ShiftJisText result;
  result.Format =
      read([&](std::size_t hint, const TextSource& source) { buffer.Load(hint, source); }).Format;
  // The text is taken only after the read returns, so a refusal thrown during the read leaves no
  // result behind.
  result.Text = buffer.Text();
  return result;
}

}  // namespace

ShiftJisText ReadFileAsShiftJis(std::string_view path) {
  return AsShiftJis([&](const TextSink& sink) { return ReadTextFile(path, std::nullopt, sink); });
}

ShiftJisText BytesAsShiftJis(std::string_view bytes, std::string_view name) {
  return AsShiftJis(
      [&](const TextSink& sink) { return ReadTextBytes(bytes, name, std::nullopt, sink); });
}

}  // namespace orv
