// A manual page and a search key from anywhere: no crash, and what the result page shows of
// them is text, never markup. The input is the typed key, a zero byte, then the page.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../foundation/fuzz_check.h"
#include "foundation/sjis.h"
#include "search/ManualPages.h"

namespace {

using orv::fuzz::Check;

// No "<", ">" or double quotation mark stands as a character of its own.
bool Inert(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); i += orv::CharLengthAt(text, i)) {
    if (orv::CharLengthAt(text, i) == 1 && (text[i] == '<' || text[i] == '>' || text[i] == '"')) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t zero = input.find('\0');
  if (zero == std::string_view::npos) return 0;
  const std::string_view typed = input.substr(0, zero);
  const std::string page(input.substr(zero + 1));
  for (bool ignoreCase : {false, true}) {
    const orv::TManualQuery query = orv::ManualQueryOf(typed, ignoreCase);
    Check(query.key.size() <= typed.size());
    if (const std::optional<orv::TManualHit> hit = orv::MatchManualPage(page, query, ignoreCase)) {
      Check(Inert(hit->excerpt));
      orv::ResultRow("/doc/page.htm", *hit);
    }
    Check(Inert(orv::HtmlEscape(query.key)));
    const std::string address = orv::WebSearchAddress("https://e.example", "s.example", typed);
    for (char c : address)
      Check(static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F);
  }
  return 0;
}
