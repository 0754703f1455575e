// The fast searches against a plain character walk: the first byte splits the input into a
// needle (next bytes, up to 4) and a text; PosFrom, PosFromByte, MbPos and ReplaceText must
// agree with the walk on any bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/sjis.h"
#include "fuzz_check.h"

namespace {

using orv::fuzz::Check;

std::size_t WalkFind(std::string_view needle, std::string_view text, std::size_t start) {
  for (std::size_t i = start; i < text.size(); i += orv::CharLengthAt(text, i)) {
    if (text.substr(i, needle.size()) == needle) return i;
  }
  return std::string_view::npos;
}

std::string WalkReplace(std::string_view text, std::string_view find, std::string_view with) {
  std::string result(text);
  std::size_t at = WalkFind(find, result, 0);
  while (at != std::string_view::npos) {
    result.replace(at, find.size(), with);
    // Resume behind the replacement at the first character boundary of the new text.
    std::size_t from = 0, resume = at + with.size();
    while (from < resume) from += orv::CharLengthAt(result, from);
    at = WalkFind(find, result, from);
  }
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t needleLength = 1 + data[0] % 4;
  if (size < 1 + needleLength) return 0;
  const std::string_view needle(reinterpret_cast<const char*>(data) + 1, needleLength);
  const std::string_view text(reinterpret_cast<const char*>(data) + 1 + needleLength,
                              size - 1 - needleLength);
  const std::string_view with = needle.substr(0, data[0] / 4 % 3);

  std::size_t first = WalkFind(needle, text, 0);
  Check(orv::PosFrom(needle, text, 1) ==
        (first == std::string_view::npos ? 0 : static_cast<int>(first + 1)));
  int from = static_cast<int>(data[0] % 16) + 1;
  if (static_cast<std::size_t>(from) <= text.size()) {
    std::size_t byte = WalkFind(needle, text, from - 1);
    Check(orv::PosFromByte(needle, text, from) ==
          (byte == std::string_view::npos ? 0 : static_cast<int>(byte + 1)));
  }
  Check((orv::MbPos(needle, text) == 0) == (first == std::string_view::npos));
  if (text.size() <= 512)
    Check(orv::ReplaceText(text, needle, with, true) == WalkReplace(text, needle, with));
  return 0;
}
