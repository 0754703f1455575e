// The Shift-JIS cursor readers on arbitrary bytes: the first byte is the delimiter, the
// second selects a set of delimiters, the rest is the text. Every reader must stay inside
// the text, advance, and give back tokens that rebuild the text.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/sjis.h"
#include "fuzz_check.h"

using orv::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const char delimiter = static_cast<char>(data[0]);
  std::bitset<256> set;
  set.set(data[0]).set(data[1]).set(static_cast<unsigned char>(data[1] ^ 0x40));
  const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);

  // ReadUntilChar and SplitByChar: the tokens joined by the delimiter are the text (less a
  // final delimiter).
  std::string joined;
  std::size_t cursor = 0, tokens = 0;
  while (cursor < text.size()) {
    std::size_t before = cursor;
    std::string token = orv::ReadUntilChar(delimiter, text, cursor);
    Check(cursor > before && cursor <= text.size());
    Check(text.substr(before, token.size()) == token);
    if (tokens++ > 0) joined += delimiter;
    joined += token;
  }
  Check(orv::SplitByChar(delimiter, text).size() == tokens);
  Check(joined == text || joined + delimiter == text);

  cursor = 0;
  while (cursor < text.size()) {
    std::size_t before = cursor;
    std::string token = orv::ReadUntilAny(set, text, cursor);
    Check(cursor > before && cursor <= text.size());
    Check(text.substr(before, token.size()) == token);
  }

  cursor = 0;
  while (cursor < text.size()) {
    std::size_t before = cursor;
    char found = orv::SkipPastChar(delimiter, text, cursor);
    Check(cursor > before && cursor <= text.size());
    Check(found == delimiter || (found == 0 && cursor == text.size()));
  }

  for (std::size_t start = 0; start <= text.size(); start += 1 + start / 2) {
    cursor = start;
    std::string name = orv::ReadTagName(text, cursor);
    Check(cursor == start + name.size() && cursor <= text.size());
    orv::SkipTagRest(text, cursor);
    Check(cursor >= start + name.size() && cursor <= text.size());
  }
  return 0;
}
