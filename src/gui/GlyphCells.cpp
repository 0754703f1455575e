#include "gui/GlyphCells.h"

#include <QColor>

namespace orv {

namespace {

// Enough for the characters of a long text in a few colours (each picture is about a
// kilobyte); beyond it the pictures not asked for lately make room.
constexpr std::size_t kMaxPictures = 8192;
// Twice as many slots keeps the probes short.
constexpr std::size_t kSlots = 2 * kMaxPictures;
static_assert((kSlots & (kSlots - 1)) == 0);

}  // namespace

GlyphCells::GlyphCells() : slots_(kSlots) {}

void GlyphCells::Clear() {
  for (Slot& slot : slots_) slot = Slot{};
  count_ = 0;
  hand_ = 0;
}

std::size_t GlyphCells::Home(const Key& key) const {
  std::uint64_t h = (static_cast<std::uint64_t>(key.unit) << 16) |
                    (static_cast<std::uint64_t>(key.style) << 8) | key.cells;
  h ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.fg)) << 32) ^
       static_cast<std::uint32_t>(key.bg) * 0x9E3779B1u;
  return static_cast<std::size_t>(h * 0x9E3779B97F4A7C15ull >> 40) & (kSlots - 1);
}

const QImage* GlyphCells::Find(const Key& key, QSize size) {
  for (std::size_t i = Home(key);; i = (i + 1) & (kSlots - 1)) {
    Slot& slot = slots_[i];
    if (!slot.full) return nullptr;
    if (slot.key == key) {
      if (slot.size != size) return nullptr;
      if (!slot.used) slot.used = true;  // a line left clean needs no writing back
      return &slot.image;
    }
  }
}

QImage GlyphCells::Blank(QSize size, const QColor& background) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(background);
  return image;
}

const QImage& GlyphCells::Put(const Key& key, QSize size, QImage image) {
  std::size_t i = Home(key);
  for (; slots_[i].full; i = (i + 1) & (kSlots - 1)) {
    if (slots_[i].key == key) break;  // drawn before at another size: replaced
  }
  if (!slots_[i].full) {
    if (count_ >= kMaxPictures) {
      MakeRoom();
      return Put(key, size, std::move(image));  // the room made may have moved the slots
    }
    ++count_;
  }
  Slot& slot = slots_[i];
  slot.key = key;
  slot.full = true;
  slot.used = true;
  slot.size = size;
  slot.image = std::move(image);
  return slot.image;
}

// Linear probing without tombstones: the pictures after the freed slot that would not be found
// past the gap move back into it.
void GlyphCells::Erase(std::size_t at) {
  std::size_t gap = at;
  for (std::size_t i = (gap + 1) & (kSlots - 1); slots_[i].full; i = (i + 1) & (kSlots - 1)) {
    const std::size_t home = Home(slots_[i].key);
    // Movable into the gap unless its home lies cyclically in (gap, i].
    if (((i - home) & (kSlots - 1)) >= ((i - gap) & (kSlots - 1))) {
      slots_[gap] = std::move(slots_[i]);
      gap = i;
    }
  }
  slots_[gap] = Slot{};
  --count_;
}

// A second chance, one picture at a time: a hand goes round the pictures, sparing those asked
// for since it last passed them, and the first one that was not makes room. Each new picture
// pays a little instead of one paint now and then dropping thousands (over 10 ms).
void GlyphCells::MakeRoom() {
  for (;; hand_ = (hand_ + 1) & (kSlots - 1)) {
    Slot& slot = slots_[hand_];
    if (!slot.full) continue;
    if (!slot.used) {
      Erase(hand_);
      return;
    }
    slot.used = false;
  }
}

}  // namespace orv
