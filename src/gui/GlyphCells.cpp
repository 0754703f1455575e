#include "gui/GlyphCells.h"

#include <QColor>
#include <QPainter>

namespace orv {

namespace {

// Enough for the characters of a long text in a few colours (each picture is about a
// kilobyte); beyond it the pictures not asked for lately make room.
constexpr std::size_t kMaxPictures = 8192;

}  // namespace

std::size_t GlyphCells::KeyHash::operator()(const Key& key) const {
  std::uint64_t h = (static_cast<std::uint64_t>(key.unit) << 16) |
                    (static_cast<std::uint64_t>(key.style) << 8) | key.cells;
  h ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.fg)) << 32) ^
       static_cast<std::uint32_t>(key.bg) * 0x9E3779B1u;
  return static_cast<std::size_t>(h * 0x9E3779B97F4A7C15ull >> 16);
}

const QImage& GlyphCells::Get(const Key& key, QSize size, const QColor& background,
                              const std::function<void(QPainter&)>& draw) {
  auto found = pictures_.find(key);
  if (found != pictures_.end() && found->second.image.size() == size) {
    found->second.used = true;
    return found->second.image;
  }
  if (pictures_.size() >= kMaxPictures) Evict();
  QImage image(size, QImage::Format_RGB32);
  image.fill(background);
  {
    QPainter painter(&image);
    draw(painter);
  }
  Picture& picture = pictures_[key];
  picture.image = std::move(image);
  picture.used = true;
  return picture.image;
}

// A second chance: pictures not asked for since the last eviction go, the others stay and
// have to be asked for again to survive the next one.
void GlyphCells::Evict() {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.used) {
      it->second.used = false;
      ++it;
    } else {
      it = pictures_.erase(it);
    }
  }
  // Every one was in use: half of them go.
  for (auto it = pictures_.begin(); pictures_.size() > kMaxPictures / 2;) {
    it = pictures_.erase(it);
  }
}

}  // namespace orv
