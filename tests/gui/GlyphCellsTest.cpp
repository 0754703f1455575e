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

// Thousands of pictures coming and going leave every kept one findable: one asked for all the
// while is drawn once, and so is each one asked for again soon after; a character asked for at
// another size is drawn again in place of the old picture.
TEST(GlyphCellsTest, KeepsFindingPicturesThroughChurnAndRedrawsAtANewSize) {
  GlyphCells cells;
  int drawn = 0;
  const auto get = [&](char16_t unit, TColor fg, int width = 2) {
    cells.Get({unit, 0, 1, fg, 0xFFFFFF}, QSize(width, 2), Qt::white, [&](QPainter&) { ++drawn; });
  };
  const auto unit = [](int n) { return static_cast<char16_t>(0x4E00 + n % 20000); };
  for (int n = 0; n < 40000; ++n) {
    get(0x3042, 0);
    get(unit(n), n / 20000 + 1);
    if (n >= 100) get(unit(n - 100), (n - 100) / 20000 + 1);
  }
  EXPECT_EQ(drawn, 40001) << "a kept picture was not found";
  EXPECT_EQ(cells.Count(), 8192u);
  drawn = 0;
  get(0x3042, 0, 4);
  get(0x3042, 0, 4);
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(cells.Count(), 8192u);
}

}  // namespace
}  // namespace orv
