// ExtractElement and StripTags on arbitrary markup: the first bytes up to a NUL name the
// tag. What comes back is always a piece of the markup, and a cut markup only shrinks.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/sjis.h"
#include "fuzz_check.h"

using orv::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t nul = input.find('\0');
  std::string_view tag = nul == std::string_view::npos ? "b" : input.substr(0, nul);
  std::string_view text = nul == std::string_view::npos ? input : input.substr(nul + 1);

  std::string markup(text);
  for (int round = 0; round < 4 && !markup.empty(); ++round) {
    const std::string before = markup;
    std::string element = orv::ExtractElement(markup, tag);
    if (element.empty()) {
      Check(markup.empty());
      break;
    }
    // before = (skipped part) + element + markup
    Check(element.size() + markup.size() <= before.size());
    Check(before.compare(before.size() - markup.size(), markup.size(), markup) == 0);
    Check(before.compare(before.size() - markup.size() - element.size(), element.size(), element) ==
          0);
    Check(element[0] == '<');
  }

  std::string stripped = orv::StripTags(text);
  Check(stripped.size() <= text.size());
  Check(stripped.find('<') == std::string::npos || text.find('<') != std::string::npos);
  return 0;
}
