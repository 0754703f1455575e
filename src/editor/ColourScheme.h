#pragma once

// The editor's colours on a dark desktop. Each light colour of the design (black text on
// white, the silver gutter and ruler, the highlighters' maroon, green, navy, blue and red, the
// teal marks) has a dark counterpart that keeps its contrast against the dark background: at
// least WCAG AA's 4.5:1, and no less than the light one had up to AAA's 7:1. Any other colour
// is one the user chose and is shown as it is.

#include <span>

#include "editor/Fountain.h"

namespace orv {

enum class TColourScheme { Light, Dark };

// The colour to paint for a stored colour (clNone stays clNone).
TColor ShownColour(TColor colour, TColourScheme scheme);

// The pairs of the dark set, light colour first.
struct TColourPair {
  TColor light;
  TColor dark;
};
std::span<const TColourPair> DarkColourPairs();

// WCAG's contrast ratio of two colours (1 to 21).
double ContrastRatio(TColor a, TColor b);

}  // namespace orv
