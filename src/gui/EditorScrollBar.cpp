#include "gui/EditorScrollBar.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionSlider>
#include <vector>

namespace orv {

void BandedScrollBarStyle::drawComplexControl(ComplexControl control,
                                              const QStyleOptionComplex* option, QPainter* painter,
                                              const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  const QRect area = option->rect;
  const bool tall = area.height() > area.width();
  const int length = tall ? area.height() : area.width();
  const int band = tall ? kTallBand : kWideBand;
  if (control != CC_ScrollBar || bar == nullptr || length <= band) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // Each band is painted whole into a picture of its own and copied (a plain copy stays on
  // this thread). A clip would not do: the style sets clips of its own in place of ours. A
  // band paints only the parts that reach into it.
  struct TPart {
    SubControl control;
    QRect rect;
  };
  std::vector<TPart> parts;
  for (SubControl part :
       {SC_ScrollBarGroove, SC_ScrollBarSubPage, SC_ScrollBarAddPage, SC_ScrollBarSubLine,
        SC_ScrollBarAddLine, SC_ScrollBarFirst, SC_ScrollBarLast, SC_ScrollBarSlider}) {
    if (bar->subControls & part) {
      parts.push_back({part, subControlRect(CC_ScrollBar, bar, part, widget)});
    }
  }
  const qreal ratio = painter->device()->devicePixelRatio();
  const QPoint along = tall ? QPoint(0, 1) : QPoint(1, 0);
  const QSize bandSize = tall ? QSize(area.width(), band) : QSize(band, area.height());
  if (band_.size() != bandSize * ratio) {
    band_ = QImage(bandSize * ratio, QImage::Format_ARGB32_Premultiplied);
    band_.setDevicePixelRatio(ratio);
  }
  const QBrush background = option->palette.window();
  QStyleOptionSlider inBand = *bar;
  for (int from = 0; from < length; from += band) {
    const QPoint origin = area.topLeft() + along * from;
    inBand.subControls = SC_None;
    for (const TPart& part : parts) {
      if (part.rect.intersects(QRect(origin, bandSize))) inBand.subControls |= part.control;
    }
    {
      QPainter bandPainter(&band_);
      bandPainter.fillRect(QRect(QPoint(), bandSize), background);
      bandPainter.translate(-origin);
      QProxyStyle::drawComplexControl(control, &inBand, &bandPainter, widget);
    }
    painter->drawImage(origin, band_);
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
  if (hasPainted_ && Current() == painted_) return;
  QScrollBar::sliderChange(change);
}

void EditorScrollBar::paintEvent(QPaintEvent* event) {
  painted_ = Current();
  hasPainted_ = true;
  QScrollBar::paintEvent(event);
}

}  // namespace orv
