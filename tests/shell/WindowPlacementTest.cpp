// Where the main window opens on the screens there are.

#include "shell/WindowPlacement.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// One placement case: the bounds read from the settings (none on a first start), the screens' work
// areas, and the rectangle PlaceMainWindow must return.
struct PlacementCase {
  const char* name;
  std::optional<TScreenRect> stored;
  std::vector<TScreenRect> screens;
  TScreenRect expected;
};

// First start, 1280x900 screen: 70 % gives 896 wide, raised to 900, and 630 high, centred at
// (1280-900)/2=190, (900-630)/2=135. Below a 27-pixel panel: 1344x737 at 288, 27+(1053-737)/2=185.
// A stored window off every screen is pulled in along each axis just far enough to fit. For
// example, with only the wide screen, x 2000 becomes 1920-664=1256. Beside the right screen, 3400
// becomes 3200-600=2600.
TEST(WindowPlacement, FirstStartCentresAndStoredBoundsStayReachable) {
  const TScreenRect wide{0, 27, 1920, 1053};  // a panel above
  const TScreenRect right{1920, 0, 1280, 1024};
  const PlacementCase cases[] = {
      {"first start: 70 %, at least 900 x 600", {}, {{0, 0, 1280, 900}}, {190, 135, 900, 630}},
      {"first start on a large screen below a panel", {}, {wide, right}, {288, 185, 1344, 737}},
      {"first start on a small screen: all of it", {}, {{0, 0, 800, 600}}, {0, 0, 800, 600}},
      {"stored on the second screen", TScreenRect{2000, 100, 664, 480}, {wide, right},
       {2000, 100, 664, 480}},
      {"the title bar partly off the edge", TScreenRect{1800, 300, 664, 480}, {wide},
       {1800, 300, 664, 480}},
      {"the second screen is gone", TScreenRect{2000, 100, 664, 480}, {wide},
       {1256, 100, 664, 480}},
      {"above the screen: the title bar out of reach", TScreenRect{100, -400, 664, 480}, {wide},
       {100, 27, 664, 480}},
      {"larger than the screen that is left", TScreenRect{3000, 0, 2400, 1400}, {wide},
       {0, 27, 1920, 1053}},
      {"nearest of two screens", TScreenRect{3400, 200, 600, 400}, {wide, right},
       {2600, 200, 600, 400}},
      {"no screen known", TScreenRect{5, 6, 7, 8}, {}, {5, 6, 7, 8}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TScreenRect placed = PlaceMainWindow(c.stored, c.screens);
    EXPECT_EQ(placed, c.expected) << placed.left << "," << placed.top << " " << placed.width
                                  << "x" << placed.height;
  }
}

}  // namespace
}  // namespace orv
