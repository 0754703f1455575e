/*
 * Builds the Shift-JIS messages the user sees when a file cannot be read or saved exactly. Each
 * one joins a quoted file name, an encoding name, a place given as line and character, and a code
 * point.
 */
#include "encoding/EncodingMessages.h"

#include <cstdio>

#include "foundation/cp932.h"

namespace orv {

namespace {

// Plain double quotes around the name, which is passed through unchanged.
std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// TextPlace{3, 5} gives "3行目5文字目"; both numbers are 1-based, as TextPlace states.
std::string Place(TextPlace at) {
  return std::to_string(at.Line) + Sjis("行目") + std::to_string(at.Column) + Sjis("文字目");
}

}  // namespace

// At least four uppercase hex digits: 0x301C gives "U+301C" and 0x1F600 gives "U+1F600". Sixteen
// bytes hold "U+" and eight digits with room to spare.
std::string CodePointName(char32_t codePoint) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
  return text;
}

std::string NotInShiftJisMessage(std::string_view name, std::string_view encoding, TextPlace at,
                                 char32_t codePoint) {
  return Quoted(name) + Sjis("は") + std::string(encoding) + Sjis("のファイルですが、") +
         Place(at) + Sjis("の文字 ") + CodePointName(codePoint) +
         Sjis(" が Shift-JIS にないため開けません。");
}

// For U+001A, which the editor cannot hold; the character is fixed, so no code point is passed.
std::string ControlZMessage(std::string_view name, std::string_view encoding, TextPlace at) {
  return Quoted(name) + Sjis("は") + std::string(encoding) + Sjis("のファイルですが、") +
         Place(at) + Sjis("の制御文字 U+001A はエディタで扱えないため開けません。");
}

std::string MalformedMessage(std::string_view name, std::string_view encoding, TextPlace at) {
  return Quoted(name) + Sjis("は") + Place(at) + Sjis("が ") + std::string(encoding) +
         Sjis(" として正しくないため開けません。");
}

std::string CutAtEndMessage(std::string_view name, std::string_view encoding) {
  return Quoted(name) + Sjis("は") + std::string(encoding) +
         Sjis("のファイルですが、最後の文字が途中で切れているため開けません。");
}

// The bytes read as the encoding, but writing them back would differ from the place given onward.
std::string RewrittenMessage(std::string_view name, std::string_view encoding, TextPlace at) {
  return Quoted(name) + Sjis("は ") + std::string(encoding) +
         Sjis(" として読めますが、保存すると") + Place(at) +
         Sjis("から書き方が変わってしまうため開けません。");
}

std::string CannotWriteMessage(std::string_view encoding, TextPlace at, char32_t codePoint) {
  return Place(at) + Sjis("の文字 ") + CodePointName(codePoint) + Sjis(" は ") +
         std::string(encoding) + Sjis(" で書けないため保存できません。");
}

// For a byte in the text that is not a Shift-JIS character, so it cannot be written in the target
// encoding.
std::string NotCharacterMessage(std::string_view encoding, TextPlace at) {
  return Place(at) + Sjis("に Shift-JIS の文字でないバイトがあり、") + std::string(encoding) +
         Sjis(" で書けないため保存できません。");
}

}  // namespace orv
