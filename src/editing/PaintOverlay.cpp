#include "editing/PaintOverlay.h"

#include <string>

#include "editing/Formatter.h"
#include "editor/EditorEx.h"
#include "foundation/cp932.h"
#include "foundation/sjis.h"

namespace orv {

namespace {

// Draws from the first `marker` of the row to its end, when the row has one.
void DrawFrom(std::string_view marker, const TDrawLineInfo& row, TLineCanvas& canvas,
              const TFountainColor& colour) {
  const int at = PosFrom(marker, row.Text, 1);
  if (at == 0) return;
  canvas.DrawBytes(at - 1, row.Text.substr(static_cast<std::size_t>(at - 1)), colour.Color,
                   colour.Style);
}

}  // namespace

void DrawRowOverlay(const TDrawLineInfo& row, TLineCanvas& canvas, const TEditorProps& props) {
  if (IsLabelRow(row.Text)) {
    canvas.DrawBytes(0, row.Text, props.Reserve.Color,
                     static_cast<std::uint8_t>(props.Reserve.Style | fsBold));
    return;
  }
  if (PosFrom("//", row.Text, 1) > 0) {
    // An address is no comment ("https://" as much as "http://").
    if (PosFrom("http://", row.Text, 1) > 0 || PosFrom("https://", row.Text, 1) > 0) return;
    DrawFrom("//", row, canvas, props.Comment);
  }
  static const std::string kNote = Sjis("※");
  static const std::string kQuote = Sjis("’");
  DrawFrom(kNote, row, canvas, props.Comment);
  DrawFrom(kQuote, row, canvas, props.Comment);
}

}  // namespace orv
