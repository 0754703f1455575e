#pragma once

// Characters drawn once onto their background and kept as pictures of their cells. Painting a
// row then copies each character's cells instead of blending its glyph into the screen again,
// which is most of what painting text costs. The pictures are those the glyphs would give
// drawn there directly; the owner clears them when its font changes.

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <utility>
#include <vector>

#include "editor/Fountain.h"

class QColor;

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
  // `draw`n on (called with a QPainter&), the first time it is asked for. A template so that a
  // character already drawn costs no callable wrapped on the heap.
  template <class Draw>
  const QImage& Get(const Key& key, QSize size, const QColor& background, Draw&& draw) {
    if (const QImage* found = Find(key, size)) return *found;
    QImage image = Blank(size, background);
    {
      QPainter painter(&image);
      draw(painter);
    }
    return Put(key, size, std::move(image));
  }
  void Clear();
  std::size_t Count() const { return count_; }

 private:
  // Key, size and picture side by side in one open-addressed table, so that finding a drawn
  // character costs one cache line rather than a bucket, a node and the picture's own data.
  struct alignas(64) Slot {
    Key key;
    bool full = false;
    bool used = false;  // asked for since the hand last passed
    QSize size;
    QImage image;
  };

  const QImage* Find(const Key& key, QSize size);
  static QImage Blank(QSize size, const QColor& background);
  const QImage& Put(const Key& key, QSize size, QImage image);
  std::size_t Home(const Key& key) const;
  void Erase(std::size_t at);
  void MakeRoom();

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  std::size_t hand_ = 0;
};

}  // namespace orv
