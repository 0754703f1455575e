// WildcardExtract on arbitrary bytes: the pattern runs up to the first zero byte, the text
// is the rest. A match must split the text into the matched part and the rest; a failure or
// an error must leave the text and the pick-ups alone.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/error.h"
#include "foundation/wildcard.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t zero = input.find('\0');
  const std::string_view pattern = input.substr(0, zero);
  const std::string original(zero == std::string_view::npos ? std::string_view()
                                                            : input.substr(zero + 1));

  std::string text = original;
  std::vector<std::string> pickups = {"before"};
  std::string matched = "stale";
  bool result = false;
  try {
    result = orv::WildcardExtract(pattern, text, &pickups, matched);
  } catch (const orv::Error&) {
    Check(text == original);
    Check(pickups.size() == 1 && pickups[0] == "before");
    return 0;
  }
  if (!result) {
    Check(text == original && matched.empty());
    Check(pickups.size() == 1 && pickups[0] == "before");
    return 0;
  }
  Check(matched + text == original);
  // A ")" records at most once on the path taken.
  Check(pickups.size() <=
        static_cast<std::size_t>(std::count(pattern.begin(), pattern.end(), ')')));
  for (const std::string& pickup : pickups) Check(original.find(pickup) != std::string::npos);
  return 0;
}
