// The editor on a dark desktop: the design's colours give way to their dark set, the colours a
// user chose stay.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "gui/DesktopScheme.h"
#include "gui/EditorWidget.h"
#include "highlight/OrvantaFountain.h"
#include "support/qt/TestApp.h"

namespace orv {
namespace {

QPalette DarkPalette() {
  QPalette palette;
  palette.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
  palette.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
  palette.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
  palette.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
  return palette;
}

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
  EXPECT_EQ(SchemeOf(DarkPalette()), TColourScheme::Dark);
  QPalette light;
  light.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
  light.setColor(QPalette::WindowText, QColor(0, 0, 0));
  EXPECT_EQ(SchemeOf(light), TColourScheme::Light);
}

TEST_F(DarkDesktopTest, DesignColoursTurnDarkAndTheUsersStay) {
  QImage light = Picture();
  EXPECT_EQ(Pixels(light, Blank(), Qt(clWhite)), Blank().width() * Blank().height());
  EXPECT_EQ(Pixels(light, Gutter(), Qt(clSilver)), 16);

  widget.setPalette(DarkPalette());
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
