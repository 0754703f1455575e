#pragma once

// The program formatter: when the caret has left a row, the full-width operators, digits and
// letters of that row that stand outside quotes become half-width ("もし　Ａ＝１ならば" becomes
// "もし　A=1ならば"), and a label row written with an ASCII "*" gets the full-width "＊". It
// works on the row it formats and the three rows above it, never on the whole text.

#include <string>
#include <string_view>

namespace orv {

class TEditorEx;

// Whether a quotation opened in `text` (the rows above a row, joined) is still open at its
// end: "「" and "『" open, "」" and "』" close, a double quotation mark or a grave accent flips,
// and a backslash or "￥" hides the character after it.
bool QuotationLeftOpen(std::string_view text);

// The row with its convertible characters outside quotes made half-width; an escape ("\" or
// "￥") and the character after it become a backslash and that character unchanged.
std::string FormatRow(std::string_view row);

// The first two characters of a row in half-width form, leading blanks skipped: what decides
// whether the row is a label ("*main", "＊main") or the end of a comment ("*/").
std::string RowHead(std::string_view row);
// Whether a row begins with "*" but not with "*/" (half-width form, leading blanks skipped).
bool IsLabelRow(std::string_view row);

class TFormatter {
 public:
  // Formats the row the caret was on at the last run when the caret now stands on another
  // row; then remembers the caret's row. Quoted text continued from the rows above is left
  // alone. The caret keeps its place in the text.
  void Run(TEditorEx& editor);

  // A text loaded or made new: its caret starts on the first row, and no row of the text
  // before is taken for one of this text.
  void StartOver() { lastCaretRow_ = 0; }

  int LastCaretRow() const { return lastCaretRow_; }

 private:
  void FormatLeftRow(TEditorEx& editor, int row);

  int lastCaretRow_ = 0;
};

}  // namespace orv
