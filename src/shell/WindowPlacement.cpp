/*
 * Picks the main window's bounds from the stored bounds and the screens' available areas.
 * PlaceMainWindow is the only entry point and its helpers are pure. With no screens the stored
 * bounds (or an empty rectangle) pass through unchanged. With no stored bounds a centred first
 * window is placed on the primary screen. Stored bounds are kept when their title strip shows
 * enough on some screen. Otherwise they are pushed onto the screen whose centre is nearest.
 */
#include "shell/WindowPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace orv {

namespace {

TScreenRect FirstWindow(const TScreenRect& screen) {
  // For example, a 1920×1040 screen gives width min(1920, max(900, 1344)) = 1344, height 728 and
  // offset (288, 156). A 1024×600 screen gives 900×600, because the minimums win, and each size is
  // capped at the screen.
  const int width = std::min(
      screen.width, std::max(kFirstWindowMinWidth, screen.width * kFirstWindowPercent / 100));
  const int height = std::min(
      screen.height, std::max(kFirstWindowMinHeight, screen.height * kFirstWindowPercent / 100));
  return {screen.left + (screen.width - width) / 2, screen.top + (screen.height - height) / 2,
          width, height};
}

long long OverlapArea(const TScreenRect& a, const TScreenRect& b) {
  // A negative w or h means the rectangles are apart, so the area is 0. The product is taken in
  // long long.
  const long long w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
  const long long h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// The distance between the rectangles' centres, squared.
long long CentreDistance(const TScreenRect& a, const TScreenRect& b) {
  // Doubled centres, left·2 + width, keep odd sizes exact without halving. The ordering of the
  // squared distances stays the same.
  const long long dx = (2LL * a.left + a.width) - (2LL * b.left + b.width);
  const long long dy = (2LL * a.top + a.height) - (2LL * b.top + b.height);
  return dx * dx + dy * dy;
}

// The window moved (and made smaller where it must) so that it lies wholly on the screen.
TScreenRect OntoScreen(TScreenRect window, const TScreenRect& screen) {
  // The size is shrunk before the position is clamped, so each clamp's upper bound is never below
  // its lower bound.
  window.width = std::min(window.width, screen.width);
  window.height = std::min(window.height, screen.height);
  window.left = std::clamp(window.left, screen.left, screen.left + screen.width - window.width);
  window.top = std::clamp(window.top, screen.top, screen.top + screen.height - window.height);
  return window;
}

}  // namespace

TScreenRect PlaceMainWindow(const std::optional<TScreenRect>& stored,
                            const std::vector<TScreenRect>& screens) {
  if (screens.empty()) return stored.value_or(TScreenRect{});
  if (!stored) return FirstWindow(screens.front());
  // A window whose title bar shows on some screen stays where the user put it.
  constexpr int kTitleHeight = 32, kTitleShown = 100;
  const TScreenRect title{stored->left, stored->top, stored->width,
                          std::min(stored->height, kTitleHeight)};
  // For example, 800×600 bounds give a 800×32 strip and need 100·32 = 3200 shown pixels. A
  // non-positive width or height makes this at most 0, so such bounds are always moved.
  const long long enough = 1LL * std::min(stored->width, kTitleShown) * title.height;
  const TScreenRect* nearest = &screens.front();
  long long nearestDistance = std::numeric_limits<long long>::max();
  for (const TScreenRect& screen : screens) {
    // Returns on the first screen that shows enough, before later screens are measured.
    if (enough > 0 && OverlapArea(title, screen) >= enough) return *stored;
    const long long distance = CentreDistance(*stored, screen);
    // The strict comparison keeps the earlier screen on a tie, so the primary screen wins equal
    // distances.
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = &screen;
    }
  }
  return OntoScreen(*stored, *nearest);
}

}  // namespace orv
