/*
 * Turns readable word lists and mark characters into the Shift-JIS forms the highlighters scan,
 * and stops the program on any entry that breaks a table rule.
 */
#include "highlight/SjisTables.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/charClass.h"
#include "foundation/cp932.h"

namespace orv::highlight_detail {

TFountainWordList SjisWordList(std::initializer_list<std::string_view> utf8Words) {
  TFountainWordList list;
  for (std::string_view word : utf8Words) list.Add(Sjis(word));
  return list;
}

void FlagSymbolRow(SymbolRowFlags& flags, std::string_view utf8Chars, std::uint8_t flag) {
  const std::string chars = Sjis(utf8Chars);
  // Each character of the row is two bytes, so the loop steps by two; a wrong lead byte or a lone
  // last byte stops the program before the second byte is read.
  for (std::size_t i = 0; i < chars.size(); i += 2) {
    const bool inRow =
        i + 1 < chars.size() && static_cast<unsigned char>(chars[i]) == kSymbolRowLead;
    CheckTable(inRow, "a highlighter's mark is not a full-width punctuation character");
    flags[static_cast<unsigned char>(chars[i + 1])] |= flag;
  }
}

void CheckTable(bool holds, const char* message) {
  if (holds) return;
  std::fprintf(stderr, "orvedit: %s\n", message);
  std::abort();
}

}  // namespace orv::highlight_detail
