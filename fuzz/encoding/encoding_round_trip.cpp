// Any bytes, detected or read in a chosen encoding: either the open is refused, or saving the
// unchanged text gives the bytes back (Shift-JIS with its own rules: the text ends at byte
// 26 and a last line gains a break).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "../foundation/fuzz_check.h"
#include "editor/TextBuffer.h"
#include "encoding/TextFileReader.h"
#include "encoding/TextFileWriter.h"

using orv::fuzz::Check;

namespace {

std::string ShiftJisSaved(std::string_view bytes, const orv::FileFormat& format) {
  std::string text(bytes.substr(0, bytes.find('\x1A')));
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') {
    text += orv::LineBreakBytes(format.Break);
  }
  return text;
}

void RoundTrip(std::string_view bytes, std::optional<orv::TextEncoding> chosen) {
  orv::TextBuffer buffer;
  orv::ReadOutcome outcome;
  try {
    outcome = orv::ReadTextBytes(
        bytes, "fuzz", chosen,
        [&](std::size_t hint, const orv::TextSource& read) { buffer.Load(hint, read); });
  } catch (const orv::EncodingRefusal&) {
    return;
  }
  Check(buffer.CheckInvariants().empty());
  const std::array<std::string_view, 2> pieces = buffer.Pieces();
  const std::string saved = orv::EncodeText(pieces, outcome.Format, outcome.Marks).Bytes();
  if (outcome.Format.Encoding == orv::TextEncoding::ShiftJis) {
    Check(saved == ShiftJisSaved(bytes, outcome.Format));
  } else {
    Check(saved == bytes);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  RoundTrip(bytes, std::nullopt);
  if (size > 0) {
    const unsigned choice = data[0] % 6;
    RoundTrip(bytes.substr(1), static_cast<orv::TextEncoding>(choice));
  }
  return 0;
}
