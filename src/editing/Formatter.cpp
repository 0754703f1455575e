/*
 * Converts a row the caret has left to half-width, with the quote tracking this needs.
 * TFormatterChars is built once on first use and holds the Shift-JIS quote and escape characters
 * plus a 65536-entry table of convertible two-byte codes. TFormatter::Run decides when a row is
 * formatted, and QuotationLeftOpen checks up to three rows above it. FormatLeftRow then chooses,
 * by RowHead, between FormatRow and the label rewrite, and writes the row back while keeping the
 * caret at the same text.
 */
#include "editing/Formatter.h"

#include <algorithm>
#include <array>

#include "editor/EditorEx.h"
#include "foundation/cp932.h"
#include "foundation/sjis.h"

namespace orv {

namespace {

struct TFormatterChars {
  // The two-byte characters the formatter makes half-width, by their code.
  std::array<bool, 65536> convertible{};
  std::string openQuote1 = Sjis("「"), openQuote2 = Sjis("『");
  std::string closeQuote1 = Sjis("」"), closeQuote2 = Sjis("』");
  std::string yen = Sjis("￥");

  TFormatterChars() {
    const std::string set = Sjis(
        "＊／＋－％＝＜＞’？０１２３４５６７８９，＠（）｛｝＃！"
        "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ"
        "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｜＆");
    // The set holds only two-byte characters, so it is read in pairs; the index is lead byte * 256
    // + second byte, always below 65536.
    for (std::size_t i = 0; i + 1 < set.size(); i += 2) {
      convertible[static_cast<unsigned char>(set[i]) * 256u +
                  static_cast<unsigned char>(set[i + 1])] = true;
    }
  }

  bool IsEscape(std::string_view c) const { return c == "\\" || c == yen; }
  bool IsQuote(std::string_view c) const {
    return c == "\"" || c == "`" || c == openQuote1 || c == openQuote2 || c == closeQuote1 ||
           c == closeQuote2;
  }
  bool IsConvertible(std::string_view c) const {
    return c.size() == 2 &&
           convertible[static_cast<unsigned char>(c[0]) * 256u + static_cast<unsigned char>(c[1])];
  }
};

const TFormatterChars& Chars() {
  static const TFormatterChars chars;
  return chars;
}

std::string_view CharAt(std::string_view text, std::size_t i) {
  return text.substr(i, CharLengthAt(text, i));
}

}  // namespace

bool QuotationLeftOpen(std::string_view text) {
  const TFormatterChars& chars = Chars();
  bool inside = false;
  for (std::size_t i = 0; i < text.size();) {
    const std::string_view c = CharAt(text, i);
    i += c.size();
    if (chars.IsEscape(c)) {
      // The escaped character is skipped whatever it is, so an escaped quote never changes the
      // state.
      i += CharLengthAt(text, i);
    } else if (c == chars.openQuote1 || c == chars.openQuote2) {
      inside = true;
    } else if (c == chars.closeQuote1 || c == chars.closeQuote2) {
      inside = false;
    } else if (c == "\"" || c == "`") {
      inside = !inside;
    }
  }
  return inside;
}

std::string FormatRow(std::string_view row) {
  const TFormatterChars& chars = Chars();
  std::string out;
  out.reserve(row.size());
  bool quoted = false;
  for (std::size_t i = 0; i < row.size();) {
    const std::string_view c = CharAt(row, i);
    i += c.size();
    // An escape at the row's end, with nothing after it, is copied unchanged; otherwise "￥" also
    // comes out as a backslash.
    if (chars.IsEscape(c) && i < row.size()) {
      const std::string_view escaped = CharAt(row, i);
      i += escaped.size();
      out += '\\';
      out += escaped;
    } else if (chars.IsQuote(c)) {
      // Here every quote, the corner brackets included, only toggles, unlike in QuotationLeftOpen.
      quoted = !quoted;
      out += c;
    } else if (!quoted && chars.IsConvertible(c)) {
      out += ToHalfWidth(c);
    } else {
      out += c;
    }
  }
  return out;
}

std::string RowHead(std::string_view row) {
  // Only the first two characters after the leading blanks matter: no need to convert the row.
  static const std::string wideSpace = Sjis("　");
  std::size_t i = 0;
  while (i < row.size()) {
    const std::string_view c = CharAt(row, i);
    // Blanks are control bytes, the ASCII space and the wide space.
    if (!(c.size() == 1 && static_cast<unsigned char>(c[0]) <= ' ') && c != wideSpace) break;
    i += c.size();
  }
  const std::size_t first = CharLengthAt(row, i);
  return ToHalfWidth(row.substr(i, first + CharLengthAt(row, i + first)));
}

bool IsLabelRow(std::string_view row) {
  const std::string head = RowHead(row);
  return head.starts_with('*') && !head.starts_with("*/");
}

void TFormatter::Run(TEditorEx& editor) {
  const int row = lastCaretRow_;
  // Nothing happens while the caret stays on the same row, and lastCaretRow_ is not updated then
  // either.
  if (editor.CaretRow() == row) return;
  // A remembered row that no longer exists, for instance after deletions, is skipped, but tracking
  // still moves on.
  if (row >= 0 && row < editor.RowCount()) {
    std::string above;
    // Only rows row-3 to row-1 are joined: row 5 looks at rows 2, 3 and 4, so a quote opened
    // earlier than that is not seen.
    for (int r = std::max(row - 3, 0); r < row; ++r) above += editor.RowText(r);
    if (!QuotationLeftOpen(above)) FormatLeftRow(editor, row);
  }
  lastCaretRow_ = editor.CaretRow();
}

void TFormatter::FormatLeftRow(TEditorEx& editor, int row) {
  const std::string text = editor.RowText(row);
  const std::string head = RowHead(text);
  std::string formatted;
  if (!head.starts_with('*')) {
    formatted = FormatRow(text);
  } else if (!head.starts_with("*/") && text.starts_with('*')) {
    formatted = ReplaceText(text, "*", Sjis("＊"), true);
  } else {
    return;  // "＊main", " *main" and "*/" stay as written
  }
  if (formatted == text) return;
  // The caret stays on its own row: it moves with the text only when the row lies above it.
  const int caret = editor.SelStart();
  // below means the caret lies in a later row, so it shifts by the change in length: a row
  // shrinking from 10 to 7 bytes moves a later caret back by 3.
  const bool below = caret >= editor.RowStart(row) + editor.RowLength(row);
  const int delta = static_cast<int>(formatted.size()) - static_cast<int>(text.size());
  editor.SetRowText(row, formatted);
  editor.SetSelStart(below ? caret + delta : caret);
}

}  // namespace orv
