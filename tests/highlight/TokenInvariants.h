#pragma once

// What must hold for the tokens of any line, whatever its bytes. Header-only so that the fuzz
// target, which is built without the test support, checks the same things.

#include <algorithm>
#include <string>
#include <string_view>

#include "editor/Fountain.h"

namespace orv::test {

// Tokenizes one line and returns the first broken rule, or an empty text. The state the line
// leaves behind goes to endState.
inline std::string CheckLineTokens(TFountainParser& parser, std::string_view line, int state,
                                   int& endState) {
  const int bracketCount = static_cast<int>(
      std::min<std::size_t>(parser.Fountain().Brackets().size(), TFountain::MaxBrackets));
  parser.BeginLine(line, state);
  int previousEnd = 0;
  for (int guard = 0; guard <= static_cast<int>(line.size()); ++guard) {
    const int kind = parser.NextToken();
    const int start = parser.TokenStart();
    const int length = parser.TokenLength();
    if (start < previousEnd) return "token starts inside the one before it";
    for (int i = previousEnd; i < start; ++i) {
      const auto b = static_cast<unsigned char>(line[static_cast<std::size_t>(i)]);
      if (b == 0 || b == 0x09 || b > 0x20) return "a byte other than a blank was skipped";
    }
    if (kind == tkEnd) {
      if (start != static_cast<int>(line.size())) return "tkEnd before the end of the line";
      endState = parser.LineEndState();
      if (endState < -1 || endState >= bracketCount) return "end state out of range";
      return {};
    }
    if (length <= 0) return "empty token";
    if (start + length > static_cast<int>(line.size())) return "token runs past the line";
    if ((parser.TokenColor() == nullptr) != (kind == tkTab)) {
      return "only a tab is drawn in the plain colours";
    }
    previousEnd = start + length;
  }
  return "more tokens than bytes";
}

}  // namespace orv::test
