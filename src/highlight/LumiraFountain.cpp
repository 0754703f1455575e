#include "highlight/LumiraFountain.h"

#include <array>
#include <cstdint>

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

constexpr unsigned char U(char c) { return static_cast<unsigned char>(c); }

// The particles that begin with one hiragana (all begin with lead byte 0x82), by its second
// byte: their indexes into kParticles in list order.
struct ParticleStarts {
  std::uint8_t count = 0;
  std::array<std::uint8_t, 4> index{};
};

constexpr std::array<ParticleStarts, 256> kParticleStarts = [] {
  std::array<ParticleStarts, 256> table{};
  for (std::size_t i = 0; i < kParticles.size(); ++i) {
    ParticleStarts& starts = table[U(kParticles[i][1])];
    starts.index.at(starts.count++) = static_cast<std::uint8_t>(i);  // at(): fails to compile
  }
  return table;
}();

// What the second byte of a hiragana (lead byte 0x82) means inside a run: a run goes on over a
// hiragana no particle begins with, tests the particles where only longer ones begin, and
// stops where a one-character particle begins (it always matches) or at any other character.
enum RunClass : std::uint8_t { kRunStops, kRunGoesOn, kRunTestsParticles };

constexpr std::array<RunClass, 256> kHiraganaRunClass = [] {
  std::array<RunClass, 256> table{};
  for (int b = 0x9F; b <= 0xF1; ++b) table[static_cast<std::size_t>(b)] = kRunGoesOn;
  for (std::string_view particle : kParticles) {
    RunClass& entry = table[U(particle[1])];
    if (particle.size() == 2) {
      entry = kRunStops;
    } else if (entry == kRunGoesOn) {
      entry = kRunTestsParticles;
    }
  }
  return table;
}();

// The first kanji of the words with endings, as the second byte that follows each lead byte
// (0: no word begins with that lead byte). One kanji per lead byte keeps the test to a single
// comparison; the table fails to compile if the list ever needs more.
constexpr std::array<unsigned char, 256> kKanjiWordSecond = [] {
  std::array<unsigned char, 256> table{};
  for (std::string_view word : kKanjiWords) {
    unsigned char& second = table[U(word[0])];
    if (second != 0 && second != U(word[1])) throw "two kanji words share a lead byte";
    second = U(word[1]);
  }
  return table;
}();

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
  table[0x81] = Scanner(&TLumiraFountainParser::ScanDbSymbol);
  table[0x82] = Scanner(&TLumiraFountainParser::ScanDbRun);
  const TScanner kanji = Scanner(&TLumiraFountainParser::ScanKanji);
  for (std::size_t b = 0; b < table.size(); ++b) {
    if ((b >= 0x88 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) table[b] = kanji;
  }
}

void TLumiraFountainParser::ScanDbSymbol() {
  const unsigned char second = ByteAt(pos_ + 1);
  if (pos_ == 0 && (second == 0x96 || second == 0x9C || second == 0xA1)) {  // ＊ ● ■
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
    pos_ = SkipDbDigits(pos_);
    kind_ = tkDbDigits;
  } else {
    kind_ = tkDbSymbol;
  }
}

void TLumiraFountainParser::ScanDbRun() {
  const unsigned char second = ByteAt(pos_ + 1);
  if (second >= 0x4F && second <= 0x58) {
    ScanDbDigits();
  } else if ((second >= 0x60 && second <= 0x79) || (second >= 0x81 && second <= 0x9A)) {
    ScanLettersWithDigits();
  } else if (second >= 0x9F && second <= 0xF1) {
    ScanHiraganaWithParticles();
  } else {
    ScanDbChar(tkDbSymbol);
  }
}

void TLumiraFountainParser::ScanLettersWithDigits() {
  ScanDbLetters();
  pos_ = SkipDigits(SkipDbDigits(pos_));
}

std::size_t TLumiraFountainParser::ParticleLengthAt(std::size_t index) const {
  if (index + 1 >= Size() || ByteAt(index) != 0x82) return 0;
  const ParticleStarts& starts = kParticleStarts[ByteAt(index + 1)];
  const std::size_t room = Size() - index;
  for (std::size_t k = 0; k < starts.count; ++k) {
    const std::string_view particle = kParticles[starts.index[k]];
    // The first character is known to match.
    if (particle.size() <= room &&
        line_.compare(index + 2, particle.size() - 2, particle.substr(2)) == 0) {
      return particle.size();
    }
  }
  return 0;
}

void TLumiraFountainParser::ScanHiraganaWithParticles() {
  const unsigned char second = ByteAt(pos_ + 1);
  for (std::string_view word : kHiraganaWords) {
    if (U(word[1]) == second && StartsWithAt(pos_, word)) {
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
  const std::size_t size = Size();
  const char* bytes = line_.data();
  std::size_t pos = pos_ + 2;
  while (pos + 1 < size) {
    const unsigned char lead = U(bytes[pos]);
    const unsigned char next = U(bytes[pos + 1]);
    if (lead == 0x82) {
      const RunClass run = kHiraganaRunClass[next];
      if (run == kRunStops || (run == kRunTestsParticles && ParticleLengthAt(pos) != 0)) break;
    } else if (lead != 0x81 || (next != 0x5B && next != 0x7C)) {  // ー －
      break;
    }
    pos += 2;
  }
  pos_ = pos;
  kind_ = tkHiragana;
}

void TLumiraFountainParser::ScanKanji() {
  const unsigned char lead = ByteAt(pos_);
  const unsigned char second = ByteAt(pos_ + 1);
  if (second == kKanjiWordSecond[lead]) {
    for (std::string_view word : kKanjiWords) {
      if (U(word[0]) == lead && StartsWithAt(pos_, word)) {
        pos_ += word.size();
        kind_ = tkReserve;
        return;
      }
    }
  }
  ScanKanjiRun();
}

const TFountainColor* TLumiraFountainParser::TokenToFountainColor(int kind) const {
  if (kind == tkParticle) return &lumira_.Josi;
  return highlight_detail::StandardTokenColor(lumira_, kind);
}

}  // namespace orv
