#pragma once

// The Orvanta highlighter: the language's colour set, regions and reserved words, and the
// tokenizer that cuts an Orvanta line into tokens.

#include <array>
#include <cstdint>
#include <memory>

#include "editor/Fountain.h"

namespace orv {

class TOrvantaFountain : public TFountain {
 public:
  TOrvantaFountain();
  std::unique_ptr<TFountainParser> CreateTokenizer() const override;

  // The defaults of a fresh fountain (also what a "reset" of the colour settings restores).
  static std::vector<TFountainBracketItem> DefaultBrackets();
  static TFountainWordList DefaultReserveWords();

  TFountainColor Ank{};
  TFountainColor AsmBlock{};
  TFountainColor Comment{clMaroon, clNone, 0};
  TFountainColor DBCS{};
  TFountainColor Int{clGreen, clNone, 0};
  TFountainColor Str{clNavy, clNone, 0};
  TFountainColor Symbol{clBlue, clNone, 0};
  TFountainColor DefLine{clRed, clNone, fsBold};
  TFountainColor Member{clBlue, clNone, 0};
};

class TOrvantaFountainParser : public TFountainParser {
 public:
  explicit TOrvantaFountainParser(const TOrvantaFountain& fountain);

 protected:
  void MakeMethodTable(TMethodTable& table) override;
  const TFountainColor* TokenToFountainColor(int kind) const override;

 private:
  void ScanDbSymbol();  // the definition-line and comment markers

  const TOrvantaFountain& orvanta_;
  const std::array<std::uint8_t, 256>& marks_;  // of the full-width punctuation characters
};

}  // namespace orv
