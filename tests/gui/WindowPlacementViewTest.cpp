// Where the real main window opens: centred at 70 % of the screen on a first start, on the
// screen again when its stored bounds lie off every one.

#include <QGuiApplication>
#include <QScreen>

#include "gtest/gtest.h"
#include "gui/shell/MainWindow.h"
#include "shell/WindowPlacement.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/qt/TestApp.h"

namespace orv {
namespace {

// Uses the primary screen's available geometry, the same area the tests below pass to
// PlaceMainWindow.
TScreenRect Primary() {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  return {area.x(), area.y(), area.width(), area.height()};
}

TScreenRect Bounds(const QWidget& window) {
  return {window.x(), window.y(), window.width(), window.height()};
}

class WindowPlacementViewTest : public ::testing::Test {
 protected:
  void SetUp() override { test::TestApp(); }
  // Starts a real main window on the temporary app folder, so it reads any orvedit.ini written
  // there, and records where the window opened before closing it.
  TScreenRect StartedBounds() {
    TOrveditEnvironment env;
    env.appPath = app.Path();
    MainWindow window(ui, env);
    window.Start();
    const TScreenRect bounds = Bounds(window);
    window.close();
    return bounds;
  }
  test::TempFolder app;
  test::ScriptedUi ui;
};

TEST_F(WindowPlacementViewTest, AFirstStartOpensCentredAtSeventyPercent) {
  // No stored bounds means a first start, and the window must land exactly where PlaceMainWindow
  // puts it for the primary screen alone.
  const TScreenRect expected = PlaceMainWindow(std::nullopt, {Primary()});
  EXPECT_EQ(StartedBounds(), expected);
  // The width is at least the first-start minimum, unless the screen itself is narrower.
  EXPECT_GE(expected.width, std::min(kFirstWindowMinWidth, Primary().width));
}

TEST_F(WindowPlacementViewTest, BoundsOffEveryScreenComeBackWithTheirSize) {
  // These stored bounds lie off every screen. The window returns at the screen's top right and
  // keeps its 400 by 300 size: on an area 1920 wide starting at x 0, left is 1920 - 400 = 1520.
  app.Write("orvedit.ini", "[frmOrvedit]\r\ntop=-5000\r\nleft=9000\r\nheight=300\r\nwidth=400\r\n");
  const TScreenRect screen = Primary();
  EXPECT_EQ(StartedBounds(), (TScreenRect{screen.left + screen.width - 400, screen.top, 400, 300}));
}

}  // namespace
}  // namespace orv
