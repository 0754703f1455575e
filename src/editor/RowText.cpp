/*
 * Steps through Shift-JIS rows from byte 0, since only stepping from the row's start tells where a
 * character begins; finding starts, classifying, counting display cells and wrapping all advance
 * with CharLengthIn.
 */
#include "editor/RowText.h"

#include <algorithm>

namespace orv {

int CharStartOf(std::string_view row, int col) {
  int size = static_cast<int>(row.size());
  if (col <= 0) return 0;
  if (col >= size) return size;
  // Ends because col lies inside the row here and each step advances by 1 or 2.
  for (int i = 0;;) {
    int next = i + CharLengthIn(row, i);
    if (next > col) return i;
    i = next;
  }
}

int PrevCharStart(std::string_view row, int col) {
  int i = 0;
  int previous = 0;
  col = std::min(col, static_cast<int>(row.size()));
  // Keeps the last start strictly before col; for col 0 the loop never runs and 0 is returned.
  while (i < col) {
    previous = i;
    i += CharLengthIn(row, i);
  }
  return previous;
}

TCharClass CharClassAt(std::string_view row, int i) {
  auto b = static_cast<unsigned char>(row[i]);
  if (CharLengthIn(row, i) == 1) {
    if (b == ' ' || b == '\t') return TCharClass::Blank;
    if (IsAnkByte(b)) return TCharClass::Ank;
    if (IsHalfKana(b)) return TCharClass::HalfKana;
    return TCharClass::Symbol;
  }
  auto s = static_cast<unsigned char>(row[i + 1]);
  if (IsKanjiLead(b)) return TCharClass::Kanji;
  if (IsWideSpace(b, s)) return TCharClass::Blank;
  if (IsHiragana(b, s)) return TCharClass::Hiragana;
  if (IsKatakana(b, s) || IsProlongedSoundMark(b, s)) return TCharClass::Katakana;
  if (IsWideDigit(b, s) || IsWideLetter(b, s)) return TCharClass::WideAlnum;
  return TCharClass::Symbol;
}

bool IsBlankAt(std::string_view row, int i, int* length) {
  if (i >= static_cast<int>(row.size())) return false;
  int n = CharLengthIn(row, i);
  if (length) *length = n;
  return CharClassAt(row, i) == TCharClass::Blank;
}

int CellsAt(std::string_view row, int i, int displayCol, int tabWidth) {
  // E.g. a tab at display column 5 with tabWidth 4 spans 3 cells, reaching column 8.
  if (row[i] == '\t') return tabWidth - displayCol % tabWidth;
  return CharLengthIn(row, i);
}

int DisplayColumnIn(std::string_view row, int from, int col, int tabWidth) {
  int display = 0;
  col = std::min(col, static_cast<int>(row.size()));
  for (int i = from; i < col;) {
    display += CellsAt(row, i, display, tabWidth);
    i += CharLengthIn(row, i);
  }
  return display;
}

std::vector<int> WrapStarts(std::string_view row, int width, int tabWidth) {
  std::vector<int> starts{0};
  // At least 2, so a two-byte character fits on a display row of its own.
  width = std::max(width, 2);
  int display = 0;
  int size = static_cast<int>(row.size());
  for (int i = 0; i < size;) {
    int cells = CellsAt(row, i, display, tabWidth);
    // Wraps only once something is on the display row, so a character wider than width still lands
    // alone; e.g. width 8, display 7 and a two-byte character: 9 > 8, so a slice starts at i.
    if (display > 0 && display + cells > width) {
      starts.push_back(i);
      display = 0;
      // A tab's cells depend on its column, so they are counted again from column 0.
      cells = CellsAt(row, i, display, tabWidth);
    }
    display += cells;
    i += CharLengthIn(row, i);
  }
  return starts;
}

}  // namespace orv
