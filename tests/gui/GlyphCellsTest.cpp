#include "gui/GlyphCells.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QPainter>

namespace orv {
namespace {

// The pictures stay within their number however many characters are drawn, one goes for each
// new one beyond it, and those painted lately are kept.
TEST(GlyphCellsTest, MakesRoomOneAtATimeKeepingThoseInUse) {
  GlyphCells cells;
  int drawn = 0;
  const auto get = [&](char16_t unit) {
    cells.Get({unit, 0, 1, 0, 0xFFFFFF}, QSize(2, 2), Qt::white, [&](QPainter&) { ++drawn; });
  };
  for (char16_t unit = 1; unit <= 8192; ++unit) get(unit);
  ASSERT_EQ(cells.Count(), 8192u);
  for (int round = 0; round < 3; ++round) {
    get(1);  // in use
    get(static_cast<char16_t>(9000 + round));
    EXPECT_EQ(cells.Count(), 8192u);
  }
  drawn = 0;
  get(1);
  EXPECT_EQ(drawn, 0) << "a picture in use was dropped";
  get(9002);
  EXPECT_EQ(drawn, 0) << "the newest picture was dropped";
}

}  // namespace
}  // namespace orv
