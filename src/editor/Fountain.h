#pragma once

// The highlighter framework of the editor control. A fountain holds a language's colour
// triples, its multi-line regions ("brackets") and its reserved words, and creates
// tokenizers. A tokenizer sees one line and the state carried from the line before it (the
// index of the open region, or -1), and nothing else.

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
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
  std::uint8_t Style = 0;  // a set of TFontStyle bits

  friend bool operator==(const TFountainColor&, const TFountainColor&) = default;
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
  std::string LeftBracket;   // an empty opener never opens a region
  std::string RightBracket;  // an empty closer never closes one: it runs to the end of the text
  TFountainColor ItemColor;
};

// A sorted list of words without duplicates, compared without regard to the case of ASCII
// letters. Only one-byte characters are folded: the second byte of a two-byte character is
// never taken for a letter, so "ア" (0x83 0x41) and "ヂ" (0x83 0x61) stay two words.
class TFountainWordList {
 public:
  TFountainWordList() = default;
  TFountainWordList(std::initializer_list<std::string_view> words);

  // Adds a word in its sorted place; an empty word or one already listed is ignored.
  // Returns whether the word was added.
  bool Add(std::string_view word);
  bool Remove(std::string_view word);
  void Clear();

  int Count() const { return static_cast<int>(words_.size()); }
  const std::string& operator[](int index) const { return words_[static_cast<std::size_t>(index)]; }
  const std::vector<std::string>& Words() const { return words_; }

  int IndexOf(std::string_view word) const;  // -1 when absent
  bool Contains(std::string_view word) const;
  // False when the word is surely not listed; true when it may be (Contains decides). Costs a
  // few loads and no branch that depends on the word's bytes, for the tokenizer's every token.
  bool MayContain(std::string_view word) const {
    if (word.empty()) return false;
    return filter_[FilterKey(static_cast<unsigned char>(word.front()),
                             static_cast<unsigned char>(word.back()), word.size())];
  }

  // <0, 0, >0 in the list's order.
  static int Compare(std::string_view a, std::string_view b);

 private:
  // The first and last bytes, with the length mixed in.
  static std::size_t FilterKey(unsigned first, unsigned last, std::size_t length) {
    const std::uint32_t mixed = static_cast<std::uint32_t>(length) * 0x9E3779B1u >> 16;
    return (first << 8 | last) ^ mixed;
  }
  void Index(std::string_view word);
  void Reindex();

  std::vector<std::string> words_;
  // Quick rejection before the binary search, since most tokens are no reserved word: the
  // keys of the listed words in every spelling that may compare equal.
  std::bitset<65536> filter_;
};

class TFountain;

class TFountainParser {
 public:
  explicit TFountainParser(const TFountain& fountain);
  virtual ~TFountainParser();
  TFountainParser(const TFountainParser&) = delete;
  TFountainParser& operator=(const TFountainParser&) = delete;

  // The line is borrowed until the next BeginLine: the caller keeps its bytes alive.
  void BeginLine(std::string_view line, int state);  // state: open region index or -1
  int NextToken();                                   // a token kind; tkEnd when the line is used up
  int TokenStart() const { return static_cast<int>(start_); }  // bytes from the line's start
  int TokenLength() const { return static_cast<int>(pos_ - start_); }
  int TokenKind() const { return kind_; }
  std::string_view TokenString() const { return line_.substr(start_, pos_ - start_); }
  const TFountainColor* TokenColor() const;  // nullptr: the editor's plain colours
  int LineEndState() const { return state_; }

  const TFountain& Fountain() const { return fountain_; }

 protected:
  // The scanners. Each is entered with pos_ at the first byte of the token (pos_ < size; a
  // two-byte scanner only where both bytes of its character are on the line) and leaves pos_
  // past its last byte (never beyond the line) with kind_ set. Scanners are plain member
  // functions: the first-byte table is the one place where a language chooses them, so a
  // token costs one table call and no virtual dispatch.
  using TScanner = void (TFountainParser::*)();
  using TMethodTable = std::array<TScanner, 256>;

  // A scanner of a derived tokenizer as a table entry; the table only ever calls it on that
  // tokenizer.
  template <typename Parser>
  static TScanner Scanner(void (Parser::*scan)()) {
    return static_cast<TScanner>(scan);
  }

  // The slots a language overrides, in this order. MakeMethodTable runs once per tokenizer,
  // TokenToFountainColor once per kind: the colours of the kinds are fixed members of the
  // fountain, so a token's colour is a table look-up.
  virtual void MakeMethodTable(TMethodTable& table);  // first byte -> scanner
  bool IsReserveWord() const;                         // the current token is a reserved word
  void ScanNumber();
  void ScanAnk();
  void ScanDbSymbol();  // a lead byte of the symbol rows
  void ScanDbRun();     // the rows of full-width letters, digits and kana: runs of them
  void ScanKanji();     // a kanji lead byte
  void ScanSymbol();    // one byte
  virtual const TFountainColor* TokenToFountainColor(int kind) const;

  // Building blocks the languages share.
  void ScanTab();
  void ScanHex();          // "$" and the hexadecimal digits after it
  void ScanSlash();        // "//" comment or a lone "/"
  void ScanLineComment();  // from here to the end of the line
  void ScanToLineEnd(int kind);
  void ScanKanaSymbol();
  void ScanKana();
  void ScanDbChar(int kind);  // the character alone
  void ScanDbDigits();        // "０"-"９" with "，" and "．"
  void ScanDbLetters();
  void ScanHiragana();  // hiragana with "ー" and "－"
  void ScanKatakana();  // the katakana row: katakana run or the character alone
  void ScanKanjiRun();

  std::size_t Size() const { return line_.size(); }
  unsigned char ByteAt(std::size_t index) const {
    return index < line_.size() ? static_cast<unsigned char>(line_[index]) : 0;
  }
  // Whether a two-byte character with this lead byte and a second byte in lo..hi stands at index.
  bool IsCharAt(std::size_t index, unsigned char lead, unsigned char lo, unsigned char hi) const;
  bool StartsWithAt(std::size_t index, std::string_view bytes) const {
    return index <= line_.size() && line_.size() - index >= bytes.size() &&
           line_.substr(index, bytes.size()) == bytes;
  }
  bool IsProlongAt(std::size_t index) const;  // "ー" or "－"
  bool IsDbLetterAt(std::size_t index) const;
  bool IsDbDigitAt(std::size_t index) const;
  bool IsHiraganaAt(std::size_t index) const;
  std::size_t CharLength(std::size_t index) const;  // 1 or 2; 0 at the end
  // Past the run of ASCII digits, or of full-width digits "０"-"９", that starts at pos.
  std::size_t SkipDigits(std::size_t pos) const;
  std::size_t SkipDbDigits(std::size_t pos) const;

  std::string_view line_;
  std::size_t pos_ = 0;
  std::size_t start_ = 0;
  int kind_ = tkEnd;

 private:
  static constexpr int KindTableSize = 128;
  static bool InKindTable(int kind) { return kind >= 0 && kind < KindTableSize; }
  struct KindColor {
    const TFountainColor* color = nullptr;  // for tkBracket: that of the current token's region
    bool reservable = false;                // a reserved word takes its place
  };

  bool IsListedWord() const;  // the current token is in the ReserveWordList
  void BuildTables();
  int ActiveBracketCount() const;
  void RefreshCaches();
  void ScanOpener();  // the table's entry for a byte that begins a region opener
  void ScanRegionBody();

  const TFountain& fountain_;
  TMethodTable languageTable_{};  // what MakeMethodTable chose
  TMethodTable table_{};          // the same, with ScanOpener where an opener begins
  std::array<KindColor, KindTableSize> kindColors_{};
  bool tablesBuilt_ = false;
  std::uint64_t cachedGeneration_ = ~std::uint64_t{0};
  struct Region {
    std::string opener;
    std::string closer;
  };
  static constexpr int RegionSlots = 16;     // at least TFountain::MaxBrackets
  std::array<Region, RegionSlots> regions_;  // the active Brackets
  int regionCount_ = 0;
  // For each byte, the active brackets (bit i: Brackets[i]) whose opener begins with it.
  std::array<std::uint16_t, 256> openers_{};
  int state_ = -1;
};

class TFountain {
 public:
  static constexpr int MaxBrackets = 14;

  virtual ~TFountain();
  virtual std::unique_ptr<TFountainParser> CreateTokenizer() const = 0;

  // Bumped whenever a property changes: by the bracket and reserved-word methods below
  // themselves, and by Changed() after a colour was altered. A view that sees a new value
  // drops its cached line states and repaints, and tokenizers reread the brackets.
  std::uint64_t Generation() const { return generation_; }
  void Changed() { ++generation_; }

  TFountainColor Reserve{clNone, clNone, fsBold};

  // The regions; only the first MaxBrackets items are used.
  const std::vector<TFountainBracketItem>& Brackets() const { return brackets_; }
  void SetBrackets(std::vector<TFountainBracketItem> brackets);
  void AddBracket(TFountainBracketItem item);
  void InsertBracket(std::size_t index, TFountainBracketItem item);
  void RemoveBracket(std::size_t index);
  void ClearBrackets();

  const TFountainWordList& ReserveWordList() const { return reserveWords_; }
  void SetReserveWords(TFountainWordList words);
  bool AddReserveWord(std::string_view word);     // false when empty or already listed
  bool RemoveReserveWord(std::string_view word);  // false when not listed

 private:
  std::vector<TFountainBracketItem> brackets_;
  TFountainWordList reserveWords_;
  std::uint64_t generation_ = 0;
};

}  // namespace orv
