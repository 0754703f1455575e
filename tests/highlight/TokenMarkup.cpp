/*
 * Turns a Shift-JIS line's tokens into readable UTF-8 text for golden tests. Each public function
 * makes a fresh tokenizer from the fountain, starts it with BeginLine at the given state, and
 * takes tokens with NextToken until tkEnd. Markup copies the bytes between tokens and wraps each
 * token in brackets or in its colour and style attributes. Kinds and Spans list kind names with
 * the token text or its byte position.
 */
#include "TokenMarkup.h"

#include <cstdio>
#include <map>

#include "support/Text.h"

namespace orv::test {
namespace {

std::string ColourName(TColor colour) {
  static const std::map<TColor, std::string> names = {
      {clBlack, "black"}, {clMaroon, "maroon"}, {clGreen, "green"}, {clNavy, "navy"},
      {clBlue, "blue"},   {clRed, "red"},       {clWhite, "white"}, {clSilver, "silver"}};
  auto it = names.find(colour);
  if (it != names.end()) return it->second;
  char buffer[16];
  // A colour with no name prints as at least six hex digits, e.g. 0x123456 gives "#123456";
  // snprintf keeps the text within the 16-byte buffer.
  std::snprintf(buffer, sizeof buffer, "#%06X", static_cast<unsigned>(colour));
  return buffer;
}

std::string Attributes(const TFountainColor* colour) {
  // A null colour is the editor's plain look, so no attributes are given and Markup writes the
  // token as "[text]".
  if (colour == nullptr) return {};
  std::string text;
  auto add = [&text](const std::string& part) {
    if (!text.empty()) text += ',';
    text += part;
  };
  // A colour or background of clNone is left out; style flags follow in a fixed order (bold,
  // italic, underline, strike), so equal styles always read the same.
  if (colour->Color != clNone) add(ColourName(colour->Color));
  if (colour->BkColor != clNone) add("on " + ColourName(colour->BkColor));
  if (colour->Style & fsBold) add("bold");
  if (colour->Style & fsItalic) add("italic");
  if (colour->Style & fsUnderline) add("underline");
  if (colour->Style & fsStrikeOut) add("strike");
  return text;
}

}  // namespace

std::string KindName(int kind) {
  static const std::map<int, std::string> names = {
      {tkEnd, "End"},           {tkSymbol, "Symbol"},
      {tkInteger, "Integer"},   {tkFloat, "Float"},
      {tkBracket, "Bracket"},   {tkComment, "Comment"},
      {tkReserve, "Reserve"},   {tkTab, "Tab"},
      {tkAnk, "Ank"},           {tkDbSymbol, "DbSymbol"},
      {tkDbDigits, "DbDigits"}, {tkDbLetters, "DbLetters"},
      {tkHiragana, "Hiragana"}, {tkKatakana, "Katakana"},
      {tkKanji, "Kanji"},       {tkKanaSymbol, "KanaSymbol"},
      {tkKana, "Kana"},         {tkHex, "Hex"},
      {tkParticle, "Particle"}, {tkDefLine, "DefLine"},
      {tkMember, "Member"}};
  auto it = names.find(kind);
  // An unlisted kind still renders, e.g. 99 as "Kind99", so a new kind shows up in a golden
  // comparison instead of throwing.
  return it != names.end() ? it->second : "Kind" + std::to_string(kind);
}

Rendered Markup(const TFountain& fountain, std::string_view line, int state) {
  auto parser = fountain.CreateTokenizer();
  parser->BeginLine(line, state);
  Rendered result;
  std::size_t previousEnd = 0;
  while (parser->NextToken() != tkEnd) {
    const auto start = static_cast<std::size_t>(parser->TokenStart());
    // Bytes skipped between tokens, such as blanks, are kept as they are, converted to UTF-8.
    result.markup += Utf8(line.substr(previousEnd, start - previousEnd));
    const std::string text = Utf8(parser->TokenString());
    const std::string attributes = Attributes(parser->TokenColor());
    result.markup += attributes.empty() ? "[" + text + "]" : "{" + attributes + "}" + text + "{}";
    previousEnd = start + static_cast<std::size_t>(parser->TokenLength());
  }
  // Text after the last token, e.g. trailing blanks, is appended before the end state is read.
  result.markup += Utf8(line.substr(previousEnd));
  result.endState = parser->LineEndState();
  return result;
}

std::string Kinds(const TFountain& fountain, std::string_view line, int state) {
  auto parser = fountain.CreateTokenizer();
  parser->BeginLine(line, state);
  std::string result;
  for (int kind = parser->NextToken(); kind != tkEnd; kind = parser->NextToken()) {
    if (!result.empty()) result += ' ';
    result += KindName(kind) + ":" + Utf8(parser->TokenString());
  }
  return result;
}

std::string Spans(const TFountain& fountain, std::string_view line, int state) {
  auto parser = fountain.CreateTokenizer();
  parser->BeginLine(line, state);
  std::string result;
  // Only numbers are written, never token text, so lines that are not valid Shift-JIS still
  // render.
  for (int kind = parser->NextToken(); kind != tkEnd; kind = parser->NextToken()) {
    if (!result.empty()) result += ' ';
    result += KindName(kind) + "@" + std::to_string(parser->TokenStart()) + "+" +
              std::to_string(parser->TokenLength());
  }
  return result;
}

}  // namespace orv::test
