/*
 * Gives the Orvanta language its highlighting: a fountain that holds the colours, bracket regions
 * and reserved words, and a tokenizer that the fountain creates. The tokenizer keeps the
 * framework's scanners except for '$', the quote, '/' and each lead byte IsSymbolRowLead accepts.
 * Those lead bytes go to ScanDbSymbol, which looks up a mark table built once on first use: a
 * line-opening asterisk makes a definition line, and the two comment marks make comments.
 */
#include "highlight/OrvantaFountain.h"

#include <cstdint>

#include "foundation/charClass.h"
#include "foundation/cp932.h"
#include "highlight/FountainColors.h"
#include "highlight/SjisTables.h"

namespace orv {
namespace {

using highlight_detail::SymbolRowFlags;

// What a full-width punctuation character means to the Orvanta tokenizer.
enum SymbolMark : std::uint8_t {
  kLabelMark = 1,    // opening a line: the line is a label
  kCommentMark = 2,  // the rest of the line is a comment
};

// Built on the first call and shared by every parser, which keeps only a reference; the
// function-local static outlives them all.
const SymbolRowFlags& SymbolMarks() {
  static const SymbolRowFlags marks = [] {
    SymbolRowFlags flags{};
    highlight_detail::FlagSymbolRow(flags, "＊", kLabelMark);
    highlight_detail::FlagSymbolRow(flags, "※’", kCommentMark);
    return flags;
  }();
  return marks;
}

}  // namespace

// ---- TOrvantaFountain ----

TOrvantaFountain::TOrvantaFountain() {
  SetBrackets(DefaultBrackets());
  SetReserveWords(DefaultReserveWords());
}

std::unique_ptr<TFountainParser> TOrvantaFountain::CreateTokenizer() const {
  return std::make_unique<TOrvantaFountainParser>(*this);
}

// The order decides which opener wins where two begin alike.
std::vector<TFountainBracketItem> TOrvantaFountain::DefaultBrackets() {
  // Built once; each call returns its own copy, which the caller may change.
  static const std::vector<TFountainBracketItem> brackets = {
      {"{", "}", {clMaroon, clNone, 0}},
      {Sjis("｛"), Sjis("｝"), {clMaroon, clNone, 0}},
      {Sjis("「"), Sjis("」"), {clNavy, clNone, 0}},
      {Sjis("『"), Sjis("』"), {clNavy, clNone, 0}},
      {"`", "`", {clNavy, clNone, 0}},
      {"\"", "\"", {clNavy, clNone, 0}},
      {"/*", "*/", {clMaroon, clNone, 0}},
  };
  return brackets;
}

// A single kanji is a stem: the kanji run of "繰り返す" is "繰".
TFountainWordList TOrvantaFountain::DefaultReserveWords() {
  static const TFountainWordList words = highlight_detail::SjisWordList({
      "表示",       "言",     "代入",   "はい", "いいえ",
      "キャンセル", "オン",   "オフ",   "それ", "おるばんたする",
      "もし",       "なら",   "ならば", "違",   "反復",
      "回",         "繰",     "抜",     "続",   "戻",
      "おわり",     "おわる", "終",
  });
  return words;
}

// ---- TOrvantaFountainParser ----

TOrvantaFountainParser::TOrvantaFountainParser(const TOrvantaFountain& fountain)
    : TFountainParser(fountain), orvanta_(fountain), marks_(SymbolMarks()) {}

void TOrvantaFountainParser::MakeMethodTable(TMethodTable& table) {
  TFountainParser::MakeMethodTable(table);
  table['$'] = &TOrvantaFountainParser::ScanHex;
  table['\''] = &TOrvantaFountainParser::ScanLineComment;
  table['/'] = &TOrvantaFountainParser::ScanSlash;
  const TScanner dbSymbol = Scanner(&TOrvantaFountainParser::ScanDbSymbol);
  // Every lead byte of the symbol rows goes to ScanDbSymbol, not just kSymbolRowLead.
  for (std::size_t b = 0; b < table.size(); ++b) {
    if (IsSymbolRowLead(static_cast<unsigned char>(b))) table[b] = dbSymbol;
  }
}

void TOrvantaFountainParser::ScanDbSymbol() {
  // Only the row of kSymbolRowLead carries marks; any other symbol-row lead byte gets 0 and
  // becomes a plain double-byte symbol.
  const unsigned marks = ByteAt(pos_) == kSymbolRowLead ? marks_[ByteAt(pos_ + 1)] : 0;
  // The label mark counts only at column 0; elsewhere that character has no comment mark either,
  // so it is an ordinary symbol.
  if (pos_ == 0 && (marks & kLabelMark)) {
    ScanToLineEnd(tkDefLine);
  } else if (marks & kCommentMark) {
    ScanToLineEnd(tkComment);
  } else {
    ScanDbChar(tkDbSymbol);
  }
}

const TFountainColor* TOrvantaFountainParser::TokenToFountainColor(int kind) const {
  // Orvanta has no token kind of its own, so the shared table picks every colour; tkTab and tkEnd
  // get none.
  return highlight_detail::StandardTokenColor(orvanta_, kind);
}

}  // namespace orv
