#include "gui/GlyphCells.h"

#include <QColor>
#include <QPainter>

namespace orv {

namespace {

// Enough for the characters of a long text in a few colours (each picture is about a
// kilobyte); beyond it the pictures not asked for lately make room.
constexpr std::size_t kMaxPictures = 8192;

}  // namespace

GlyphCells::GlyphCells() {
  pictures_.reserve(kMaxPictures);
  hand_ = pictures_.end();
}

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
  if (found == pictures_.end() && pictures_.size() >= kMaxPictures) MakeRoom();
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

// A second chance, one picture at a time: a hand goes round the pictures, sparing those asked
// for since it last passed them, and the first one that was not makes room. Each new picture
// pays a little instead of one paint now and then dropping thousands (over 10 ms).
void GlyphCells::MakeRoom() {
  for (;;) {
    if (hand_ == pictures_.end()) hand_ = pictures_.begin();
    if (!hand_->second.used) {
      hand_ = pictures_.erase(hand_);
      return;
    }
    hand_->second.used = false;
    ++hand_;
  }
}

}  // namespace orv
