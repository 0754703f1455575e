// Tokenizes arbitrary bytes as the lines of a text with both highlighters and checks the token
// rules: tokens in order, never empty, never past the line, only blanks between them, a valid
// carried state. Each line is copied to a buffer of its exact size so that the sanitizer sees a
// read beyond it. The first byte picks the language, the starting state and whether the first
// line redefines the brackets (pairs separated by 0x01, opener and closer by 0x02).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../../tests/highlight/TokenInvariants.h"
#include "highlight/LumiraFountain.h"
#include "highlight/OrvantaFountain.h"

namespace {

void SetBrackets(orv::TFountain& fountain, std::string_view pairs) {
  std::vector<orv::TFountainBracketItem> brackets;
  while (!pairs.empty()) {
    const std::size_t end = pairs.find('\x01');
    const std::string_view pair = pairs.substr(0, end);
    const std::size_t split = pair.find('\x02');
    orv::TFountainBracketItem item;
    item.LeftBracket = std::string(pair.substr(0, split));
    if (split != std::string_view::npos) item.RightBracket = std::string(pair.substr(split + 1));
    item.ItemColor.Color = orv::clRed;
    brackets.push_back(item);
    if (end == std::string_view::npos) break;
    pairs.remove_prefix(end + 1);
  }
  fountain.SetBrackets(std::move(brackets));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t flags = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

  std::unique_ptr<orv::TFountain> fountain;
  if (flags & 1) {
    fountain = std::make_unique<orv::TLumiraFountain>();
  } else {
    fountain = std::make_unique<orv::TOrvantaFountain>();
  }
  if (flags & 2) {
    const std::size_t end = rest.find('\n');
    SetBrackets(*fountain, rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  auto parser = fountain->CreateTokenizer();
  int state = static_cast<int>(flags >> 2) - 1;  // -1..62, out-of-range states included

  while (true) {
    const std::size_t end = rest.find('\n');
    const std::string_view source = rest.substr(0, end);
    auto buffer = std::make_unique<char[]>(source.size());
    std::copy(source.begin(), source.end(), buffer.get());
    const std::string_view line(buffer.get(), source.size());
    int endState = -1;
    const std::string fault = orv::test::CheckLineTokens(*parser, line, state, endState);
    if (!fault.empty()) {
      std::fprintf(stderr, "token rule broken: %s\n", fault.c_str());
      std::abort();
    }
    state = endState;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return 0;
}
