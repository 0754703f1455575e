#pragma once

// Characters drawn once onto their background and kept as pictures of their cells. Painting a
// row then copies each character's cells instead of blending its glyph into the screen again,
// which is most of what painting text costs. The pictures are those the glyphs would give
// drawn there directly; the owner clears them when its font changes.

#include <QImage>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "editor/Fountain.h"

class QColor;
class QPainter;

namespace orv {

class GlyphCells {
 public:
  struct Key {
    char16_t unit = 0;
    std::uint8_t style = 0;
    std::uint8_t cells = 1;
    TColor fg = 0;
    TColor bg = 0;
    bool operator==(const Key&) const = default;
  };

  GlyphCells();
  GlyphCells(const GlyphCells&) = delete;
  GlyphCells& operator=(const GlyphCells&) = delete;

  // The picture of a character: `size` pixels filled with `background` (the key's), then
  // `draw`n on, the first time it is asked for.
  const QImage& Get(const Key& key, QSize size, const QColor& background,
                    const std::function<void(QPainter&)>& draw);
  void Clear() {
    pictures_.clear();
    hand_ = pictures_.end();
  }
  std::size_t Count() const { return pictures_.size(); }

 private:
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Picture {
    QImage image;
    bool used = true;  // asked for since the last eviction
  };
  void MakeRoom();

  using Pictures = std::unordered_map<Key, Picture, KeyHash>;
  Pictures pictures_;  // room made for all of them: the hand stays valid
  Pictures::iterator hand_;
};

}  // namespace orv
