#include "editor/Fountain.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "foundation/charClass.h"

namespace orv {
namespace {

// Blanks and control characters other than the tab belong to no token.
constexpr std::array<bool, 256> kNoToken = [] {
  std::array<bool, 256> table{};
  for (unsigned b = 0x01; b <= 0x20; ++b) table[b] = b != '\t';
  return table;
}();

unsigned char U(char c) { return static_cast<unsigned char>(c); }

// The scanning loops work on copies of the position: a store to a member followed by a byte
// load could alias, so the compiler would write the position back on every byte.
std::size_t SkipBytes(std::string_view line, std::size_t pos, unsigned classes) {
  while (pos < line.size() && HasByteClass(U(line[pos]), classes)) ++pos;
  return pos;
}

// "ー" and "－" lengthen a kana run.
constexpr bool IsProlong(unsigned lead, unsigned second) {
  return IsProlongedSoundMark(lead, second) || IsWideMinus(lead, second);
}
// "，" and "．" go on a run of full-width digits.
constexpr bool IsWideNumberMark(unsigned lead, unsigned second) {
  return lead == kSymbolRowLead && (second == 0x43 || second == 0x44);
}

// The runs of two-byte characters a character can continue, one bit each.
enum CharRun : unsigned {
  kHiraganaRun = 1,   // hiragana, "ー", "－"
  kKatakanaRun = 2,   // "ァ"-"ヶ", "ー", "－"
  kDbLetterRun = 4,   // "Ａ"-"Ｚ", "ａ"-"ｚ"
  kDbDigitRun = 8,    // "０"-"９"
  kDbNumberRun = 16,  // "０"-"９", "，", "．"
  kKanjiRun = 32,     // any character after a kanji lead byte
};

// kCharRuns holds a row of 256 second bytes for each lead byte that can begin a run; every
// other lead byte shares row 0, which is empty.
constexpr std::array<std::uint16_t, 256> kRunRow = [] {
  std::array<std::uint16_t, 256> rows{};
  for (unsigned b = 0; b < 256; ++b) {
    const auto lead = static_cast<unsigned char>(b);
    rows[b] = lead == kSymbolRowLead          ? 256
              : lead == kAlnumHiraganaRowLead ? 512
              : lead == kKatakanaRowLead      ? 768
              : IsKanjiLead(lead)             ? 1024
                                              : 0;
  }
  return rows;
}();

constexpr std::array<std::uint8_t, 5 * 256> kCharRuns = [] {
  std::array<std::uint8_t, 5 * 256> runs{};
  for (unsigned lead = 0; lead < 256; ++lead) {
    if (kRunRow[lead] == 0) continue;  // the kanji leads fill their shared row alike
    for (unsigned second = 0; second < 256; ++second) {
      unsigned bits = 0;
      if (IsHiragana(lead, second) || IsProlong(lead, second)) bits |= kHiraganaRun;
      if (IsKatakana(lead, second) || IsProlong(lead, second)) bits |= kKatakanaRun;
      if (IsWideLetter(lead, second)) bits |= kDbLetterRun;
      if (IsWideDigit(lead, second)) bits |= kDbDigitRun | kDbNumberRun;
      if (IsWideNumberMark(lead, second)) bits |= kDbNumberRun;
      if (IsKanjiLead(static_cast<unsigned char>(lead))) bits |= kKanjiRun;
      runs[kRunRow[lead] + second] = static_cast<std::uint8_t>(bits);
    }
  }
  return runs;
}();

template <CharRun run>
unsigned InRun(unsigned lead, unsigned second) {
  return kCharRuns[kRunRow[lead] + second] >> std::countr_zero(static_cast<unsigned>(run)) & 1;
}

// Past the run of two-byte characters that starts at pos; a lead byte that ends the line is
// no character of the run.
template <CharRun run>
std::size_t SkipChars(std::string_view line, std::size_t pos) {
  while (pos + 1 < line.size() && InRun<run>(U(line[pos]), U(line[pos + 1]))) pos += 2;
  return pos;
}

constexpr unsigned char OtherCase(unsigned char b) {
  if (b >= 'A' && b <= 'Z') return static_cast<unsigned char>(b + ('a' - 'A'));
  if (b >= 'a' && b <= 'z') return static_cast<unsigned char>(b - ('a' - 'A'));
  return b;
}

// Whether `bytes` stand at `pos`, whose byte is known to equal their first one. Region
// delimiters are one or two bytes long, not worth a call to memcmp.
inline bool MatchesAfterHead(std::string_view line, std::size_t pos, std::string_view bytes) {
  const std::size_t n = bytes.size();
  if (n > line.size() - pos) return false;
  if (n <= 1) return true;
  return line[pos + 1] == bytes[1] &&
         (n == 2 || std::memcmp(line.data() + pos + 2, bytes.data() + 2, n - 2) == 0);
}

}  // namespace

// ---- TFountainWordList ----

TFountainWordList::TFountainWordList(std::initializer_list<std::string_view> words) {
  for (std::string_view word : words) Add(word);
}

int TFountainWordList::Compare(std::string_view a, std::string_view b) {
  return CompareTextAscii(a, b);
}

int TFountainWordList::IndexOf(std::string_view word) const {
  auto it = std::lower_bound(
      words_.begin(), words_.end(), word,
      [](const std::string& w, std::string_view key) { return Compare(w, key) < 0; });
  if (it == words_.end() || Compare(*it, word) != 0) return -1;
  return static_cast<int>(it - words_.begin());
}

bool TFountainWordList::Contains(std::string_view word) const {
  return MayContain(word) && IndexOf(word) >= 0;
}

bool TFountainWordList::Add(std::string_view word) {
  if (word.empty()) return false;
  auto it = std::lower_bound(
      words_.begin(), words_.end(), word,
      [](const std::string& w, std::string_view key) { return Compare(w, key) < 0; });
  if (it != words_.end() && Compare(*it, word) == 0) return false;
  words_.insert(it, std::string(word));
  Index(word);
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

// Every spelling of the word's ends that may compare equal, so that a look-up needs no
// folding. The last byte may be the second byte of a character, which compares as it stands:
// listing its other case too only lets a few more words through to the binary search.
void TFountainWordList::Index(std::string_view word) {
  const unsigned char first = U(word.front());
  const unsigned char last = U(word.back());
  for (unsigned char f : {first, OtherCase(first)}) {
    for (unsigned char l : {last, OtherCase(last)}) filter_[FilterKey(f, l, word.size())] = true;
  }
}

void TFountainWordList::Reindex() {
  filter_.reset();
  for (const std::string& word : words_) Index(word);
}

// ---- TFountain ----

TFountain::~TFountain() = default;

void TFountain::SetBrackets(std::vector<TFountainBracketItem> brackets) {
  brackets_ = std::move(brackets);
  Changed();
}

void TFountain::AddBracket(TFountainBracketItem item) {
  brackets_.push_back(std::move(item));
  Changed();
}

void TFountain::InsertBracket(std::size_t index, TFountainBracketItem item) {
  brackets_.insert(
      brackets_.begin() + static_cast<std::ptrdiff_t>(std::min(index, brackets_.size())),
      std::move(item));
  Changed();
}

void TFountain::RemoveBracket(std::size_t index) {
  if (index >= brackets_.size()) return;
  brackets_.erase(brackets_.begin() + static_cast<std::ptrdiff_t>(index));
  Changed();
}

void TFountain::ClearBrackets() {
  brackets_.clear();
  Changed();
}

void TFountain::SetReserveWords(TFountainWordList words) {
  reserveWords_ = std::move(words);
  Changed();
}

bool TFountain::AddReserveWord(std::string_view word) {
  if (!reserveWords_.Add(word)) return false;
  Changed();
  return true;
}

bool TFountain::RemoveReserveWord(std::string_view word) {
  if (!reserveWords_.Remove(word)) return false;
  Changed();
  return true;
}

// ---- TFountainParser: the line scan ----

TFountainParser::TFountainParser(const TFountain& fountain) : fountain_(fountain) {}

TFountainParser::~TFountainParser() = default;

void TFountainParser::BeginLine(std::string_view line, int state) {
  if (!tablesBuilt_) BuildTables();
  if (cachedGeneration_ != fountain_.Generation()) RefreshCaches();
  line_ = line;
  pos_ = 0;
  start_ = 0;
  kind_ = tkEnd;
  kindColors_[tkBracket].color = nullptr;
  // A state left over from a longer bracket list means no open region.
  state_ = state >= 0 && state < regionCount_ ? state : -1;
}

// On first use because the language's overrides cannot run in the base constructor.
void TFountainParser::BuildTables() {
  MakeMethodTable(languageTable_);
  for (int kind = 0; kind < KindTableSize; ++kind) {
    KindColor& entry = kindColors_[static_cast<std::size_t>(kind)];
    entry.color = kind == tkEnd ? nullptr : TokenToFountainColor(kind);
    entry.reservable = kind != tkEnd && kind != tkBracket && kind != tkComment;
  }
  tablesBuilt_ = true;
  cachedGeneration_ = ~fountain_.Generation();  // the opener entries are still to be made
}

int TFountainParser::ActiveBracketCount() const {
  return static_cast<int>(
      std::min<std::size_t>(fountain_.Brackets().size(), TFountain::MaxBrackets));
}

// The delimiters are copied: a list edited while a line is being cut leaves the tokenizer
// behind until the next line, never reading freed text.
void TFountainParser::RefreshCaches() {
  static_assert(TFountain::MaxBrackets <= RegionSlots && RegionSlots <= 16,
                "a bracket set must fit regions_ and openers_");
  openers_.fill(0);
  regionCount_ = ActiveBracketCount();
  for (int i = 0; i < regionCount_; ++i) {
    const TFountainBracketItem& item = fountain_.Brackets()[static_cast<std::size_t>(i)];
    regions_[static_cast<std::size_t>(i)] = {item.LeftBracket, item.RightBracket};
    const std::string& opener = item.LeftBracket;
    if (!opener.empty()) openers_[U(opener[0])] |= static_cast<std::uint16_t>(1u << i);
  }
  table_ = languageTable_;
  for (std::size_t b = 0; b < 256; ++b) {
    if (openers_[b] != 0) table_[b] = &TFountainParser::ScanOpener;
  }
  cachedGeneration_ = fountain_.Generation();
}

int TFountainParser::NextToken() {
  const std::size_t size = line_.size();
  const char* bytes = line_.data();
  std::size_t pos = pos_;
  // One space is stepped over without a branch: whether a token follows one is anybody's
  // guess, and a mispredicted branch costs more than the add.
  if (pos < size) pos += bytes[pos] == ' ';
  while (pos < size && kNoToken[U(bytes[pos])]) ++pos;
  pos_ = pos;
  start_ = pos;
  kindColors_[tkBracket].color = nullptr;
  if (pos >= size) {
    kind_ = tkEnd;
    return kind_;
  }
  if (state_ >= 0) {
    ScanRegionBody();
    return kind_;
  }
  const unsigned char first = U(bytes[pos]);
  // The line end is tested first: it is rarely near, so that branch is well predicted,
  // while whether the byte is a lead byte is anybody's guess.
  if (pos + 1 >= size && IsLeadByte(first) && openers_[first] == 0) {
    ScanSymbol();  // a character cut off by the end of the line
  } else {
    (this->*table_[first])();
  }
  return kind_;
}

// Regions are tested before any other rule, in the order of the list.
void TFountainParser::ScanOpener() {
  const std::size_t size = line_.size();
  const char* bytes = line_.data();
  for (unsigned candidates = openers_[U(bytes[pos_])]; candidates != 0;
       candidates &= candidates - 1) {
    const int i = std::countr_zero(candidates);
    const std::string& opener = regions_[static_cast<std::size_t>(i)].opener;
    if (MatchesAfterHead(line_, pos_, opener)) {
      pos_ += opener.size();
      state_ = i;
      ScanRegionBody();
      return;
    }
  }
  const unsigned char first = U(bytes[pos_]);
  if (pos_ + 1 >= size && IsLeadByte(first)) {
    ScanSymbol();
  } else {
    (this->*languageTable_[first])();
  }
}

void TFountainParser::ScanRegionBody() {
  kind_ = tkBracket;
  // The colour is taken now, so that TokenColor needs no test for regions; the list is asked
  // for its size in case it shrank since the line began.
  const auto region = static_cast<std::size_t>(state_);
  kindColors_[tkBracket].color =
      region < fountain_.Brackets().size() ? &fountain_.Brackets()[region].ItemColor : nullptr;
  const std::string& closer = regions_[static_cast<std::size_t>(state_)].closer;
  const std::size_t size = line_.size();
  if (closer.empty()) {
    pos_ = size;
    return;
  }
  const char* bytes = line_.data();
  const char head = closer[0];
  // Jump to each occurrence of the closer's first byte and accept it only at a character
  // start: a byte right after a byte outside the lead range starts a character, and from there
  // the bytes in the lead range pair up, so an odd run of them before the hit makes it a second
  // byte. `boundary` is always a character start and only moves forward, so each byte is looked
  // at backwards at most once.
  std::size_t boundary = pos_;
  while (boundary < size) {
    const void* hit = std::memchr(bytes + boundary, head, size - boundary);
    if (hit == nullptr) break;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - bytes);
    std::size_t leads = 0;
    while (at - leads > boundary && IsLeadByte(U(bytes[at - leads - 1]))) ++leads;
    if (leads % 2 == 1) {
      boundary = at + 1;
      continue;
    }
    if (MatchesAfterHead(line_, at, closer)) {
      pos_ = at + closer.size();
      state_ = -1;
      return;
    }
    boundary = at + CharLength(at);
  }
  pos_ = size;
}

inline bool TFountainParser::IsListedWord() const {
  const std::string_view token(line_.data() + start_, pos_ - start_);
  const TFountainWordList& words = fountain_.ReserveWordList();
  return words.MayContain(token) && words.IndexOf(token) >= 0;
}

const TFountainColor* TFountainParser::TokenColor() const {
  const int kind = kind_;
  if (kind == tkEnd) return nullptr;
  if (!InKindTable(kind)) return IsReserveWord() ? &fountain_.Reserve : TokenToFountainColor(kind);
  const KindColor& entry = kindColors_[static_cast<std::size_t>(kind)];
  // Both tests at once: a branch on whether the kind can be a reserved word at all would be
  // mispredicted wherever regions and comments mix with other tokens.
  const std::string_view token(line_.data() + start_, pos_ - start_);
  const TFountainWordList& words = fountain_.ReserveWordList();
  if (entry.reservable & words.MayContain(token)) {
    if (words.IndexOf(token) >= 0) return &fountain_.Reserve;
  }
  return entry.color;
}

// ---- the overridable slots ----

void TFountainParser::MakeMethodTable(TMethodTable& table) {
  table.fill(&TFountainParser::ScanSymbol);
  table['\t'] = &TFountainParser::ScanTab;
  for (int b = 0; b < 256; ++b) {
    TScanner& slot = table[static_cast<std::size_t>(b)];
    const auto byte = static_cast<unsigned char>(b);
    if (IsAsciiDigit(byte)) {
      slot = &TFountainParser::ScanNumber;
    } else if (IsAnkByte(byte)) {
      slot = &TFountainParser::ScanAnk;
    } else if (IsSymbolRowLead(byte)) {
      slot = &TFountainParser::ScanDbSymbol;
    } else if (byte == kAlnumHiraganaRowLead || byte == kKatakanaRowLead) {
      slot = &TFountainParser::ScanDbRun;
    } else if (IsKanjiLead(byte)) {
      slot = &TFountainParser::ScanKanji;
    } else if (IsHalfKanaSymbol(byte)) {
      slot = &TFountainParser::ScanKanaSymbol;
    } else if (IsHalfKana(byte)) {
      slot = &TFountainParser::ScanKana;
    }
  }
}

bool TFountainParser::IsReserveWord() const {
  const bool reservable = InKindTable(kind_)
                              ? kindColors_[static_cast<std::size_t>(kind_)].reservable
                              : kind_ != tkEnd && kind_ != tkBracket && kind_ != tkComment;
  return reservable && IsListedWord();
}

void TFountainParser::ScanNumber() {
  std::size_t pos = SkipBytes(line_, pos_, kDigitClass);
  auto exponent = [this](std::size_t at) {  // at: the "E" or "e"
    ++at;
    if (ByteAt(at) == '+' || ByteAt(at) == '-') ++at;
    return SkipBytes(line_, at, kDigitClass);
  };
  kind_ = tkInteger;
  const unsigned char next = ByteAt(pos);
  if (next == '.') {
    kind_ = tkFloat;
    const unsigned char afterDot = ByteAt(pos + 1);
    if (IsAsciiDigit(afterDot)) {
      pos = SkipBytes(line_, pos + 1, kDigitClass);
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
  pos_ = SkipBytes(line_, pos_ + 1, kAnkClasses);
  kind_ = tkAnk;
}

void TFountainParser::ScanDbSymbol() { ScanDbChar(tkDbSymbol); }

void TFountainParser::ScanDbRun() {
  if (ByteAt(pos_) == kKatakanaRowLead) {
    ScanKatakana();
    return;
  }
  constexpr unsigned char lead = kAlnumHiraganaRowLead;  // the table's only other entry here
  const unsigned char second = ByteAt(pos_ + 1);
  if (IsWideDigit(lead, second)) {
    ScanDbDigits();
  } else if (IsWideLetter(lead, second)) {
    ScanDbLetters();
  } else if (IsHiragana(lead, second)) {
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

const TFountainColor* TFountainParser::TokenToFountainColor(int kind) const {
  return kind == tkReserve ? &fountain_.Reserve : nullptr;
}

// ---- building blocks ----

std::size_t TFountainParser::CharLength(std::size_t index) const {
  if (index >= line_.size()) return 0;
  return IsLeadByte(U(line_[index])) && index + 1 < line_.size() ? 2 : 1;
}

bool TFountainParser::IsCharAt(std::size_t index, unsigned char lead, unsigned char lo,
                               unsigned char hi) const {
  if (index + 1 >= line_.size() || U(line_[index]) != lead) return false;
  const unsigned char second = U(line_[index + 1]);
  return second >= lo && second <= hi;
}

bool TFountainParser::IsProlongAt(std::size_t index) const {
  return index + 1 < line_.size() && IsProlong(U(line_[index]), U(line_[index + 1]));
}

bool TFountainParser::IsDbLetterAt(std::size_t index) const {
  return index + 1 < line_.size() && IsWideLetter(U(line_[index]), U(line_[index + 1]));
}

bool TFountainParser::IsHiraganaAt(std::size_t index) const {
  return index + 1 < line_.size() && IsHiragana(U(line_[index]), U(line_[index + 1]));
}

bool TFountainParser::IsDbDigitAt(std::size_t index) const {
  return index + 1 < line_.size() && IsWideDigit(U(line_[index]), U(line_[index + 1]));
}

void TFountainParser::ScanTab() {
  ++pos_;
  kind_ = tkTab;
}

void TFountainParser::ScanHex() {
  pos_ = SkipBytes(line_, pos_ + 1, kHexDigitClasses);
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
  pos_ = SkipBytes(line_, pos_ + 1, kHalfKanaClass);
  kind_ = tkKana;
}

void TFountainParser::ScanDbChar(int kind) {
  pos_ += CharLength(pos_);
  kind_ = kind;
}

void TFountainParser::ScanDbDigits() {
  pos_ = SkipChars<kDbNumberRun>(line_, pos_ + 2);
  kind_ = tkDbDigits;
}

void TFountainParser::ScanDbLetters() {
  pos_ = SkipChars<kDbLetterRun>(line_, pos_ + 2);
  kind_ = tkDbLetters;
}

void TFountainParser::ScanHiragana() {
  pos_ = SkipChars<kHiraganaRun>(line_, pos_ + 2);
  kind_ = tkHiragana;
}

void TFountainParser::ScanKatakana() {
  if (!IsKatakana(kKatakanaRowLead, ByteAt(pos_ + 1))) {
    ScanDbChar(tkDbSymbol);
    return;
  }
  pos_ = SkipChars<kKatakanaRun>(line_, pos_ + 2);
  kind_ = tkKatakana;
}

std::size_t TFountainParser::SkipDigits(std::size_t pos) const {
  return SkipBytes(line_, pos, kDigitClass);
}

std::size_t TFountainParser::SkipDbDigits(std::size_t pos) const {
  return SkipChars<kDbDigitRun>(line_, pos);
}

void TFountainParser::ScanKanjiRun() {
  pos_ = SkipChars<kKanjiRun>(line_, pos_ + 2);
  kind_ = tkKanji;
}

}  // namespace orv
