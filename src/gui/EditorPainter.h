#pragma once

// Paints a view (editor/EditorEx.h) on a fixed cell grid: one column per byte, so a two-byte
// character spans two cells, each character drawn at its own column whatever the font's
// fallback metrics. It is also the canvas of the paint overlay (OnDrawLine), which draws text
// over a painted row without touching its backgrounds.

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QSize>
#include <QString>
#include <string>
#include <string_view>

#include "editor/EditorEx.h"

class QPainter;

namespace orv {

// Cells of text typed through the input method: two for a character CP932 holds in two bytes
// or cannot hold at all, one for the rest.
int PreeditCells(const QString& text);

class EditorPainter : public TLineCanvas {
 public:
  // `viewport`: the size of the widget's drawing area; `font`: the view's resolved font.
  EditorPainter(TEditorEx& editor, QPainter& painter, const QFont& font, QSize viewport);

  // The background, the gutter, the display rows that meet `area` (each followed by the
  // overlay) and the ruler.
  void PaintRows(const QRect& area);
  // An input-method composition, underlined, from the caret's cell on.
  void PaintPreedit(const QString& preedit);
  void PaintCaret(const QRect& caret);

  // The overlay: glyphs only, over whatever background the row has (selection included).
  void DrawBytes(int col, std::string_view bytes, TColor color, std::uint8_t style) override;

 private:
  int XOf(int display) const;
  void PaintRow(const TDisplayRow& slice, int y);
  void PaintOverlay(const TDisplayRow& slice, int y);
  void FillCells(int x, int y, int cells, TColor color);
  void DrawGlyph(int x, int y, int cells, std::string_view text, int i, int length, TColor color,
                 std::uint8_t style);
  QFont StyledFont(std::uint8_t style) const;
  void DrawTabMark(int x, int y);
  void DrawRetMark(int x, int y);
  void DrawWrapMark(int x, int y);
  void PaintGutter(const TDisplayRow& slice, int y);
  void PaintRuler();

  TEditorEx& editor_;
  const TEditorProps& props_;
  QPainter& p_;
  const QFont& font_;
  QFontMetrics metrics_;
  QSize viewport_;
  std::string rowText_;
  TDisplayRow caretSlice_;
  const TDisplayRow* overlayRow_ = nullptr;
  int overlayY_ = 0;
};

}  // namespace orv
