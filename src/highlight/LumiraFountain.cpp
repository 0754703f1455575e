#include "highlight/LumiraFountain.h"

#include <array>
#include <cstdint>

#include "foundation/charClass.h"
#include "foundation/cp932.h"
#include "highlight/FountainColors.h"
#include "highlight/SjisTables.h"

namespace orv {
namespace {

using highlight_detail::CheckTable;

constexpr unsigned char U(char c) { return static_cast<unsigned char>(c); }

// What a full-width punctuation character means to the Lumira tokenizer.
enum SymbolMark : std::uint8_t {
  kLabelMark = 1,       // opening a line: the line is a label
  kMemberMark = 2,      // a member name follows
  kCommentMark = 4,     // the rest of the line is a comment
  kDollarMark = 8,      // a numbered argument follows
  kMemberEndMark = 16,  // ends a member name
};

// The particles that begin with one hiragana, by its second byte: their indexes into the
// particle list in list order.
struct ParticleStarts {
  std::uint8_t count = 0;
  std::array<std::uint8_t, 4> index{};
};

// What the second byte of a hiragana means inside a run: a run goes on over a hiragana no
// particle begins with, tests the particles where only longer ones begin, and stops where a
// one-character particle begins (it always matches) or at any other character.
enum RunClass : std::uint8_t { kRunStops, kRunGoesOn, kRunTestsParticles };

}  // namespace

// The Lumira word tables in Shift-JIS, built once from their readable form.
struct TLumiraFountainParser::Tables {
  // Longer particles stand before the shorter ones they begin with: the first match wins.
  std::array<std::string, 26> particles = highlight_detail::SjisTexts({
      "でなければ", "について", "ならば", "として", "くらい", "なのか", "までを", "なら", "より",
      "から",       "まで",     "ほど",   "して",   "だけ",   "など",   "とは",   "って", "で",
      "を",         "の",       "が",     "に",     "へ",     "と",     "は",     "て",
  });
  // Reserved words recognised together with their kana endings, tested in this order.
  std::array<std::string, 2> hiraganaWords = highlight_detail::SjisTexts({"はい", "ここまで"});
  std::array<std::string, 8> kanjiWords = highlight_detail::SjisTexts(
      {"違えば", "繰り返す", "繰り返し", "戻る", "抜ける", "続ける", "終わる", "終わり"});

  highlight_detail::SymbolRowFlags marks{};
  std::array<ParticleStarts, 256> particleStarts{};
  std::array<RunClass, 256> hiraganaRunClass{};
  // The first kanji of the words with endings, as the second byte that follows each lead byte
  // (0: no word begins with that lead byte). One kanji per lead byte keeps the test to a
  // single comparison.
  std::array<unsigned char, 256> kanjiWordSecond{};

  Tables() {
    highlight_detail::FlagSymbolRow(marks, "＊●■", kLabelMark);
    highlight_detail::FlagSymbolRow(marks, "・", kMemberMark);
    highlight_detail::FlagSymbolRow(marks, "※＃’", kCommentMark);
    highlight_detail::FlagSymbolRow(marks, "＄", kDollarMark);
    highlight_detail::FlagSymbolRow(marks, "～→←＃", kMemberEndMark);

    for (std::size_t i = 0; i < particles.size(); ++i) {
      const std::string& particle = particles[i];
      CheckTable(IsHiragana(U(particle[0]), U(particle[1])), "a particle begins with no hiragana");
      ParticleStarts& starts = particleStarts[U(particle[1])];
      CheckTable(starts.count < starts.index.size(), "too many particles begin alike");
      starts.index[starts.count++] = static_cast<std::uint8_t>(i);
    }
    for (unsigned second = 0; second < 256; ++second) {
      if (IsHiragana(kAlnumHiraganaRowLead, second)) hiraganaRunClass[second] = kRunGoesOn;
    }
    for (const std::string& particle : particles) {
      RunClass& entry = hiraganaRunClass[U(particle[1])];
      if (particle.size() == 2) {
        entry = kRunStops;
      } else if (entry == kRunGoesOn) {
        entry = kRunTestsParticles;
      }
    }
    for (const std::string& word : kanjiWords) {
      unsigned char& second = kanjiWordSecond[U(word[0])];
      CheckTable(IsKanjiLead(U(word[0])) && (second == 0 || second == U(word[1])),
                 "two kanji words share a lead byte");
      second = U(word[1]);
    }
  }
};

const TLumiraFountainParser::Tables& TLumiraFountainParser::SharedTables() {
  static const Tables tables;
  return tables;
}

// ---- TLumiraFountain ----

TLumiraFountain::TLumiraFountain() {
  SetBrackets(DefaultBrackets());
  SetReserveWords(DefaultReserveWords());
}

std::unique_ptr<TFountainParser> TLumiraFountain::CreateTokenizer() const {
  return std::make_unique<TLumiraFountainParser>(*this);
}

std::vector<TFountainBracketItem> TLumiraFountain::DefaultBrackets() {
  static const std::vector<TFountainBracketItem> brackets = {
      {"{", "}", {clGreen, clNone, 0}},
      {Sjis("「"), Sjis("」"), {clNavy, clNone, 0}},
      {Sjis("『"), Sjis("』"), {clNavy, clNone, 0}},
      {"`", "`", {clNavy, clNone, 0}},
      {"\"", "\"", {clNavy, clNone, 0}},
      {"/*", "*/", {clMaroon, clNone, 0}},
  };
  return brackets;
}

TFountainWordList TLumiraFountain::DefaultReserveWords() {
  static const TFountainWordList words = highlight_detail::SjisWordList({
      "表示",     "言",       "代入",     "はい", "いいえ", "キャンセル", "オン", "オフ",
      "それ",     "ルミラ",   "文字列",   "数値", "整数",   "実数",       "変数", "配列",
      "ハッシュ", "グループ", "変数宣言", "必要", "不要",   "もし",       "なら", "ならば",
      "違",       "間",       "反復",     "回",   "繰",     "エラー",     "監視", "条件分岐",
      "ループ",   "抜",       "続",       "戻",   "おわり", "おわる",     "終",
  });
  return words;
}

// ---- TLumiraFountainParser ----

TLumiraFountainParser::TLumiraFountainParser(const TLumiraFountain& fountain)
    : TFountainParser(fountain), lumira_(fountain), tables_(SharedTables()) {}

void TLumiraFountainParser::MakeMethodTable(TMethodTable& table) {
  TFountainParser::MakeMethodTable(table);
  table['$'] = &TLumiraFountainParser::ScanHex;
  table['\''] = &TLumiraFountainParser::ScanLineComment;
  table['/'] = &TLumiraFountainParser::ScanSlash;
  table['#'] = &TLumiraFountainParser::ScanLineComment;
  table[kSymbolRowLead] = Scanner(&TLumiraFountainParser::ScanDbSymbol);
  table[kAlnumHiraganaRowLead] = Scanner(&TLumiraFountainParser::ScanDbRun);
  const TScanner kanji = Scanner(&TLumiraFountainParser::ScanKanji);
  for (std::size_t b = 0; b < table.size(); ++b) {
    if (IsKanjiLead(static_cast<unsigned char>(b))) table[b] = kanji;
  }
}

void TLumiraFountainParser::ScanDbSymbol() {
  const unsigned marks = tables_.marks[ByteAt(pos_ + 1)];
  if (pos_ == 0 && (marks & kLabelMark)) {
    ScanToLineEnd(tkDefLine);
  } else if (marks & kMemberMark) {
    ScanMember();
  } else if (marks & kCommentMark) {
    ScanToLineEnd(tkComment);
  } else if (marks & kDollarMark) {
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
    if (b == kSymbolRowLead && pos_ + 1 < Size() &&
        (tables_.marks[ByteAt(pos_ + 1)] & kMemberEndMark)) {
      break;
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
  constexpr unsigned char lead = kAlnumHiraganaRowLead;  // the only lead byte it is entered for
  const unsigned char second = ByteAt(pos_ + 1);
  if (IsWideDigit(lead, second)) {
    ScanDbDigits();
  } else if (IsWideLetter(lead, second)) {
    ScanLettersWithDigits();
  } else if (IsHiragana(lead, second)) {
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
  if (index + 1 >= Size() || ByteAt(index) != kAlnumHiraganaRowLead) return 0;
  const ParticleStarts& starts = tables_.particleStarts[ByteAt(index + 1)];
  const std::size_t room = Size() - index;
  for (std::size_t k = 0; k < starts.count; ++k) {
    const std::string& particle = tables_.particles[starts.index[k]];
    // The first character is known to match.
    if (particle.size() <= room &&
        line_.compare(index + 2, particle.size() - 2, std::string_view(particle).substr(2)) == 0) {
      return particle.size();
    }
  }
  return 0;
}

void TLumiraFountainParser::ScanHiraganaWithParticles() {
  const unsigned char second = ByteAt(pos_ + 1);
  for (std::string_view word : tables_.hiraganaWords) {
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
    if (lead == kAlnumHiraganaRowLead) {
      const RunClass run = tables_.hiraganaRunClass[next];
      if (run == kRunStops || (run == kRunTestsParticles && ParticleLengthAt(pos) != 0)) break;
    } else if (!IsProlongedSoundMark(lead, next) && !IsWideMinus(lead, next)) {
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
  if (second == tables_.kanjiWordSecond[lead]) {
    for (std::string_view word : tables_.kanjiWords) {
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
