// Skins in the real main window: strips cut with their top-left colour transparent, the
// toolbar, menu and tool-tab pictures replaced while the window runs, and the tab bar drawn
// as a gradient or a flat strip with its close button.

#include <QAction>
#include <QImage>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "appearance/SkinLoader.h"
#include "gtest/gtest.h"
#include "gui/appearance/SkinImages.h"
#include "gui/bindings/ImageList.h"
#include "gui/shell/MainWindow.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/qt/TestApp.h"

namespace orv {
namespace {

TEST(SkinImages, StripIsCutWithItsTopLeftColourTransparent) {
  test::TestApp();
  test::TempFolder dir;
  QImage strip(12, 4, QImage::Format_RGB32);
  strip.fill(QColor(255, 0, 255));
  strip.setPixel(5, 1, qRgb(200, 10, 10));  // inside the second icon
  const QString path = QString::fromStdString(dir / "strip.bmp");
  ASSERT_TRUE(strip.save(path, "BMP"));
  const std::optional<std::vector<QIcon>> icons = CutIconStrip(path, 4, 4);
  ASSERT_TRUE(icons);
  ASSERT_EQ(icons->size(), 4u);
  const QImage second = (*icons)[1].pixmap(4, 4).toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(second.pixel(0, 0)), 0);
  EXPECT_EQ(second.pixel(1, 1), qRgba(200, 10, 10, 255));
  // An icon beyond the strip's end is blank.
  const QImage fourth = (*icons)[3].pixmap(4, 4).toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(fourth.pixel(1, 1)), 0);
  EXPECT_FALSE(CutIconStrip(QString::fromStdString(dir / "missing.bmp"), 4, 4));
}

// On a screen scaled by two an icon shows its twin drawn at twice the size, pixel for pixel;
// without a twin it is the small picture scaled up.
TEST(SkinImages, ADoubleSizeTwinServesScreensScaledByTwo) {
  test::TestApp();
  test::TempFolder dir;
  const auto strip = [&](const char* name, int size, QRgb mark) {
    QImage image(size * 2, size, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    image.setPixel(size + 1, 1, mark);  // in the second icon
    ASSERT_TRUE(image.save(QString::fromStdString(dir / name), "BMP"));
  };
  strip("menu.bmp", 4, qRgb(200, 10, 10));
  strip("menu@2x.bmp", 8, qRgb(10, 200, 10));
  EXPECT_EQ(DoubleSizeStripPath(QString::fromStdString(dir / "menu.bmp")),
            QString::fromStdString(dir / "menu@2x.bmp"));
  const QIcon second = (*CutIconStrip(QString::fromStdString(dir / "menu.bmp"), 4, 2))[1];
  const QImage sharp =
      second.pixmap(QSize(4, 4), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(sharp.size(), QSize(8, 8));
  EXPECT_EQ(sharp.pixel(1, 1), qRgba(10, 200, 10, 255));
  EXPECT_EQ(qAlpha(sharp.pixel(2, 2)), 0);
  EXPECT_EQ(second.pixmap(QSize(4, 4), 1.0).toImage().pixel(1, 1), qRgb(200, 10, 10));

  // Without the twin: smoothly scaled, so the mark's edges blend into the transparent ground.
  std::filesystem::remove(dir / "menu@2x.bmp");
  const QIcon alone = (*CutIconStrip(QString::fromStdString(dir / "menu.bmp"), 4, 2))[1];
  const QImage scaled =
      alone.pixmap(QSize(4, 4), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(scaled.size(), QSize(8, 8));
  bool blended = false;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) blended |= qAlpha(scaled.pixel(x, y)) % 255 != 0;
  }
  EXPECT_TRUE(blended);
}

TEST(SkinImages, EveryShippedStripHasItsTwin) {
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(ORV_SOURCE_DIR) + "/dist/skin")) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".bmp") || name.ends_with("@2x.bmp")) continue;
    const QString path = QString::fromStdString(entry.path().string());
    const QImage small(path), twin(DoubleSizeStripPath(path));
    EXPECT_EQ(twin.size(), small.size() * 2) << entry.path();
  }
}

class SkinWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestApp();
    std::filesystem::copy(std::string(ORV_SOURCE_DIR) + "/dist/skin", app / "skin",
                          std::filesystem::copy_options::recursive);
    TOrveditEnvironment env;
    env.appPath = app.Path();
    window = std::make_unique<MainWindow>(ui, env);
    window->Start();
    painter = std::make_unique<SkinPainter>(*window);
    loader = std::make_unique<TSkinLoader>(window->Form(), window->Form());
    loader->Painter = painter.get();
  }
  void TearDown() override {
    loader.reset();
    painter.reset();
    window->close();
    window.reset();
  }
  QToolButton* CloseButton() const {
    return window->findChild<QToolButton*>(QStringLiteral("btnClosePanel"));
  }
  QImage TabBar() const {
    return window->findChild<QWidget*>(QStringLiteral("panelLeftTop"))->grab().toImage();
  }

  test::TempFolder app;
  test::ScriptedUi ui;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<SkinPainter> painter;
  std::unique_ptr<TSkinLoader> loader;
};

TEST_F(SkinWindowTest, SkinReplacesToolbarMenuAndToolTabPictures) {
  loader->LoadSkin("sakura");  // 24-pixel menu icons, 20-pixel tab icons
  EXPECT_EQ(window->Form().Options().skinName, "sakura");
  EXPECT_EQ(window->MainImages().IconSize(), QSize(24, 24));
  EXPECT_EQ(window->MainToolBar()->iconSize(), QSize(24, 24));
  QAction* run = window->Action("btnRun");
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(window->MainToolBar()->widgetForAction(run)->size(), QSize(32, 32));
  EXPECT_EQ(window->ToolTabImages().IconSize(), QSize(20, 20));
  EXPECT_FALSE(window->ToolTabImages().Icon(11).isNull());
  // The menu item of a toolbar command shows the button's picture.
  const QImage item = window->Action("mnuRun")->icon().pixmap(24, 24).toImage();
  const QImage button = run->icon().pixmap(24, 24).toImage();
  EXPECT_EQ(item, button);
  EXPECT_TRUE(ui.Texts("ShowMessage").empty());
}

TEST_F(SkinWindowTest, UnreadableStripLeavesBlankIconsAndSaysSo) {
  app.Write("skin/broken/info.ini", "");
  app.Write("skin/broken/menu.bmp", "not a bitmap");
  loader->LoadSkin("broken");
  EXPECT_EQ(ui.Texts("ShowMessage").size(), 1u);
  EXPECT_TRUE(window->MainImages().Icon(0).isNull());
  EXPECT_EQ(window->Form().Options().skinName, "broken");
  EXPECT_FALSE(window->ToolTabImages().Icon(0).isNull());  // no tab.bmp: kept
}

TEST_F(SkinWindowTest, TabBarIsAGradientOrAFlatStripWithACross) {
  window->Form().Options().skinXP = true;
  window->RedrawTabBar();
  EXPECT_TRUE(CloseButton()->text().isEmpty());
  EXPECT_FALSE(CloseButton()->icon().isNull());
  QImage strip = TabBar();
  EXPECT_NE(strip.pixel(2, 0), strip.pixel(2, 7));  // lighter at the edge than in the middle

  window->Form().Options().skinXP = false;
  window->RedrawTabBar();
  EXPECT_EQ(CloseButton()->text(), QStringLiteral("×"));
  EXPECT_TRUE(CloseButton()->icon().isNull());
  strip = TabBar();
  EXPECT_EQ(strip.pixel(2, 0), strip.pixel(2, 7));
  EXPECT_EQ(strip.pixel(2, 7), strip.pixel(2, 15));
}

}  // namespace
}  // namespace orv
