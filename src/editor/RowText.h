#pragma once

// Character stepping, character classes and display columns within one row of Shift-JIS
// text. A lead byte followed by another byte of the row is a two-byte character whatever
// that byte is; a lead byte at the row's end is one byte. The lead bytes and the character
// classes are those of foundation/charClass.h, the rule of the whole system, so the caret,
// the highlighter and the string routines agree on where characters start, invalid bytes
// included.

#include <string_view>
#include <vector>

#include "foundation/charClass.h"

namespace orv {

// 1 or 2; 0 at or past the end.
inline int CharLengthIn(std::string_view row, int i) {
  int size = static_cast<int>(row.size());
  if (i >= size) return 0;
  return IsLeadByte(static_cast<unsigned char>(row[i])) && i + 1 < size ? 2 : 1;
}

// The start of the character that holds byte column col (col itself when it is a start or
// the row's end).
int CharStartOf(std::string_view row, int col);
// The start of the character before col (0 when col is 0).
int PrevCharStart(std::string_view row, int col);

// The classes of the word rule of the editor.
enum class TCharClass {
  Blank,      // space, tab, full-width space
  Symbol,     // every other character outside the classes below
  Ank,        // ASCII letters, digits and "_"
  Kanji,      // any character of the kanji rows (IsKanjiLead)
  Hiragana,   // "ぁ"-"ん"
  Katakana,   // "ァ"-"ヶ" and "ー"
  WideAlnum,  // "０"-"９", "Ａ"-"Ｚ", "ａ"-"ｚ"
  HalfKana,   // half-width katakana and sound marks
};
TCharClass CharClassAt(std::string_view row, int i);
inline bool IsWordClass(TCharClass c) { return c != TCharClass::Blank && c != TCharClass::Symbol; }
// Space, tab or full-width space at i; its length in *length.
bool IsBlankAt(std::string_view row, int i, int* length);

// Display columns: one cell per byte, a tab reaching the next multiple of tabWidth.
int CellsAt(std::string_view row, int i, int displayCol, int tabWidth);
// The display column of byte column col, counted from byte column `from` (a slice start).
int DisplayColumnIn(std::string_view row, int from, int col, int tabWidth);
// The slices of a row wrapped at `width` display columns: the byte column where each
// display row starts (the first is 0). A character never splits.
std::vector<int> WrapStarts(std::string_view row, int width, int tabWidth);

}  // namespace orv
