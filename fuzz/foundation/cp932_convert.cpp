// CP932 <-> UTF-8/UTF-16 and the width and case conversions on arbitrary bytes. Valid text
// survives a round trip; encoded text decodes to itself; case never changes a length.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/cp932.h"
#include "foundation/sjis.h"
#include "fuzz_check.h"

using orv::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // As CP932 text.
  std::string utf8 = orv::Cp932ToUtf8(bytes);
  std::u16string utf16 = orv::Cp932ToUtf16(bytes);
  std::optional<std::string> strict = orv::Cp932ToUtf8Strict(bytes);
  if (strict) {
    Check(*strict == utf8);
    std::optional<std::string> back = orv::Utf8ToCp932(utf8);
    Check(back.has_value() && orv::Cp932ToUtf8(*back) == utf8);
    std::optional<std::string> back16 = orv::Utf16ToCp932(utf16);
    Check(back16 == back);
  }

  // As UTF-8 text: what encodes, decodes to text that encodes the same way again.
  if (std::optional<std::string> encoded = orv::Utf8ToCp932(bytes)) {
    std::optional<std::string> decoded = orv::Cp932ToUtf8Strict(*encoded);
    Check(decoded.has_value() && orv::Utf8ToCp932(*decoded) == encoded);
  }

  Check(orv::ToUpperMb(bytes).size() == size && orv::ToLowerMb(bytes).size() == size);
  Check(orv::ToHalfWidth(bytes).size() <= size);
  Check(orv::ToFullWidth(bytes).size() <= 2 * size);
  Check(orv::NormalizeWidth(bytes).size() <= 2 * size);
  Check(orv::MbLength(bytes) <= static_cast<int>(size));
  return 0;
}
