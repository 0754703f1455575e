/*
 * Builds the tab bar's gradient as sixteen lines mirrored about row 7, each step outward lighter
 * by 10 per component, clamped to 255; row 7 appears twice.
 */
#include "appearance/TabBar.h"

#include <algorithm>

namespace orv {

std::vector<TTabBarLine> TabBarGradient(TRgb base) {
  const auto lighter = [](int component, int by) { return std::clamp(component + by, 0, 255); };
  std::vector<TTabBarLine> lines;
  for (int i = 0; i < 8; ++i) {
    const TRgb colour{lighter(base.red, 10 * i), lighter(base.green, 10 * i),
                      lighter(base.blue, 10 * i)};
    lines.push_back({7 - i, colour});
    lines.push_back({7 + i, colour});
  }
  return lines;
}

}  // namespace orv
