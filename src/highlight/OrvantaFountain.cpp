#include "highlight/OrvantaFountain.h"

#include "highlight/FountainColors.h"

namespace orv {

// ---- TOrvantaFountain ----

TOrvantaFountain::TOrvantaFountain() {
  Brackets = DefaultBrackets();
  ReserveWordList = DefaultReserveWords();
}

std::unique_ptr<TFountainParser> TOrvantaFountain::CreateTokenizer() const {
  return std::make_unique<TOrvantaFountainParser>(*this);
}

// The order decides which opener wins where two begin alike.
std::vector<TFountainBracketItem> TOrvantaFountain::DefaultBrackets() {
  return {
      {"{", "}", {clMaroon, clNone, 0}},
      {"\x81\x6F", "\x81\x70", {clMaroon, clNone, 0}},  // ｛ ｝
      {"\x81\x75", "\x81\x76", {clNavy, clNone, 0}},    // 「 」
      {"\x81\x77", "\x81\x78", {clNavy, clNone, 0}},    // 『 』
      {"`", "`", {clNavy, clNone, 0}},
      {"\"", "\"", {clNavy, clNone, 0}},
      {"/*", "*/", {clMaroon, clNone, 0}},
  };
}

// A single kanji is a stem: the kanji run of "繰り返す" is "繰".
TFountainWordList TOrvantaFountain::DefaultReserveWords() {
  return {
      "\x95\x5C\x8E\xA6",                                          // 表示
      "\x8C\xBE",                                                  // 言
      "\x91\xE3\x93\xFC",                                          // 代入
      "\x82\xCD\x82\xA2",                                          // はい
      "\x82\xA2\x82\xA2\x82\xA6",                                  // いいえ
      "\x83\x4C\x83\x83\x83\x93\x83\x5A\x83\x8B",                  // キャンセル
      "\x83\x49\x83\x93",                                          // オン
      "\x83\x49\x83\x74",                                          // オフ
      "\x82\xBB\x82\xEA",                                          // それ
      "\x82\xA8\x82\xE9\x82\xCE\x82\xF1\x82\xBD\x82\xB7\x82\xE9",  // おるばんたする
      "\x82\xE0\x82\xB5",                                          // もし
      "\x82\xC8\x82\xE7",                                          // なら
      "\x82\xC8\x82\xE7\x82\xCE",                                  // ならば
      "\x88\xE1",                                                  // 違
      "\x94\xBD\x95\x9C",                                          // 反復
      "\x89\xF1",                                                  // 回
      "\x8C\x4A",                                                  // 繰
      "\x94\xB2",                                                  // 抜
      "\x91\xB1",                                                  // 続
      "\x96\xDF",                                                  // 戻
      "\x82\xA8\x82\xED\x82\xE8",                                  // おわり
      "\x82\xA8\x82\xED\x82\xE9",                                  // おわる
      "\x8F\x49",                                                  // 終
  };
}

// ---- TOrvantaFountainParser ----

TOrvantaFountainParser::TOrvantaFountainParser(const TOrvantaFountain& fountain)
    : TFountainParser(fountain), orvanta_(fountain) {}

void TOrvantaFountainParser::MakeMethodTable(TMethodTable& table) {
  TFountainParser::MakeMethodTable(table);
  table['$'] = &TOrvantaFountainParser::ScanHex;
  table['\''] = &TOrvantaFountainParser::ScanLineComment;
  table['/'] = &TOrvantaFountainParser::ScanSlash;
  const TScanner dbSymbol = Scanner(&TOrvantaFountainParser::ScanDbSymbol);
  for (std::size_t lead : {0x81, 0x84, 0x85, 0x86, 0x87}) table[lead] = dbSymbol;
}

void TOrvantaFountainParser::ScanDbSymbol() {
  // "＊" opening a line marks a label.
  if (pos_ == 0 && IsCharAt(pos_, 0x81, 0x96, 0x96)) {
    ScanToLineEnd(tkDefLine);
  } else if (IsCharAt(pos_, 0x81, 0xA6, 0xA6) || IsCharAt(pos_, 0x81, 0x66, 0x66)) {  // ※ ’
    ScanToLineEnd(tkComment);
  } else {
    ScanDbChar(tkDbSymbol);
  }
}

const TFountainColor* TOrvantaFountainParser::TokenToFountainColor(int kind) const {
  return highlight_detail::StandardTokenColor(orvanta_, kind);
}

}  // namespace orv
