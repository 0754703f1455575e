#include "gui/EditorScrollBar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <cstdlib>
#include <string>
#include <utility>

#include "support/qt/TestApp.h"

namespace orv {
namespace {

class PaintCount : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Pixels of two pictures of one size that differ at all, and those that differ by more than a
// shade of anti-aliasing.
std::pair<int, int> Differences(const QImage& a, const QImage& b) {
  int any = 0;
  int visible = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      if (p == q) continue;
      ++any;
      if (std::abs(qRed(p) - qRed(q)) > 24 || std::abs(qGreen(p) - qGreen(q)) > 24 ||
          std::abs(qBlue(p) - qBlue(q)) > 24) {
        ++visible;
      }
    }
  }
  return {any, visible};
}

// Painted in bands, a bar shows the picture the plain style gives: along either length, at
// lengths that put a band's edge anywhere (in an arrow button, at the slider's end), with a
// short slider (a long text) and a long one, at either end and between. At most the first
// pixels of a few lines cut by a band's edge differ by a shade of anti-aliasing.
TEST(EditorScrollBarTest, PaintsThePixelsOfThePlainStyle) {
  test::TestApp();
  struct TCase {
    int maximum;
    int page;
    int value;
  };
  for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
    for (int length = 200; length < 1300; length += 11) {
      for (const TCase& c : {TCase{400000, 45, 0}, TCase{400000, 45, 133333},
                             TCase{400000, 45, 400000}, TCase{60, 45, 20}}) {
        const QSize size = orientation == Qt::Vertical ? QSize(16, length) : QSize(length, 16);
        QScrollBar plain(orientation);
        EditorScrollBar banded(orientation, nullptr);
        for (QScrollBar* bar : {&plain, static_cast<QScrollBar*>(&banded)}) {
          bar->resize(size);
          bar->setRange(0, c.maximum);
          bar->setPageStep(c.page);
          bar->setValue(c.value);
        }
        const QImage expected = plain.grab().toImage();
        const QImage image = banded.grab().toImage();
        ASSERT_EQ(image.size(), expected.size());
        const auto [any, visible] = Differences(image, expected);
        const std::string where = std::to_string(size.width()) + "x" +
                                  std::to_string(size.height()) + " of " +
                                  std::to_string(c.maximum) + " at " + std::to_string(c.value);
        ASSERT_EQ(visible, 0) << where;
        ASSERT_LE(any, 4) << where;
      }
    }
  }
}

// With far more rows than pixels most steps leave the slider where it was: no repaint then.
// It repaints once the slider moves, and when the value reaches an end.
TEST(EditorScrollBarTest, RepaintsOnlyWhatItShowsChanges) {
  test::TestApp();
  EditorScrollBar bar(Qt::Vertical, nullptr);
  bar.resize(16, 813);
  bar.setRange(0, 400000);
  bar.setPageStep(45);
  bar.setValue(200000);
  PaintCount count;
  bar.installEventFilter(&count);
  bar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  QApplication::processEvents();
  const auto paintsAfter = [&](auto change) {
    count.paints = 0;
    change();
    QApplication::processEvents();
    return count.paints;
  };

  EXPECT_EQ(paintsAfter([&] { bar.setValue(200045); }), 0) << "one page, the slider stays";
  EXPECT_EQ(paintsAfter([&] { bar.setRange(0, 400001); }), 0) << "one more row";
  EXPECT_GT(paintsAfter([&] { bar.setValue(300000); }), 0) << "the slider moved";
  EXPECT_GT(paintsAfter([&] { bar.setValue(0); }), 0);
  EXPECT_GT(paintsAfter([&] { bar.setValue(1); }), 0) << "the value left the top end";
  EXPECT_GT(paintsAfter([&] { bar.setRange(0, 40); }), 0) << "a short text: a long slider";
}

}  // namespace
}  // namespace orv
