#pragma once

// The classes of Shift-JIS (code page 932) bytes and characters, the one rule set that the
// string routines, the editor, the highlighters, the settings reader and the runtime channel
// share. A byte's classes come from one table of the 256 byte values; a two-byte character's
// class from its lead byte and second byte.
//
// A lead byte takes the byte after it as its second byte whatever that byte is; a lead byte
// at the very end of a text is a one-byte character (see sjis.h).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

// The classes of one byte; a byte may have several.
enum ByteClass : std::uint16_t {
  kLeadByteClass = 1 << 0,   // begins a two-byte character: 0x81-0x9F, 0xE0-0xFC
  kKanjiLeadClass = 1 << 1,  // lead byte of the kanji rows: 0x88-0x9F, 0xE0-0xFC
  kDigitClass = 1 << 2,      // "0"-"9"
  kUpperClass = 1 << 3,      // "A"-"Z"
  kLowerClass = 1 << 4,      // "a"-"z"
  kUnderscoreClass = 1 << 5,
  kHexLetterClass = 1 << 6,       // "A"-"F", "a"-"f"
  kHalfKanaClass = 1 << 7,        // half-width katakana and sound marks: 0xA6-0xDF
  kHalfKanaSymbolClass = 1 << 8,  // half-width punctuation: 0xA1-0xA5
};

inline constexpr unsigned kLetterClasses = kUpperClass | kLowerClass;
inline constexpr unsigned kAnkClasses = kLetterClasses | kDigitClass | kUnderscoreClass;
inline constexpr unsigned kHexDigitClasses = kDigitClass | kHexLetterClass;

inline constexpr std::array<std::uint16_t, 256> kByteClasses = [] {
  std::array<std::uint16_t, 256> table{};
  auto mark = [&table](unsigned first, unsigned last, unsigned classes) {
    for (unsigned b = first; b <= last; ++b)
      table[b] = static_cast<std::uint16_t>(table[b] | classes);
  };
  mark(0x81, 0x9F, kLeadByteClass);
  mark(0xE0, 0xFC, kLeadByteClass);
  mark(0x88, 0x9F, kKanjiLeadClass);
  mark(0xE0, 0xFC, kKanjiLeadClass);
  mark('0', '9', kDigitClass);
  mark('A', 'Z', kUpperClass);
  mark('a', 'z', kLowerClass);
  mark('_', '_', kUnderscoreClass);
  mark('A', 'F', kHexLetterClass);
  mark('a', 'f', kHexLetterClass);
  mark(0xA6, 0xDF, kHalfKanaClass);
  mark(0xA1, 0xA5, kHalfKanaSymbolClass);
  return table;
}();

// Whether byte b has any of the classes.
constexpr bool HasByteClass(unsigned char b, unsigned classes) {
  return (kByteClasses[b] & classes) != 0;
}
constexpr bool IsLeadByte(unsigned char b) { return HasByteClass(b, kLeadByteClass); }
constexpr bool IsKanjiLead(unsigned char b) { return HasByteClass(b, kKanjiLeadClass); }
constexpr bool IsAsciiDigit(unsigned char b) { return HasByteClass(b, kDigitClass); }
// ASCII letters, digits and "_": the one-byte characters of a word.
constexpr bool IsAnkByte(unsigned char b) { return HasByteClass(b, kAnkClasses); }
constexpr bool IsHalfKana(unsigned char b) { return HasByteClass(b, kHalfKanaClass); }
constexpr bool IsHalfKanaSymbol(unsigned char b) { return HasByteClass(b, kHalfKanaSymbolClass); }

// ---- two-byte characters ----------------------------------------------------------------

// The lead bytes of the rows below the kanji that the editor tells apart; the other lead
// bytes below the kanji (0x84-0x87) hold symbols only.
inline constexpr unsigned char kSymbolRowLead = 0x81;         // "　", punctuation, "ー", symbols
inline constexpr unsigned char kAlnumHiraganaRowLead = 0x82;  // "０"-"ｚ" and "ぁ"-"ん"
inline constexpr unsigned char kKatakanaRowLead = 0x83;       // "ァ"-"ヶ" and Greek

// A lead byte of the rows that hold symbols only, and of the row of full-width punctuation.
constexpr bool IsSymbolRowLead(unsigned char b) {
  return IsLeadByte(b) && !IsKanjiLead(b) && b != kAlnumHiraganaRowLead && b != kKatakanaRowLead;
}

namespace sjis_detail {
constexpr bool InRange(unsigned b, unsigned lo, unsigned hi) { return b - lo <= hi - lo; }
}  // namespace sjis_detail

constexpr bool IsWideSpace(unsigned lead, unsigned second) {  // "　"
  return lead == kSymbolRowLead && second == 0x40;
}
constexpr bool IsProlongedSoundMark(unsigned lead, unsigned second) {  // "ー"
  return lead == kSymbolRowLead && second == 0x5B;
}
constexpr bool IsWideMinus(unsigned lead, unsigned second) {  // "－"
  return lead == kSymbolRowLead && second == 0x7C;
}
constexpr bool IsHiragana(unsigned lead, unsigned second) {  // "ぁ"-"ん"
  return lead == kAlnumHiraganaRowLead && sjis_detail::InRange(second, 0x9F, 0xF1);
}
constexpr bool IsKatakana(unsigned lead, unsigned second) {  // "ァ"-"ヶ"
  return lead == kKatakanaRowLead && sjis_detail::InRange(second, 0x40, 0x96);
}
constexpr bool IsWideDigit(unsigned lead, unsigned second) {  // "０"-"９"
  return lead == kAlnumHiraganaRowLead && sjis_detail::InRange(second, 0x4F, 0x58);
}
constexpr bool IsWideLetter(unsigned lead, unsigned second) {  // "Ａ"-"Ｚ", "ａ"-"ｚ"
  return lead == kAlnumHiraganaRowLead &&
         (sjis_detail::InRange(second, 0x60, 0x79) || sjis_detail::InRange(second, 0x81, 0x9A));
}

// ---- ASCII case -------------------------------------------------------------------------
// Only one-byte characters are folded: the second byte of a two-byte character is never
// taken for a letter, so "ア" (0x83 0x41) and "ヂ" (0x83 0x61) stay different.

constexpr char AsciiLower(char c) {
  return HasByteClass(static_cast<unsigned char>(c), kUpperClass) ? static_cast<char>(c + 32) : c;
}

// ASCII letters made lower-case, stepping whole characters.
std::string AsciiLowerMb(std::string_view text);

// <0, 0, >0: the texts compared byte by byte with ASCII letters folded to lower case,
// stepping whole characters; a shorter text that begins the other comes first.
int CompareTextAscii(std::string_view a, std::string_view b);

// Whether the texts are equal ignoring ASCII case, stepping whole characters.
bool SameTextAscii(std::string_view a, std::string_view b);

}  // namespace orv
