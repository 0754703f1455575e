#include "gui/EditorScrollBar.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionSlider>
#include <algorithm>
#include <vector>

namespace orv {

void BandedScrollBarStyle::drawComplexControl(ComplexControl control,
                                              const QStyleOptionComplex* option, QPainter* painter,
                                              const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  const QRect area = option->rect;
  const bool tall = area.height() > area.width();
  const int length = tall ? area.height() : area.width();
  // The bands are counted in the device's pixels. At scales other than 1 and 2 the style's
  // lines fall between the device's pixels and come out differently where a band cuts them:
  // such screens get the plain painting.
  const qreal ratio = painter->device()->devicePixelRatio();
  const int band = (tall ? kTallBand : kWideBand) / (ratio == 2 ? 2 : 1);
  if (control != CC_ScrollBar || bar == nullptr || (ratio != 1 && ratio != 2) || length <= band) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // Each band is painted whole into a picture of its own and copied (a plain copy stays on
  // this thread). A clip would not do: the style sets clips of its own in place of ours. A
  // band paints the groove, whose lines run the bar's length, and the other parts that reach
  // into it.
  struct TPart {
    SubControl control;
    QRect rect;
  };
  std::vector<TPart> parts;
  for (SubControl part :
       {SC_ScrollBarSubPage, SC_ScrollBarAddPage, SC_ScrollBarSubLine, SC_ScrollBarAddLine,
        SC_ScrollBarFirst, SC_ScrollBarLast, SC_ScrollBarSlider}) {
    if (bar->subControls & part) {
      parts.push_back({part, subControlRect(CC_ScrollBar, bar, part, widget)});
    }
  }
  const QPoint along = tall ? QPoint(0, 1) : QPoint(1, 0);
  const QSize pictureSize = tall ? QSize(area.width(), band) : QSize(band, area.height());
  if (band_.size() != pictureSize * ratio) {
    band_ = QImage(pictureSize * ratio, QImage::Format_ARGB32_Premultiplied);
    band_.setDevicePixelRatio(ratio);
  }
  const QBrush background = option->palette.window();
  QStyleOptionSlider inBand = *bar;
  for (int from = 0; from < length;) {
    const int end = std::min(from + band, length);
    const QPoint origin = area.topLeft() + along * from;
    const QSize size = tall ? QSize(area.width(), end - from) : QSize(end - from, area.height());
    inBand.subControls = bar->subControls & SC_ScrollBarGroove;
    for (const TPart& part : parts) {
      // A part's outline may stand a pixel outside its rectangle.
      if (part.rect.adjusted(-2, -2, 2, 2).intersects(QRect(origin, size))) {
        inBand.subControls |= part.control;
      }
    }
    {
      QPainter bandPainter(&band_);
      bandPainter.fillRect(QRect(QPoint(), size), background);
      bandPainter.translate(-origin);
      QProxyStyle::drawComplexControl(control, &inBand, &bandPainter, widget);
    }
    painter->drawImage(QRectF(origin, size), band_, QRectF(QPointF(), QSizeF(size) * ratio));
    from = end;
  }
}

EditorScrollBar::EditorScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
  setStyle(&style_);
}

EditorScrollBar::TShown EditorScrollBar::Current() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return TShown{
      style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
      value() == minimum(), value() == maximum()};
}

void EditorScrollBar::sliderChange(SliderChange change) {
  if (painted_ && Current() == *painted_) return;
  QScrollBar::sliderChange(change);
}

void EditorScrollBar::paintEvent(QPaintEvent* event) {
  painted_ = Current();
  QScrollBar::paintEvent(event);
}

}  // namespace orv
