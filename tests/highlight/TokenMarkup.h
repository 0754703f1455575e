#pragma once

// Readable renderings of a line's tokens for golden tests.

#include <string>
#include <string_view>

#include "editor/Fountain.h"

namespace orv::test {

struct Rendered {
  std::string markup;  // UTF-8
  int endState = -1;
};

// A token with a visible colour or style reads "{red,bold}text{}" (colour, "on" background,
// styles); a token in the editor's plain look reads "[text]"; bytes between tokens stand as they
// are. The line is Shift-JIS.
Rendered Markup(const TFountain& fountain, std::string_view line, int state = -1);

std::string KindName(int kind);  // "Float" for tkFloat

// "Kind:text" for each token, separated by one space: "Float:12 Symbol:. Ank:a".
std::string Kinds(const TFountain& fountain, std::string_view line, int state = -1);

// "Kind@start+length" for each token, for lines that are not valid Shift-JIS.
std::string Spans(const TFountain& fountain, std::string_view line, int state = -1);

}  // namespace orv::test
