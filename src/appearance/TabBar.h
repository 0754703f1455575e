#pragma once

// The tool panel's tab bar: a flat strip of the caption colour, or a gradient that is
// lightest at the top and bottom edges (the "XP" style).

#include <vector>

namespace orv {

struct TRgb {
  int red = 0, green = 0, blue = 0;
  friend bool operator==(const TRgb&, const TRgb&) = default;
};

struct TTabBarLine {
  int y;
  TRgb colour;
};

// The gradient's lines in drawing order: for i = 0..7 the base colour with each component
// raised by 10 * i (limited to 255), at y = 7 - i and y = 7 + i.
std::vector<TTabBarLine> TabBarGradient(TRgb base);

}  // namespace orv
