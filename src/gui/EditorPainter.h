#pragma once

// Paints a view (editor/EditorEx.h) on a fixed cell grid: one column per byte, so a two-byte
// character spans two cells, each character drawn at its own column whatever the font's
// fallback metrics. It is also the canvas of the paint overlay (OnDrawLine), which draws text
// over a painted row without touching its backgrounds.
//
// Glyphs are drawn a run at a time: the characters of one colour and style on a row go to the
// screen in one glyph run of the font, each at its own cell, instead of being laid out one by
// one as text. A character the font has no glyph for is drawn on its own, by the font's
// fallback, clipped to its cells. Given the widget's GlyphCells, characters on a known
// background are copied from their pictures instead.

#include <QFont>
#include <QFontMetrics>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/ColourScheme.h"
#include "editor/EditorEx.h"

class QPainter;

namespace orv {

class GlyphCells;

// Cells of text typed through the input method: two for a character CP932 holds in two bytes
// or cannot hold at all, one for the rest.
int PreeditCells(const QString& text);

class EditorPainter : public TLineCanvas {
 public:
  // `viewport`: the size of the widget's drawing area; `font`: the view's resolved font;
  // `cells`: pictures of characters kept for that font (none: every glyph is drawn);
  // `scheme`: dark on a dark desktop, where the design's colours give way to their dark set.
  EditorPainter(TEditorEx& editor, QPainter& painter, const QFont& font, QSize viewport,
                GlyphCells* cells = nullptr, TColourScheme scheme = TColourScheme::Light);

  // The background, the gutter, the display rows that meet `area` (each followed by the
  // overlay) and the ruler.
  void PaintRows(const QRect& area);
  void PaintRows(const QRegion& area);
  // An input-method composition, underlined, from the caret's cell on.
  void PaintPreedit(const QString& preedit);
  void PaintCaret(const QRect& caret);

  // The overlay: glyphs only, over whatever background the row has (selection included).
  void DrawBytes(int col, std::string_view bytes, TColor color, std::uint8_t style) override;

 private:
  // One character of a glyph run: where it starts and the cells it covers.
  struct TGlyphCell {
    char16_t unit;
    int x;
    int cells;
  };

  int XOf(int display) const;
  void PaintRow(const TDisplayRow& slice, int y);
  void PaintOverlay(const TDisplayRow& slice, int y);
  void FillCells(int x, int y, int cells, TColor color);
  // Adds a character to the run being gathered; false for one that has no glyph to draw
  // (drawn as a box instead).
  bool AddGlyph(int x, int cells, std::string_view text, int i, int length);
  void DrawSubstitute(int x, int y, int cells);
  // Draws the gathered run in one colour and style, and starts a new one. With the background
  // known the characters come from their pictures.
  void FlushGlyphs(int y, TColor color, std::uint8_t style,
                   std::optional<TColor> background = std::nullopt);
  void DrawGlyph(QPainter& painter, const QRawFont& raw, char16_t unit, QPointF baseline,
                 std::uint8_t style);
  const QRawFont& RawFont(std::uint8_t style);
  QFont StyledFont(std::uint8_t style) const;
  void DrawTabMark(int x, int y);
  void DrawRetMark(int x, int y);
  void DrawWrapMark(int x, int y);
  void PaintGutter(const TDisplayRow& slice, int y);
  void PaintRuler(const QRect& bounds);

  TColor Shown(TColor colour) const { return ShownColour(colour, scheme_); }

  TEditorEx& editor_;
  GlyphCells* cells_;
  TColourScheme scheme_;
  const TEditorProps& props_;
  QPainter& p_;
  const QFont& font_;
  QFontMetrics metrics_;
  QSize viewport_;
  std::string rowText_;
  std::vector<TGlyphCell> run_;
  std::vector<quint32> glyphs_;
  std::vector<QPointF> positions_;
  std::array<std::optional<QRawFont>, 16> rawFonts_;  // by style bits
  TDisplayRow caretSlice_;
  const TDisplayRow* overlayRow_ = nullptr;
  int overlayY_ = 0;
};

}  // namespace orv
