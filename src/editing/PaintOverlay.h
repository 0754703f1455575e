#pragma once

// What the editors draw over a painted row: a label row ("*main") again in the reserved-word
// colour and bold, and comments the highlighter does not colour ("//", "※", "’" to the end of
// the row) in the comment colour. It runs for every painted row, so it only looks at the row.

namespace orv {

class TLineCanvas;
struct TDrawLineInfo;
struct TEditorProps;

void DrawRowOverlay(const TDrawLineInfo& row, TLineCanvas& canvas, const TEditorProps& props);

}  // namespace orv
