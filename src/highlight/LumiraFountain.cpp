#include "highlight/LumiraFountain.h"

#include <array>
#include <vector>

#include "highlight/FountainColors.h"

namespace orv {
namespace {

// Longer particles stand before the shorter ones they begin with: the first match wins.
constexpr std::array<std::string_view, 26> kParticles = {
    "\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE",  // でなければ
    "\x82\xC9\x82\xC2\x82\xA2\x82\xC4",          // について
    "\x82\xC8\x82\xE7\x82\xCE",                  // ならば
    "\x82\xC6\x82\xB5\x82\xC4",                  // として
    "\x82\xAD\x82\xE7\x82\xA2",                  // くらい
    "\x82\xC8\x82\xCC\x82\xA9",                  // なのか
    "\x82\xDC\x82\xC5\x82\xF0",                  // までを
    "\x82\xC8\x82\xE7",                          // なら
    "\x82\xE6\x82\xE8",                          // より
    "\x82\xA9\x82\xE7",                          // から
    "\x82\xDC\x82\xC5",                          // まで
    "\x82\xD9\x82\xC7",                          // ほど
    "\x82\xB5\x82\xC4",                          // して
    "\x82\xBE\x82\xAF",                          // だけ
    "\x82\xC8\x82\xC7",                          // など
    "\x82\xC6\x82\xCD",                          // とは
    "\x82\xC1\x82\xC4",                          // って
    "\x82\xC5",                                  // で
    "\x82\xF0",                                  // を
    "\x82\xCC",                                  // の
    "\x82\xAA",                                  // が
    "\x82\xC9",                                  // に
    "\x82\xD6",                                  // へ
    "\x82\xC6",                                  // と
    "\x82\xCD",                                  // は
    "\x82\xC4",                                  // て
};

// Reserved words recognised together with their kana endings, tested in this order.
constexpr std::array<std::string_view, 2> kHiraganaWords = {
    "\x82\xCD\x82\xA2",                  // はい
    "\x82\xB1\x82\xB1\x82\xDC\x82\xC5",  // ここまで
};
constexpr std::array<std::string_view, 8> kKanjiWords = {
    "\x88\xE1\x82\xA6\x82\xCE",          // 違えば
    "\x8C\x4A\x82\xE8\x95\xD4\x82\xB7",  // 繰り返す
    "\x8C\x4A\x82\xE8\x95\xD4\x82\xB5",  // 繰り返し
    "\x96\xDF\x82\xE9",                  // 戻る
    "\x94\xB2\x82\xAF\x82\xE9",          // 抜ける
    "\x91\xB1\x82\xAF\x82\xE9",          // 続ける
    "\x8F\x49\x82\xED\x82\xE9",          // 終わる
    "\x8F\x49\x82\xED\x82\xE8",          // 終わり
};

// The particles by the second byte of their first character (all begin with lead byte 0x82),
// each list in the order of kParticles.
const std::array<std::vector<std::string_view>, 256>& ParticlesBySecondByte() {
  static const auto table = [] {
    std::array<std::vector<std::string_view>, 256> byByte;
    for (std::string_view particle : kParticles) {
      byByte[static_cast<unsigned char>(particle[1])].push_back(particle);
    }
    return byByte;
  }();
  return table;
}

bool IsKanjiWordLead(unsigned char b) {
  for (std::string_view word : kKanjiWords) {
    if (static_cast<unsigned char>(word[0]) == b) return true;
  }
  return false;
}

}  // namespace

// ---- TLumiraFountain ----

TLumiraFountain::TLumiraFountain() {
  Brackets = DefaultBrackets();
  ReserveWordList = DefaultReserveWords();
}

std::unique_ptr<TFountainParser> TLumiraFountain::CreateTokenizer() const {
  return std::make_unique<TLumiraFountainParser>(*this);
}

std::vector<TFountainBracketItem> TLumiraFountain::DefaultBrackets() {
  return {
      {"{", "}", {clGreen, clNone, 0}},
      {"\x81\x75", "\x81\x76", {clNavy, clNone, 0}},  // 「 」
      {"\x81\x77", "\x81\x78", {clNavy, clNone, 0}},  // 『 』
      {"`", "`", {clNavy, clNone, 0}},
      {"\"", "\"", {clNavy, clNone, 0}},
      {"/*", "*/", {clMaroon, clNone, 0}},
  };
}

TFountainWordList TLumiraFountain::DefaultReserveWords() {
  return {
      "\x95\x5C\x8E\xA6",                          // 表示
      "\x8C\xBE",                                  // 言
      "\x91\xE3\x93\xFC",                          // 代入
      "\x82\xCD\x82\xA2",                          // はい
      "\x82\xA2\x82\xA2\x82\xA6",                  // いいえ
      "\x83\x4C\x83\x83\x83\x93\x83\x5A\x83\x8B",  // キャンセル
      "\x83\x49\x83\x93",                          // オン
      "\x83\x49\x83\x74",                          // オフ
      "\x82\xBB\x82\xEA",                          // それ
      "\x83\x8B\x83\x7E\x83\x89",                  // ルミラ
      "\x95\xB6\x8E\x9A\x97\xF1",                  // 文字列
      "\x90\x94\x92\x6C",                          // 数値
      "\x90\xAE\x90\x94",                          // 整数
      "\x8E\xC0\x90\x94",                          // 実数
      "\x95\xCF\x90\x94",                          // 変数
      "\x94\x7A\x97\xF1",                          // 配列
      "\x83\x6E\x83\x62\x83\x56\x83\x85",          // ハッシュ
      "\x83\x4F\x83\x8B\x81\x5B\x83\x76",          // グループ
      "\x95\xCF\x90\x94\x90\xE9\x8C\xBE",          // 変数宣言
      "\x95\x4B\x97\x76",                          // 必要
      "\x95\x73\x97\x76",                          // 不要
      "\x82\xE0\x82\xB5",                          // もし
      "\x82\xC8\x82\xE7",                          // なら
      "\x82\xC8\x82\xE7\x82\xCE",                  // ならば
      "\x88\xE1",                                  // 違
      "\x8A\xD4",                                  // 間
      "\x94\xBD\x95\x9C",                          // 反復
      "\x89\xF1",                                  // 回
      "\x8C\x4A",                                  // 繰
      "\x83\x47\x83\x89\x81\x5B",                  // エラー
      "\x8A\xC4\x8E\x8B",                          // 監視
      "\x8F\xF0\x8C\x8F\x95\xAA\x8A\xF2",          // 条件分岐
      "\x83\x8B\x81\x5B\x83\x76",                  // ループ
      "\x94\xB2",                                  // 抜
      "\x91\xB1",                                  // 続
      "\x96\xDF",                                  // 戻
      "\x82\xA8\x82\xED\x82\xE8",                  // おわり
      "\x82\xA8\x82\xED\x82\xE9",                  // おわる
      "\x8F\x49",                                  // 終
  };
}

// ---- TLumiraFountainParser ----

TLumiraFountainParser::TLumiraFountainParser(const TLumiraFountain& fountain)
    : TFountainParser(fountain), lumira_(fountain) {}

void TLumiraFountainParser::MakeMethodTable(TMethodTable& table) {
  TFountainParser::MakeMethodTable(table);
  table['$'] = &TLumiraFountainParser::ScanHex;
  table['\''] = &TLumiraFountainParser::ScanLineComment;
  table['/'] = &TLumiraFountainParser::ScanSlash;
  table['#'] = &TLumiraFountainParser::ScanLineComment;
}

void TLumiraFountainParser::ScanDbSymbol() {
  const unsigned char second = ByteAt(pos_ + 1);
  if (ByteAt(pos_) != 0x81) {
    ScanDbChar(tkDbSymbol);
  } else if (pos_ == 0 && (second == 0x96 || second == 0x9C || second == 0xA1)) {  // ＊ ● ■
    ScanToLineEnd(tkDefLine);
  } else if (second == 0x45) {  // ・
    ScanMember();
  } else if (second == 0xA6 || second == 0x94 || second == 0x66) {  // ※ ＃ ’
    ScanToLineEnd(tkComment);
  } else if (second == 0x90) {  // ＄
    ScanDollar();
  } else {
    ScanDbChar(tkDbSymbol);
  }
}

void TLumiraFountainParser::ScanMember() {
  pos_ += 2;
  while (pos_ < Size()) {
    const unsigned char b = ByteAt(pos_);
    if (b == ' ' || b == '#') break;
    // ～ → ← ＃
    if (b == 0x81 && pos_ + 1 < Size()) {
      const unsigned char second = ByteAt(pos_ + 1);
      if (second == 0x60 || second == 0xA8 || second == 0xA9 || second == 0x94) break;
    }
    pos_ += CharLength(pos_);
  }
  kind_ = tkMember;
}

void TLumiraFountainParser::ScanDollar() {
  pos_ += 2;
  const unsigned char next = ByteAt(pos_);
  if (next >= '0' && next <= '9') {
    ++pos_;  // further digits are a number of their own
    kind_ = tkInteger;
  } else if (IsDbDigitAt(pos_)) {
    while (IsDbDigitAt(pos_)) pos_ += 2;
    kind_ = tkDbDigits;
  } else {
    kind_ = tkDbSymbol;
  }
}

void TLumiraFountainParser::ScanDbRun() {
  if (IsDbLetterAt(pos_)) {
    ScanLettersWithDigits();
  } else if (IsHiraganaAt(pos_)) {
    ScanHiraganaWithParticles();
  } else {
    TFountainParser::ScanDbRun();
  }
}

void TLumiraFountainParser::ScanLettersWithDigits() {
  ScanDbLetters();
  while (IsDbDigitAt(pos_)) pos_ += 2;
  while (ByteAt(pos_) >= '0' && ByteAt(pos_) <= '9') ++pos_;
  kind_ = tkDbLetters;
}

std::size_t TLumiraFountainParser::ParticleLengthAt(std::size_t index) const {
  if (index + 1 >= Size() || ByteAt(index) != 0x82) return 0;
  for (std::string_view particle : ParticlesBySecondByte()[ByteAt(index + 1)]) {
    if (StartsWithAt(index, particle)) return particle.size();
  }
  return 0;
}

void TLumiraFountainParser::ScanHiraganaWithParticles() {
  for (std::string_view word : kHiraganaWords) {
    if (StartsWithAt(pos_, word)) {
      pos_ += word.size();
      kind_ = tkReserve;
      return;
    }
  }
  if (const std::size_t length = ParticleLengthAt(pos_)) {
    pos_ += length;
    kind_ = tkParticle;
    return;
  }
  pos_ += 2;
  while ((IsHiraganaAt(pos_) || IsProlongAt(pos_)) && ParticleLengthAt(pos_) == 0) {
    pos_ += 2;
  }
  kind_ = tkHiragana;
}

void TLumiraFountainParser::ScanKanji() {
  if (IsKanjiWordLead(ByteAt(pos_))) {
    for (std::string_view word : kKanjiWords) {
      if (StartsWithAt(pos_, word)) {
        pos_ += word.size();
        kind_ = tkReserve;
        return;
      }
    }
  }
  ScanKanjiRun();
}

const TFountainColor* TLumiraFountainParser::TokenToFountainColor() const {
  if (kind_ == tkParticle) return &lumira_.Josi;
  return highlight_detail::StandardTokenColor(lumira_, kind_);
}

}  // namespace orv
