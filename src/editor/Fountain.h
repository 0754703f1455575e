#pragma once

// The highlighter framework of the editor control. A fountain holds a language's colour
// triples, its multi-line regions ("brackets") and its reserved words, and creates
// tokenizers. A tokenizer sees one line and the state carried from the line before it (the
// index of the open region, or -1), and nothing else.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

using TColor = std::int32_t;  // the platform colour number 0x00BBGGRR
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSilver = 0xC0C0C0;

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TFountainColor {
  TColor Color = clNone;
  TColor BkColor = clNone;
  std::uint8_t Style = 0;
};

// Token kinds; the codes are fixed.
enum : int {
  tkEnd = 0,
  tkSymbol = 1,
  tkInteger = 3,
  tkFloat = 4,
  tkBracket = 6,
  tkComment = 7,
  tkReserve = 8,
  tkTab = 9,
  tkAnk = 11,
  tkDbSymbol = 12,
  tkDbDigits = 14,
  tkDbLetters = 15,
  tkHiragana = 16,
  tkKatakana = 17,
  tkKanji = 18,
  tkKanaSymbol = 19,
  tkKana = 20,
  tkHex = 23,
  tkParticle = 80,
  tkDefLine = 81,
  tkMember = 82,
};

struct TFountainBracketItem {
  std::string LeftBracket;
  std::string RightBracket;
  TFountainColor ItemColor;
};

class TFountain;

class TFountainParser {
 public:
  virtual ~TFountainParser();
  void BeginLine(std::string_view line, int state);  // state: open region index or -1
  int NextToken();                                   // a token kind; tkEnd when the line is used up
  int TokenStart() const;                            // bytes from the line's start
  int TokenLength() const;
  const TFountainColor* TokenColor() const;  // nullptr: the editor's plain colours
  int LineEndState() const;
  // (The scanning framework the language tokenizers override is declared by the
  // highlighter code below this line.)
};

class TFountain {
 public:
  virtual ~TFountain();
  virtual std::unique_ptr<TFountainParser> CreateTokenizer() const = 0;

  // Bumped by Changed() after any property was altered; a view that sees a new value drops
  // its cached line states and repaints.
  std::uint64_t Generation() const { return generation_; }
  void Changed() { ++generation_; }

  TFountainColor Reserve{clNone, clNone, fsBold};
  std::vector<TFountainBracketItem> Brackets;  // at most 14 items
  // ReserveWordList: sorted, no duplicates, compared without regard to ASCII case.

 private:
  std::uint64_t generation_ = 0;
};

}  // namespace orv
