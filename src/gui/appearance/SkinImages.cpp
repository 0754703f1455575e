#include "gui/appearance/SkinImages.h"

#include <QImage>
#include <QPixmap>

#include "gui/bindings/ImageList.h"
#include "gui/bindings/QtUi.h"
#include "gui/shell/MainWindow.h"

namespace orv {

namespace {

// Cuts the strip into the list; a strip that cannot be read leaves the list with blank icons.
bool ReplaceFromStrip(ImageList& list, const std::string& bitmap, int size) {
  std::optional<std::vector<QIcon>> icons = CutIconStrip(PathToQString(bitmap), size, list.Count());
  list.Replace(icons ? std::move(*icons) : std::vector<QIcon>{}, QSize(size, size));
  return icons.has_value();
}

// The strip with every pixel of its top-left colour made transparent; null when unreadable.
QImage KeyedStrip(const QString& path) {
  QImage strip = QImage(path).convertToFormat(QImage::Format_ARGB32);
  if (strip.isNull()) return strip;
  const QRgb transparent = strip.pixel(0, 0);
  for (int y = 0; y < strip.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
    for (int x = 0; x < strip.width(); ++x) {
      if (line[x] == transparent) line[x] = qRgba(0, 0, 0, 0);
    }
  }
  return strip;
}

}  // namespace

std::optional<std::vector<QIcon>> CutIconStrip(const QString& path, int size, int count) {
  const QImage strip = KeyedStrip(path);
  if (strip.isNull()) return std::nullopt;
  // A screen scaled by two takes the twin drawn at twice the size; without one, the small
  // picture scaled up smoothly (the icon alone would be drawn with its pixels doubled).
  const QImage twin = KeyedStrip(DoubleSizeStripPath(path));
  const bool doubled =
      !twin.isNull() && twin.width() >= 2 * size * count && twin.height() >= 2 * size;
  std::vector<QIcon> icons;
  for (int i = 0; i < count; ++i) {
    const QImage small = strip.copy(i * size, 0, size, size);
    QPixmap large =
        QPixmap::fromImage(doubled ? twin.copy(2 * i * size, 0, 2 * size, 2 * size)
                                   : small.scaled(2 * size, 2 * size, Qt::IgnoreAspectRatio,
                                                  Qt::SmoothTransformation));
    large.setDevicePixelRatio(2);
    QIcon& icon = icons.emplace_back(QPixmap::fromImage(small));
    icon.addPixmap(large);
  }
  return icons;
}

QString DoubleSizeStripPath(const QString& path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  if (dot <= slash) return path + QStringLiteral("@2x");
  return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

QPixmap StripPreview(const QString& path) {
  const QImage strip = KeyedStrip(path);
  return strip.isNull() ? QPixmap() : QPixmap::fromImage(strip);
}

bool SkinPainter::ReplaceMainImages(const std::string& bitmap, int size) {
  return ReplaceFromStrip(window_.MainImages(), bitmap, size);
}

bool SkinPainter::ReplaceToolTabImages(const std::string& bitmap, int size) {
  return ReplaceFromStrip(window_.ToolTabImages(), bitmap, size);
}

void SkinPainter::RedrawTabBar() { window_.RedrawTabBar(); }

}  // namespace orv
