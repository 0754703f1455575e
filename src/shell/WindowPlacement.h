#pragma once

// Where the main window opens: a first start gets a window centred on the screen at about
// 70 % of its free area, and bounds stored on a screen that is no longer there are brought
// back onto the nearest one, so the window is never out of reach.

#include <optional>
#include <vector>

namespace orv {

struct TScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const TScreenRect&) const = default;
};

inline constexpr int kFirstWindowPercent = 70;
inline constexpr int kFirstWindowMinWidth = 900;
inline constexpr int kFirstWindowMinHeight = 600;

// `screens` are the screens' available areas (without panels), the primary one first; none
// leaves `stored` (or an empty rectangle) as it is.
TScreenRect PlaceMainWindow(const std::optional<TScreenRect>& stored,
                            const std::vector<TScreenRect>& screens);

}  // namespace orv
