/*
 * Supplies the ten main toolbar pictures. MainImage asks the desktop icon theme for a standard
 * name and falls back to BuiltInMainImage. That function paints the same picture with QPainter on
 * a 32-unit grid at 16, 24, 32 and 48 pixels. An index outside 0..kMainImageCount-1 gives a null
 * icon. The order of kThemeNames must match the case numbers in DrawImage, since one index selects
 * both the theme name and the drawing.
 */
#include "gui/shell/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace orv {

namespace {

const char* const kThemeNames[kMainImageCount] = {"document-new",
                                                  "document-open",
                                                  "document-save",
                                                  "edit-undo",
                                                  "edit-cut",
                                                  "edit-copy",
                                                  "edit-paste",
                                                  "media-playback-start",
                                                  "media-playback-stop",
                                                  "media-playback-pause"};

// Drawn on a 32-unit grid and scaled, so the pictures stay sharp at 16 and 24 pixels.
void DrawPage(QPainter& p, QRectF r, const QColor& fill) {
  // The outline cuts 7 units off the top-right corner, and the two lines below draw the folded
  // flap.
  QPainterPath page;
  page.moveTo(r.left(), r.top());
  page.lineTo(r.right() - 7, r.top());
  page.lineTo(r.right(), r.top() + 7);
  page.lineTo(r.right(), r.bottom());
  page.lineTo(r.left(), r.bottom());
  page.closeSubpath();
  p.setBrush(fill);
  p.drawPath(page);
  p.drawLine(QPointF(r.right() - 7, r.top()), QPointF(r.right() - 7, r.top() + 7));
  p.drawLine(QPointF(r.right() - 7, r.top() + 7), QPointF(r.right(), r.top() + 7));
}

void DrawImage(QPainter& p, int index) {
  // Widths are in grid units and scale with the picture: 1.6 becomes 0.8 pixels at 16 and 1.2 at
  // 24.
  const QPen outline(QColor(60, 60, 70), 1.6);
  p.setPen(outline);
  switch (index) {
    case 0:  // New: a blank page with a spark
      DrawPage(p, QRectF(7, 3, 18, 26), Qt::white);
      p.setPen(QPen(QColor(230, 160, 0), 2.2));
      p.drawLine(QPointF(22, 18), QPointF(30, 26));
      p.drawLine(QPointF(30, 18), QPointF(22, 26));
      break;
    case 1: {  // Open: a folder
      p.setBrush(QColor(240, 200, 90));
      p.drawRect(QRectF(3, 9, 26, 18));
      p.drawRect(QRectF(3, 6, 10, 4));
      p.setBrush(QColor(250, 225, 130));
      // The front of the folder is shifted right at the top and left at the bottom, so it looks
      // opened.
      QPolygonF flap({QPointF(7, 14), QPointF(31, 14), QPointF(27, 27), QPointF(3, 27)});
      p.drawPolygon(flap);
      break;
    }
    case 2:  // Save: a floppy disk
      p.setBrush(QColor(60, 100, 170));
      p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(9, 4, 14, 9));
      p.setBrush(QColor(200, 200, 210));
      p.drawRect(QRectF(8, 18, 16, 10));
      break;
    case 3: {  // Undo: an arrow bending back to the left
      // Round caps keep the ends of the thick arc soft. The filled triangle drawn next, with no
      // pen, is the arrowhead at the arc's start.
      p.setPen(QPen(QColor(40, 110, 200), 3.2, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      QPainterPath arc;
      arc.moveTo(9, 13);
      arc.cubicTo(16, 6, 30, 8, 27, 19);
      arc.cubicTo(25, 25, 19, 27, 14, 26);
      p.drawPath(arc);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(40, 110, 200));
      p.drawPolygon(QPolygonF({QPointF(3, 13), QPointF(13, 6), QPointF(13, 20)}));
      break;
    }
    case 4:  // Cut: scissors
      p.setPen(QPen(QColor(80, 80, 90), 2.4));
      p.drawLine(QPointF(10, 3), QPointF(20, 21));
      p.drawLine(QPointF(22, 3), QPointF(12, 21));
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(QColor(200, 40, 40), 2.4));
      p.drawEllipse(QPointF(10, 25), 4.5, 4.5);
      p.drawEllipse(QPointF(22, 25), 4.5, 4.5);
      break;
    case 5:  // Copy: two pages
      DrawPage(p, QRectF(4, 3, 16, 20), QColor(235, 235, 240));
      DrawPage(p, QRectF(12, 9, 16, 20), Qt::white);
      break;
    case 6:  // Paste: a clipboard with a page
      p.setBrush(QColor(190, 140, 80));
      p.drawRoundedRect(QRectF(4, 5, 20, 24), 2, 2);
      p.setBrush(QColor(170, 170, 180));
      p.drawRect(QRectF(9, 2, 10, 6));
      DrawPage(p, QRectF(14, 12, 15, 18), Qt::white);
      break;
    case 7:  // Run: a green triangle
      p.setBrush(QColor(40, 170, 60));
      p.drawPolygon(QPolygonF({QPointF(8, 4), QPointF(28, 16), QPointF(8, 28)}));
      break;
    case 8:  // Stop: a red square
      p.setBrush(QColor(210, 50, 40));
      p.drawRoundedRect(QRectF(6, 6, 20, 20), 2, 2);
      break;
    case 9:  // Pause: two bars
      p.setBrush(QColor(40, 110, 200));
      p.drawRoundedRect(QRectF(7, 5, 7, 22), 1.5, 1.5);
      p.drawRoundedRect(QRectF(18, 5, 7, 22), 1.5, 1.5);
      break;
    // Any other index draws nothing, leaving the pixmap transparent.
    default:
      break;
  }
}

QPixmap Picture(int index, int side) {
  QPixmap pixmap(side, side);
  // A new QPixmap's contents are undefined, so it is cleared before painting.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Maps the 32-unit grid onto the pixmap. At 24 pixels the factor is 0.75, so grid point (32, 32)
  // lands on (24, 24).
  p.scale(side / 32.0, side / 32.0);
  DrawImage(p, index);
  return pixmap;
}

}  // namespace

QIcon BuiltInMainImage(int index) {
  if (index < 0 || index >= kMainImageCount) return {};
  QIcon icon;
  // Several sizes let the icon pick the nearest one instead of scaling a single bitmap.
  for (int side : {16, 24, 32, 48}) icon.addPixmap(Picture(index, side));
  return icon;
}

QIcon MainImage(int index) {
  if (index < 0 || index >= kMainImageCount) return {};
  // fromTheme returns the built-in icon when the current theme has no icon by that name.
  return QIcon::fromTheme(QString::fromLatin1(kThemeNames[index]), BuiltInMainImage(index));
}

}  // namespace orv
