/*
 * Keeps fixed-length lists of icons that a skin can swap at run time, and draws the built-in
 * tool-tab and toolbar pictures with QPainter. The constructor fills a list by calling draw for
 * each index; Replace keeps the length, stores the new size and emits changed for the views. Each
 * built-in picture is drawn by Drawn on a 32-unit grid at three pixel sizes, out of small shape
 * helpers.
 */
#include "gui/bindings/ImageList.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace orv {

// count fixes the length for good; zero or less gives a list whose every Icon is empty.
ImageList::ImageList(int count, const std::function<QIcon(int)>& draw, QObject* parent)
    : QObject(parent) {
  for (int i = 0; i < count; ++i) icons_.push_back(draw(i));
}

QIcon ImageList::Icon(int index) const {
  if (index < 0 || index >= Count()) return {};
  return icons_[static_cast<std::size_t>(index)];
}

void ImageList::Replace(std::vector<QIcon> icons, QSize size) {
  // Fits the skin to the list's length: 10 icons given to a 12-entry list leave 11 and 12 as null
  // icons, and extra ones are dropped.
  icons.resize(icons_.size());
  icons_ = std::move(icons);
  // Until the first Replace, the size stays 16 by 16.
  size_ = size;
  emit changed();
}

namespace {

// Pictures are drawn on a 32-unit grid and scaled, so they stay sharp at 16 and 24 pixels.
QIcon Drawn(const std::function<void(QPainter&)>& draw) {
  QIcon icon;
  // The icon holds all three sizes and picks the nearest one when shown.
  for (int side : {16, 24, 32}) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // At side 24 the scale is 0.75, so grid point 32 lands on the 24-pixel edge; the pen width
    // scales with it, 1.6 units becoming 1.2 pixels.
    p.scale(side / 32.0, side / 32.0);
    p.setPen(QPen(QColor(60, 60, 70), 1.6));
    draw(p);
    icon.addPixmap(pixmap);
  }
  return icon;
}

// The back panel and tab are drawn 15 percent darker; an open folder's front is a slanted polygon,
// a closed one a rectangle from y 12.
void Folder(QPainter& p, const QColor& colour, bool open) {
  p.setBrush(colour.darker(115));
  p.drawRect(QRectF(3, 8, 26, 20));
  p.drawRect(QRectF(3, 5, 11, 4));
  p.setBrush(colour);
  if (open) {
    p.drawPolygon(QPolygonF({QPointF(8, 14), QPointF(31, 14), QPointF(26, 28), QPointF(3, 28)}));
  } else {
    p.drawRect(QRectF(3, 12, 26, 16));
  }
}

void Page(QPainter& p, const QColor& colour) {
  p.setBrush(colour);
  p.drawRect(QRectF(6, 3, 20, 26));
  // The lighter pen stays set for anything the caller draws after Page.
  p.setPen(QPen(QColor(120, 120, 130), 1.4));
  // Draws text lines at y 10, 16 and 22.
  for (int y = 10; y <= 22; y += 6) p.drawLine(QPointF(10, y), QPointF(22, y));
}

void Window(QPainter& p, bool selected) {
  p.setBrush(selected ? QColor(255, 245, 200) : Qt::white);
  p.drawRect(QRectF(3, 5, 26, 22));
  p.setBrush(selected ? QColor(230, 120, 40) : QColor(60, 110, 190));
  p.drawRect(QRectF(3, 5, 26, 6));
}

void Eye(QPainter& p) {
  QPainterPath eye;
  eye.moveTo(3, 16);
  // Two quadratic curves meeting at x 3 and 29 make the almond outline.
  eye.quadTo(16, 4, 29, 16);
  eye.quadTo(16, 28, 3, 16);
  p.setBrush(Qt::white);
  p.drawPath(eye);
  p.setBrush(QColor(40, 90, 170));
  p.drawEllipse(QPointF(16, 16), 4.5, 4.5);
}

void Pencil(QPainter& p) {
  // Saved and restored, so the rotation does not carry into later drawing.
  p.save();
  p.translate(16, 16);
  p.rotate(45);
  p.setBrush(QColor(240, 190, 60));
  p.drawRect(QRectF(-4, -13, 8, 20));
  p.setBrush(QColor(230, 200, 160));
  p.drawPolygon(QPolygonF({QPointF(-4, 7), QPointF(4, 7), QPointF(0, 14)}));
  p.restore();
}

}  // namespace

// The indices follow kToolTabImageCount's list; pairs such as 0 and 1 share a shape and differ
// only in the open or selected flag.
QIcon BuiltInToolTabImage(int index) {
  switch (index) {
    case 0:
    case 1:
      return Drawn([index](QPainter& p) { Folder(p, QColor(240, 200, 90), index == 1); });
    case 2:
    case 3:
      return Drawn([index](QPainter& p) { Folder(p, QColor(150, 200, 120), index == 3); });
    case 4:  // a command: a play mark in a round badge
      return Drawn([](QPainter& p) {
        p.setBrush(QColor(60, 110, 190));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        // The triangle is filled without an outline.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(12, 9), QPointF(23, 16), QPointF(12, 23)}));
      });
    case 5:  // a variable: a box holding a value
      return Drawn([](QPainter& p) {
        p.setBrush(QColor(220, 80, 70));
        p.drawRoundedRect(QRectF(4, 6, 24, 20), 3, 3);
        p.setPen(QPen(Qt::white, 2.6));
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
      });
    case 6:
    case 7:
      return Drawn([index](QPainter& p) { Window(p, index == 7); });
    case 8:
      return Drawn([](QPainter& p) {
        // Everything shrinks to 0.7; Pencil's own translate of 16 adds to the 14 here, centring it
        // at (14 + 16) × 0.7 = 21 grid units, the eye's lower right.
        p.scale(0.7, 0.7);
        Eye(p);
        p.translate(14, 14);
        Pencil(p);
      });
    case 9:
      return Drawn(Eye);
    case 10:
      return Drawn(Pencil);
    case 11:
      return Drawn([](QPainter& p) { Page(p, QColor(250, 250, 235)); });
    // Out-of-range indices give an empty icon.
    default:
      return {};
  }
}

QIcon BuiltInToolsImage(int index) {
  switch (index) {
    case 0:  // load: an open folder
      return Drawn([](QPainter& p) { Folder(p, QColor(240, 200, 90), true); });
    case 1:  // save: a disk
      return Drawn([](QPainter& p) {
        p.setBrush(QColor(60, 100, 170));
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 4, 14, 9));
      });
    case 2:  // clear: a dust bin
      return Drawn([](QPainter& p) {
        p.setBrush(QColor(170, 175, 185));
        p.drawPolygon(QPolygonF({QPointF(8, 9), QPointF(24, 9), QPointF(22, 29), QPointF(10, 29)}));
        p.drawRect(QRectF(5, 5, 22, 4));
        p.drawLine(QPointF(13, 13), QPointF(14, 26));
        p.drawLine(QPointF(19, 13), QPointF(18, 26));
      });
    case 3:  // insert: a page with an arrow
      return Drawn([](QPainter& p) {
        Page(p, Qt::white);
        p.setPen(QPen(QColor(40, 140, 60), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 8), QPointF(16, 24));
        p.drawLine(QPointF(10, 18), QPointF(16, 24));
        p.drawLine(QPointF(22, 18), QPointF(16, 24));
      });
    default:
      return {};
  }
}

}  // namespace orv
