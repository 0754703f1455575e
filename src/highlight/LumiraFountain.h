#pragma once

// The Lumira highlighter. It differs from the Orvanta one mainly in understanding particles:
// a hiragana run is cut in front of every particle, particles have a colour of their own, and
// a few reserved words are recognised together with their kana endings.

#include <memory>
#include <string_view>

#include "editor/Fountain.h"

namespace orv {

class TLumiraFountain : public TFountain {
 public:
  TLumiraFountain();
  std::unique_ptr<TFountainParser> CreateTokenizer() const override;

  static std::vector<TFountainBracketItem> DefaultBrackets();
  static TFountainWordList DefaultReserveWords();

  TFountainColor Ank{};
  TFountainColor AsmBlock{};
  TFountainColor Comment{clMaroon, clNone, 0};
  TFountainColor DBCS{};
  TFountainColor Int{clGreen, clNone, 0};
  TFountainColor Str{clNavy, clNone, 0};
  TFountainColor Symbol{clBlue, clNone, 0};
  TFountainColor Josi{clMaroon, clNone, 0};
  TFountainColor DefLine{clRed, clNone, fsBold};
  TFountainColor Member{clBlue, clNone, 0};
};

class TLumiraFountainParser : public TFountainParser {
 public:
  explicit TLumiraFountainParser(const TLumiraFountain& fountain);

 protected:
  void MakeMethodTable(TMethodTable& table) override;
  const TFountainColor* TokenToFountainColor(int kind) const override;

 private:
  // The Lumira rules for what the framework's scanners of these first bytes do.
  void ScanDbSymbol();  // the full-width punctuation row
  void ScanDbRun();     // the row of full-width letters, digits and hiragana
  void ScanKanji();
  void ScanMember();
  void ScanDollar();
  void ScanLettersWithDigits();
  void ScanHiraganaWithParticles();
  std::size_t ParticleLengthAt(std::size_t index) const;  // 0: no particle begins there

  struct Tables;
  static const Tables& SharedTables();

  const TLumiraFountain& lumira_;
  const Tables& tables_;
};

}  // namespace orv
