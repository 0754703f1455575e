#pragma once

// The highlighters' word lists and character tables, written readable in the source and
// turned into Shift-JIS once, when a table is first built. A text that is not CP932 ends the
// program naming it (orv::Sjis), so any test that builds the table finds it.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "editor/Fountain.h"
#include "foundation/cp932.h"

namespace orv::highlight_detail {

template <std::size_t N>
std::array<std::string, N> SjisTexts(const std::string_view (&utf8Texts)[N]) {
  std::array<std::string, N> texts;
  for (std::size_t i = 0; i < N; ++i) texts[i] = Sjis(utf8Texts[i]);
  return texts;
}
TFountainWordList SjisWordList(std::initializer_list<std::string_view> utf8Words);

// Flags of the characters of the full-width punctuation row (lead byte kSymbolRowLead), by
// their second byte.
using SymbolRowFlags = std::array<std::uint8_t, 256>;
// Sets `flag` for each character of utf8Chars; one outside that row ends the program.
void FlagSymbolRow(SymbolRowFlags& flags, std::string_view utf8Chars, std::uint8_t flag);

// Ends the program with the message when a table breaks a rule its scanner relies on.
void CheckTable(bool holds, const char* message);

}  // namespace orv::highlight_detail
