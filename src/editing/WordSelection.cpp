#include "editing/WordSelection.h"

#include <array>
#include <string>

#include "editor/EditorEx.h"
#include "foundation/cp932.h"
#include "foundation/sjis.h"

namespace orv {

namespace {

// Delimiters by code: a byte value, or lead byte * 256 + second byte.
struct TDelimiters {
  std::array<bool, 65536> is{};
  TDelimiters() {
    for (unsigned char c : std::string_view(" \t\r\n!\"#$%&'()=-~^|\\[]@{}*+;:<>,./?"))
      is[c] = true;
    const std::string wide =
        Sjis("　’！”＃＄％＆（）＝－～＾｜￥「」＠：；＿・＞＜、。＋＊÷『』？");
    for (std::size_t i = 0; i + 1 < wide.size(); i += 2) {
      is[static_cast<unsigned char>(wide[i]) * 256u + static_cast<unsigned char>(wide[i + 1])] =
          true;
    }
  }
};

const TDelimiters& Delimiters() {
  static const TDelimiters delimiters;
  return delimiters;
}

}  // namespace

bool IsOrvantaDelimiter(std::string_view c) {
  if (c.size() == 1) return Delimiters().is[static_cast<unsigned char>(c[0])];
  if (c.size() == 2) {
    return Delimiters()
        .is[static_cast<unsigned char>(c[0]) * 256u + static_cast<unsigned char>(c[1])];
  }
  return false;
}

bool SelectOrvantaWord(TEditorEx& editor) {
  if (editor.TextLength() == 0) return false;
  // The caret's row is the line: a line break is a delimiter, so the word never leaves it.
  const int caret = editor.SelStart();
  const int row = editor.PositionOf(caret).Row;
  const int rowStart = editor.RowStart(row);
  const std::string line = editor.RowText(row);
  const std::size_t caretCol = static_cast<std::size_t>(caret - rowStart);

  // The characters whose 1-based position in the text lies below the caret's offset: all
  // before the caret but a one-byte character right in front of it.
  std::size_t wordStart = 0;
  for (std::size_t i = 0; i < line.size() && i + 1 < caretCol;) {
    const std::size_t length = CharLengthAt(line, i);
    if (IsOrvantaDelimiter(std::string_view(line).substr(i, length))) wordStart = i + length;
    i += length;
  }
  std::size_t wordEnd = wordStart;
  while (wordEnd < line.size()) {
    const std::size_t length = CharLengthAt(line, wordEnd);
    if (IsOrvantaDelimiter(std::string_view(line).substr(wordEnd, length))) break;
    wordEnd += length;
  }
  editor.SetSelStart(rowStart + static_cast<int>(wordStart));
  editor.SetSelLength(static_cast<int>(wordEnd - wordStart));
  return true;
}

void SelectLumiraWord(TEditorEx& editor) {
  editor.SelectWordAtCaret();
  if (editor.SelLength() > 0) return;
  editor.SetSelStart(editor.SelStart() - 1);
  editor.SelectWordAtCaret();
}

}  // namespace orv
