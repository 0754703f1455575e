#pragma once

// The view properties of an editor: what the editor settings dialog offers and what section
// "TEditor" of the settings file stores. Copying them from one view to another is a plain
// assignment (TEditorEx::SetProps).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/Fountain.h"
#include "foundation/cp932.h"

namespace orv {

struct TEditorProps {
  // The widget falls back to an installed Japanese monospace font when the face is missing.
  // Defined here, before FontName's initialiser reads it, so that a TEditorProps made at
  // start-up in any file finds it ready.
  static inline const std::string DefaultFontName = Sjis("ＭＳ ゴシック");

  // Font. FontHeight is the character cell height in pixels; the settings file's font.size
  // is in points (FontSizePoints, at 96 pixels per inch).
  std::string FontName = DefaultFontName;
  int FontHeight = 17;
  std::uint8_t FontStyle = 0;  // TFontStyle bits

  // Colours (0x00BBGGRR). The fountain's triples override them per token; a clNone there
  // falls back to these.
  TColor TextColor = clBlack;
  TColor BackColor = clWhite;
  TColor SelectionColor = clWhite;
  TColor SelectionBkColor = clNavy;
  TColor LineNumberColor = clBlack;
  TColor LineNumberBkColor = clSilver;
  TColor RulerColor = clBlack;
  TColor RulerBkColor = clSilver;
  TColor MarkColor = 0x808000;     // end-of-file, line-end, tab and wrap marks (teal)
  TColor UnderlineColor = clNavy;  // the caret line's underline
  TColor RowMarkColor = clRed;     // numbered marks in the gutter
  // The view's own colours for kinds of text, as the design settings give them; the paint
  // overlay of the main window draws with Reserve and Comment.
  TFountainColor Reserve{clNone, clNone, fsBold};
  TFountainColor Comment{clMaroon, clNone, 0};
  TFountainColor Int{clGreen, clNone, 0};
  TFountainColor Str{clNavy, clNone, 0};
  TFountainColor Symbol{clBlue, clNone, 0};

  // Layout, in pixels.
  int LeftMargin = 4;  // between the gutter and the text
  int TopMargin = 2;   // above the first row (below the ruler)
  int RowSpacing = 2;  // added to the font height

  // What is shown.
  bool ShowLineNumbers = true;
  bool ShowRuler = true;
  bool ShowEofMark = true;
  bool ShowRetMark = true;
  bool ShowWrapMark = true;
  bool ShowTabMark = true;
  bool ShowUnderline = true;  // underline the caret's row
  bool ShowHScrollBar = true;
  bool ShowVScrollBar = true;

  // Editing behaviour.
  int TabWidth = 4;  // tab stops every TabWidth columns
  bool TabKeyInsertsTab = true;
  bool AutoIndent = true;
  bool BackSpaceUnIndent = true;
  bool FreeCaret = false;  // true: the caret may stand past the end of a row (not offered)
  bool NextLine = true;    // Right at a row's end goes to the next row
  bool RowSelect = true;   // a click in the left margin selects rows
  bool WordWrap = false;
  int WrapWidth = 80;  // bytes (display columns) per display row when wrapping
  int UndoLimit = 64;

  int FontSizePoints() const;          // FontHeight in points, rounded
  void SetFontSizePoints(int points);  // sets FontHeight

  // As "key=value" pairs in a fixed order (section "TEditor"); FromKeyValues reads them back,
  // keeping the current value for a key that is missing or malformed and ignoring unknown
  // keys, so an older or hand-edited section never breaks the editor.
  std::vector<std::pair<std::string, std::string>> ToKeyValues() const;
  void FromKeyValues(const std::vector<std::pair<std::string, std::string>>& values);

  friend bool operator==(const TEditorProps&, const TEditorProps&) = default;
};

}  // namespace orv
