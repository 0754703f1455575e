#include "editor/Fountain.h"

#include <algorithm>
#include <cstring>

namespace orv {
namespace {

using ByteTable = std::array<bool, 256>;

template <typename Pred>
constexpr ByteTable MakeByteTable(Pred pred) {
  ByteTable table{};
  for (int b = 0; b < 256; ++b) table[static_cast<std::size_t>(b)] = pred(b);
  return table;
}

// Blanks and control characters other than the tab belong to no token.
constexpr ByteTable kBlank =
    MakeByteTable([](int b) { return (b >= 0x01 && b <= 0x08) || (b >= 0x0A && b <= 0x20); });
constexpr ByteTable kLead =
    MakeByteTable([](int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); });
constexpr ByteTable kKanjiLead =
    MakeByteTable([](int b) { return (b >= 0x88 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); });
constexpr ByteTable kDigit = MakeByteTable([](int b) { return b >= '0' && b <= '9'; });
constexpr ByteTable kIdent = MakeByteTable([](int b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_';
});
constexpr ByteTable kHexDigit = MakeByteTable([](int b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f');
});

constexpr ByteTable kHalfKana = MakeByteTable([](int b) { return b >= 0xA6 && b <= 0xDF; });

// The scanning loops work on copies of the position: a store to a member followed by a
// byte load could alias, so the compiler would write the position back on every byte.
std::size_t SkipBytes(std::string_view line, std::size_t pos, const ByteTable& table) {
  while (pos < line.size() && table[static_cast<unsigned char>(line[pos])]) ++pos;
  return pos;
}

constexpr unsigned char Fold(unsigned char b) {
  return (b >= 'A' && b <= 'Z') ? static_cast<unsigned char>(b + ('a' - 'A')) : b;
}

unsigned char U(char c) { return static_cast<unsigned char>(c); }

std::uint64_t LengthBit(std::size_t length) {
  return std::uint64_t{1} << std::min<std::size_t>(length, 63);
}

// The first two bytes of a non-empty word as the list compares them.
std::size_t HeadKey(std::string_view word) {
  const unsigned char b0 = U(word[0]);
  if (word.size() == 1) return std::size_t{Fold(b0)} << 8;
  const unsigned char b1 = U(word[1]);
  return kLead[b0] ? (std::size_t{b0} << 8 | b1) : (std::size_t{Fold(b0)} << 8 | Fold(b1));
}

}  // namespace

// ---- TFountainWordList ----

TFountainWordList::TFountainWordList(std::initializer_list<std::string_view> words) {
  for (std::string_view word : words) Add(word);
}

int TFountainWordList::Compare(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < n) {
    const unsigned char x = U(a[i]);
    const unsigned char y = U(b[i]);
    if (x == y) {
      ++i;
      // The second byte of a two-byte character compares as it stands.
      if (kLead[x] && i < n) {
        if (a[i] != b[i]) return U(a[i]) < U(b[i]) ? -1 : 1;
        ++i;
      }
      continue;
    }
    const unsigned char fx = Fold(x);
    const unsigned char fy = Fold(y);
    if (fx != fy) return fx < fy ? -1 : 1;
    ++i;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int TFountainWordList::IndexOf(std::string_view word) const {
  auto it = std::lower_bound(
      words_.begin(), words_.end(), word,
      [](const std::string& w, std::string_view key) { return Compare(w, key) < 0; });
  if (it == words_.end() || Compare(*it, word) != 0) return -1;
  return static_cast<int>(it - words_.begin());
}

bool TFountainWordList::Contains(std::string_view word) const {
  if (word.empty() || !(lengths_ & LengthBit(word.size())) || !heads_[HeadKey(word)]) {
    return false;
  }
  return IndexOf(word) >= 0;
}

bool TFountainWordList::Add(std::string_view word) {
  if (word.empty()) return false;
  auto it = std::lower_bound(
      words_.begin(), words_.end(), word,
      [](const std::string& w, std::string_view key) { return Compare(w, key) < 0; });
  if (it != words_.end() && Compare(*it, word) == 0) return false;
  words_.insert(it, std::string(word));
  heads_[HeadKey(word)] = true;
  lengths_ |= LengthBit(word.size());
  return true;
}

bool TFountainWordList::Remove(std::string_view word) {
  const int index = IndexOf(word);
  if (index < 0) return false;
  words_.erase(words_.begin() + index);
  Reindex();
  return true;
}

void TFountainWordList::Clear() {
  words_.clear();
  Reindex();
}

void TFountainWordList::Reindex() {
  heads_.reset();
  lengths_ = 0;
  for (const std::string& word : words_) {
    heads_[HeadKey(word)] = true;
    lengths_ |= LengthBit(word.size());
  }
}

// ---- TFountain ----

TFountain::~TFountain() = default;

// ---- TFountainParser: the line scan ----

TFountainParser::TFountainParser(const TFountain& fountain) : fountain_(fountain) {}

TFountainParser::~TFountainParser() = default;

void TFountainParser::BeginLine(std::string_view line, int state) {
  // The table is built on first use because the language's override cannot run in the
  // base constructor.
  if (!tableBuilt_) {
    MakeMethodTable(table_);
    tableBuilt_ = true;
  }
  if (cachedGeneration_ != fountain_.Generation()) RefreshCaches();
  line_ = line;
  pos_ = 0;
  start_ = 0;
  kind_ = tkEnd;
  tokenBracket_ = -1;
  // A state left over from a longer bracket list means no open region.
  state_ = state >= 0 && state < ActiveBracketCount() ? state : -1;
}

int TFountainParser::ActiveBracketCount() const {
  return static_cast<int>(std::min<std::size_t>(fountain_.Brackets.size(), TFountain::MaxBrackets));
}

void TFountainParser::RefreshCaches() {
  opensRegion_.fill(false);
  const int count = ActiveBracketCount();
  for (int i = 0; i < count; ++i) {
    const std::string& opener = fountain_.Brackets[static_cast<std::size_t>(i)].LeftBracket;
    if (!opener.empty()) opensRegion_[U(opener[0])] = true;
  }
  cachedGeneration_ = fountain_.Generation();
}

int TFountainParser::NextToken() {
  const std::size_t size = line_.size();
  pos_ = SkipBytes(line_, pos_, kBlank);
  start_ = pos_;
  tokenBracket_ = -1;
  if (pos_ >= size) {
    kind_ = tkEnd;
    return kind_;
  }
  if (state_ >= 0) {
    ScanRegionBody();
    return kind_;
  }
  const unsigned char first = U(line_[pos_]);
  if (opensRegion_[first] && TryOpenRegion()) return kind_;
  if (kLead[first] && pos_ + 1 >= size) {
    ScanSymbol();  // a character cut off by the end of the line
  } else {
    (this->*table_[first])();
  }
  return kind_;
}

bool TFountainParser::TryOpenRegion() {
  const int count = ActiveBracketCount();
  for (int i = 0; i < count; ++i) {
    const std::string& opener = fountain_.Brackets[static_cast<std::size_t>(i)].LeftBracket;
    if (!opener.empty() && StartsWithAt(pos_, opener)) {
      pos_ += opener.size();
      state_ = i;
      ScanRegionBody();
      return true;
    }
  }
  return false;
}

void TFountainParser::ScanRegionBody() {
  kind_ = tkBracket;
  if (state_ >= ActiveBracketCount()) {  // the list shrank without Changed()
    state_ = -1;
    pos_ = line_.size();
    return;
  }
  tokenBracket_ = state_;
  const std::string& closer = fountain_.Brackets[static_cast<std::size_t>(state_)].RightBracket;
  const std::size_t size = line_.size();
  if (closer.empty()) {
    pos_ = size;
    return;
  }
  // Jump to each occurrence of the closer's first byte and accept it only at a character
  // start: a byte right after a byte outside the lead range starts a character, and from there
  // the bytes in the lead range pair up, so an odd run of them before the hit makes it a
  // second byte. `boundary` is always a character start and only moves forward, so each byte
  // is looked at backwards at most once.
  const char* bytes = line_.data();
  const char head = closer[0];
  std::size_t boundary = pos_;
  while (boundary < size) {
    const void* hit = std::memchr(bytes + boundary, head, size - boundary);
    if (hit == nullptr) break;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - bytes);
    std::size_t leads = 0;
    while (at - leads > boundary && kLead[U(bytes[at - leads - 1])]) ++leads;
    if (leads % 2 == 1) {
      boundary = at + 1;
      continue;
    }
    if (StartsWithAt(at, closer)) {
      pos_ = at + closer.size();
      state_ = -1;
      return;
    }
    boundary = at + CharLength(at);
  }
  pos_ = size;
}

const TFountainColor* TFountainParser::TokenColor() const {
  switch (kind_) {
    case tkEnd:
      return nullptr;
    case tkBracket:
      if (tokenBracket_ < 0 || tokenBracket_ >= ActiveBracketCount()) return nullptr;
      return &fountain_.Brackets[static_cast<std::size_t>(tokenBracket_)].ItemColor;
    case tkComment:
      return TokenToFountainColor();
    default:
      return IsReserveWord() ? &fountain_.Reserve : TokenToFountainColor();
  }
}

// ---- the overridable slots ----

void TFountainParser::MakeMethodTable(TMethodTable& table) {
  table.fill(&TFountainParser::ScanSymbol);
  table['\t'] = &TFountainParser::ScanTab;
  for (int b = 0; b < 256; ++b) {
    TScanner& slot = table[static_cast<std::size_t>(b)];
    if (kDigit[b]) {
      slot = &TFountainParser::ScanNumber;
    } else if (kIdent[b]) {
      slot = &TFountainParser::ScanAnk;
    } else if (b == 0x81 || (b >= 0x84 && b <= 0x87)) {
      slot = &TFountainParser::ScanDbSymbol;
    } else if (b == 0x82 || b == 0x83) {
      slot = &TFountainParser::ScanDbRun;
    } else if (kKanjiLead[b]) {
      slot = &TFountainParser::ScanKanji;
    } else if (b >= 0xA1 && b <= 0xA5) {
      slot = &TFountainParser::ScanKanaSymbol;
    } else if (b >= 0xA6 && b <= 0xDF) {
      slot = &TFountainParser::ScanKana;
    }
  }
}

bool TFountainParser::IsReserveWord() const {
  if (kind_ == tkEnd || kind_ == tkBracket || kind_ == tkComment) return false;
  return fountain_.ReserveWordList.Contains(TokenString());
}

void TFountainParser::ScanNumber() {
  std::size_t pos = SkipBytes(line_, pos_, kDigit);
  auto exponent = [this](std::size_t at) {  // at: the "E" or "e"
    ++at;
    if (ByteAt(at) == '+' || ByteAt(at) == '-') ++at;
    return SkipBytes(line_, at, kDigit);
  };
  kind_ = tkInteger;
  const unsigned char next = ByteAt(pos);
  if (next == '.') {
    kind_ = tkFloat;
    const unsigned char afterDot = ByteAt(pos + 1);
    if (kDigit[afterDot]) {
      pos = SkipBytes(line_, pos + 1, kDigit);
      if (ByteAt(pos) == 'E' || ByteAt(pos) == 'e') pos = exponent(pos);
    } else if (afterDot == 'E' || afterDot == 'e') {
      pos = exponent(pos + 1);
    }
  } else if (next == 'E' || next == 'e') {
    kind_ = tkFloat;
    pos = exponent(pos);
  }
  pos_ = pos;
}

void TFountainParser::ScanAnk() {
  pos_ = SkipBytes(line_, pos_ + 1, kIdent);
  kind_ = tkAnk;
}

void TFountainParser::ScanDbSymbol() { ScanDbChar(tkDbSymbol); }

void TFountainParser::ScanDbRun() {
  if (ByteAt(pos_) == 0x83) {
    ScanKatakana();
    return;
  }
  const unsigned char second = ByteAt(pos_ + 1);
  if (second >= 0x4F && second <= 0x58) {
    ScanDbDigits();
  } else if ((second >= 0x60 && second <= 0x79) || (second >= 0x81 && second <= 0x9A)) {
    ScanDbLetters();
  } else if (second >= 0x9F && second <= 0xF1) {
    ScanHiragana();
  } else {
    ScanDbChar(tkDbSymbol);
  }
}

void TFountainParser::ScanKanji() { ScanKanjiRun(); }

void TFountainParser::ScanSymbol() {
  ++pos_;
  kind_ = tkSymbol;
}

const TFountainColor* TFountainParser::TokenToFountainColor() const {
  return kind_ == tkReserve ? &fountain_.Reserve : nullptr;
}

// ---- building blocks ----

std::size_t TFountainParser::CharLength(std::size_t index) const {
  if (index >= line_.size()) return 0;
  return kLead[U(line_[index])] && index + 1 < line_.size() ? 2 : 1;
}

bool TFountainParser::IsCharAt(std::size_t index, unsigned char lead, unsigned char lo,
                               unsigned char hi) const {
  if (index + 1 >= line_.size() || U(line_[index]) != lead) return false;
  const unsigned char second = U(line_[index + 1]);
  return second >= lo && second <= hi;
}

bool TFountainParser::IsProlongAt(std::size_t index) const {
  // "ー" and "－" lengthen a kana run.
  return IsCharAt(index, 0x81, 0x5B, 0x5B) || IsCharAt(index, 0x81, 0x7C, 0x7C);
}

bool TFountainParser::IsDbLetterAt(std::size_t index) const {
  return IsCharAt(index, 0x82, 0x60, 0x79) || IsCharAt(index, 0x82, 0x81, 0x9A);
}

bool TFountainParser::IsHiraganaAt(std::size_t index) const {
  return IsCharAt(index, 0x82, 0x9F, 0xF1);
}

bool TFountainParser::IsDbDigitAt(std::size_t index) const {
  return IsCharAt(index, 0x82, 0x4F, 0x58);
}

void TFountainParser::ScanTab() {
  ++pos_;
  kind_ = tkTab;
}

void TFountainParser::ScanHex() {
  pos_ = SkipBytes(line_, pos_ + 1, kHexDigit);
  kind_ = tkHex;
}

void TFountainParser::ScanSlash() {
  if (ByteAt(pos_ + 1) == '/') {
    ScanToLineEnd(tkComment);
  } else {
    ++pos_;
    kind_ = tkSymbol;
  }
}

void TFountainParser::ScanLineComment() { ScanToLineEnd(tkComment); }

void TFountainParser::ScanToLineEnd(int kind) {
  pos_ = line_.size();
  kind_ = kind;
}

void TFountainParser::ScanKanaSymbol() {
  ++pos_;
  kind_ = tkKanaSymbol;
}

void TFountainParser::ScanKana() {
  pos_ = SkipBytes(line_, pos_ + 1, kHalfKana);
  kind_ = tkKana;
}

void TFountainParser::ScanDbChar(int kind) {
  pos_ += CharLength(pos_);
  kind_ = kind;
}

void TFountainParser::ScanDbDigits() {
  std::size_t pos = pos_ + 2;
  while (IsDbDigitAt(pos) || IsCharAt(pos, 0x81, 0x43, 0x44)) pos += 2;
  pos_ = pos;
  kind_ = tkDbDigits;
}

void TFountainParser::ScanDbLetters() {
  std::size_t pos = pos_ + 2;
  while (IsDbLetterAt(pos)) pos += 2;
  pos_ = pos;
  kind_ = tkDbLetters;
}

void TFountainParser::ScanHiragana() {
  std::size_t pos = pos_ + 2;
  while (IsHiraganaAt(pos) || IsProlongAt(pos)) pos += 2;
  pos_ = pos;
  kind_ = tkHiragana;
}

void TFountainParser::ScanKatakana() {
  const unsigned char second = ByteAt(pos_ + 1);
  if (second < 0x40 || second > 0x96) {
    ScanDbChar(tkDbSymbol);
    return;
  }
  std::size_t pos = pos_ + 2;
  while (IsCharAt(pos, 0x83, 0x40, 0x96) || IsProlongAt(pos)) pos += 2;
  pos_ = pos;
  kind_ = tkKatakana;
}

void TFountainParser::ScanKanjiRun() {
  std::size_t pos = pos_ + 2;
  while (pos + 1 < line_.size() && kKanjiLead[U(line_[pos])]) pos += 2;
  pos_ = pos;
  kind_ = tkKanji;
}

}  // namespace orv
