// The editor on a dark desktop: the design's colours give way to their dark set, the colours a
// user chose stay.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "gui/EditorWidget.h"
#include "gui/bindings/DesktopScheme.h"
#include "highlight/OrvantaFountain.h"
#include "support/qt/TestApp.h"

namespace orv {
namespace {

QColor Qt(TColor colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, colour >> 16); }

// How many pixels of the area have the colour.
int Pixels(const QImage& image, const QRect& area, const QColor& colour) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixelColor(x, y) == colour;
  }
  return count;
}

class DarkDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    widget.resize(480, 200);
    widget.show();
    QApplication::processEvents();
    widget.Editor().SetFountain(&fountain);
    widget.Editor().LoadText("' comment\r\nabc");
  }
  QImage Picture() { return widget.viewport()->grab().toImage(); }
  // An empty stretch right of the text, and the gutter below the numbers.
  QRect Blank() {
    return {widget.Editor().TextLeft() + 20 * widget.Editor().CharWidth(),
            widget.Editor().TextTop(), 40, 10};
  }
  QRect Gutter() { return {1, widget.Editor().TextTop() + 5 * widget.Editor().RowHeight(), 4, 4}; }
  QRect Comment() {
    return {widget.Editor().TextLeft(), widget.Editor().TextTop(), 9 * widget.Editor().CharWidth(),
            widget.Editor().RowHeight()};
  }

  QApplication& app = test::TestApp();  // before the widget
  TOrvantaFountain fountain;
  EditorWidget widget;
};

TEST_F(DarkDesktopTest, ThePalettesLightnessDecides) {
  EXPECT_EQ(SchemeOf(test::DarkDesktopPalette()), TColourScheme::Dark);
  QPalette light;
  light.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
  light.setColor(QPalette::WindowText, QColor(0, 0, 0));
  EXPECT_EQ(SchemeOf(light), TColourScheme::Light);
}

// The striped lists of the search and clipboard tabs: readable rows on a dark desktop.
TEST_F(DarkDesktopTest, StripedRowsKeepTheirTextReadable) {
  const auto rgb = [](const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); };
  const QPalette dark = test::DarkDesktopPalette();
  for (const bool selected : {false, true}) {
    for (const bool odd : {false, true}) {
      SCOPED_TRACE(testing::Message() << "selected " << selected << ", odd " << odd);
      const TStripedRow row = StripedRowColours(dark, selected, odd, QColor(255, 255, 200));
      EXPECT_GE(ContrastRatio(rgb(row.text), rgb(row.background)), 4.5);
      EXPECT_GE(ContrastRatio(rgb(row.faint), rgb(row.background)), 4.5);
    }
  }
  // A light desktop keeps the design's stripes.
  const TStripedRow light = StripedRowColours(QPalette(), false, true, QColor(255, 255, 200));
  EXPECT_EQ(light.background, QColor(255, 255, 200));
  EXPECT_EQ(light.text, QColor(Qt::black));
}

TEST_F(DarkDesktopTest, DesignColoursTurnDarkAndTheUsersStay) {
  QImage light = Picture();
  EXPECT_EQ(Pixels(light, Blank(), Qt(clWhite)), Blank().width() * Blank().height());
  EXPECT_EQ(Pixels(light, Gutter(), Qt(clSilver)), 16);

  widget.setPalette(test::DarkDesktopPalette());
  QApplication::processEvents();
  QImage dark = Picture();
  const TColor back = ShownColour(clWhite, TColourScheme::Dark);
  EXPECT_EQ(Pixels(dark, Blank(), Qt(back)), Blank().width() * Blank().height());
  EXPECT_EQ(Pixels(dark, Gutter(), Qt(ShownColour(clSilver, TColourScheme::Dark))), 16);
  EXPECT_GT(Pixels(dark, Comment(), Qt(ShownColour(clMaroon, TColourScheme::Dark))), 0)
      << "the comment in the dark counterpart of maroon";
  EXPECT_EQ(Pixels(dark, Comment(), Qt(clMaroon)), 0);

  TEditorProps props = widget.Editor().Props();
  props.BackColor = 0x402010;  // chosen by the user
  widget.Editor().SetProps(props);
  dark = Picture();
  EXPECT_EQ(Pixels(dark, Blank(), Qt(0x402010)), Blank().width() * Blank().height());
}

}  // namespace
}  // namespace orv
