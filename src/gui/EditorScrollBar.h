#pragma once

#include <QImage>
#include <QProxyStyle>
#include <QScrollBar>
#include <optional>

namespace orv {

// The raster engine splits a fill of 96 spans or more into parts for the global
// thread pool and waits for them. A scroll bar's groove, its border lines and a wide bar's
// shapes are such fills: a dozen or more thread wake-ups per repaint, several times the cost
// of the painting itself on a small machine. This style paints a scroll bar in bands along its
// length, short enough to stay on the painting thread. The picture is the same but for a
// shade of anti-aliasing where a line cut by a band's edge begins.
class BandedScrollBarStyle : public QProxyStyle {
 public:
  // Device pixels of the bar's length per band. A fill of 96 spans or more goes to the threads; a
  // wide bar's slider has anti-aliased top and bottom edges, which make a span per pixel.
  static constexpr int kTallBand = 95;
  static constexpr int kWideBand = 32;

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override;

 private:
  mutable QImage band_;  // kept between paints
};

// The editor's scroll bar. With hundreds of thousands of rows a page moves the slider by less
// than a pixel; it repaints only when what it shows changed: the slider's place and size, or
// whether the value stands at an end (the arrows' look).
class EditorScrollBar : public QScrollBar {
 public:
  EditorScrollBar(Qt::Orientation orientation, QWidget* parent);

 protected:
  void sliderChange(SliderChange change) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct TShown {
    QRect slider;
    bool atMinimum = false;
    bool atMaximum = false;
    bool operator==(const TShown&) const = default;
  };
  TShown Current() const;

  BandedScrollBarStyle style_;
  std::optional<TShown> painted_;  // none before the first paint
};

}  // namespace orv
