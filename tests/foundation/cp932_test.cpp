/*
 * Tests the CP932 tables and the text conversions built on them. Every possible code is decoded
 * and encoded back. Single codes are checked where Windows maps a character differently or picks
 * one of several codes. Text decoding must mark bad bytes with U+FFFD and go on, while the Strict
 * form refuses such text. Encoding must refuse malformed UTF-8 or UTF-16 and characters CP932
 * cannot hold. The whole repertoire must round-trip through both UTF-8 and UTF-16.
 */
#include "foundation/cp932.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/sjis.h"

namespace orv {
namespace {

// The list holds each byte that IsLeadByte rejects, then lead*256+trail for every lead byte and
// all 256 trail bytes. Invalid trails are included on purpose, so decoding must answer
// kNoCodePoint for them.
std::vector<unsigned> AllCodes() {
  std::vector<unsigned> codes;
  for (unsigned b = 0; b < 256; ++b) {
    if (!IsLeadByte(static_cast<unsigned char>(b))) codes.push_back(b);
  }
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
    for (unsigned trail = 0; trail < 256; ++trail) codes.push_back(lead * 256 + trail);
  }
  return codes;
}

// A code of 0x100 or more gives two bytes, the high byte first: 0x82A0 becomes "\x82\xA0". Smaller
// codes give one byte.
std::string Bytes(unsigned code) {
  std::string bytes;
  if (code >= 0x100) bytes += static_cast<char>(code >> 8);
  bytes += static_cast<char>(code & 0xFF);
  return bytes;
}

// Each code that decodes must encode to some code that decodes to the same character. That
// returned code need not be the starting one when several codes share a character.
TEST(Cp932, EveryCodeDecodesAndEveryValueEncodesBackToItsCharacter) {
  int singles = 0, doubles = 0, windowsChoseOther = 0;
  for (unsigned code : AllCodes()) {
    char32_t u = Cp932ToUnicode(code);
    if (u == kNoCodePoint) continue;
    (code < 0x100 ? singles : doubles)++;
    int back = UnicodeToCp932(u);
    ASSERT_GE(back, 0) << std::hex << code;
    ASSERT_EQ(Cp932ToUnicode(static_cast<unsigned>(back)), u) << std::hex << code;
    if (static_cast<unsigned>(back) != code) ++windowsChoseOther;
  }
  EXPECT_EQ(singles, 196);  // every byte that is no lead byte, 0x80, 0xA0 and 0xFD-0xFF too
  EXPECT_EQ(doubles, 9604);
  // The 398 are the codes whose character Windows encodes with another code, such as 0xED40, which
  // encodes back as 0xFA5C.
  EXPECT_EQ(windowsChoseOther, 398);
}

// 0xED40 and 0xFA5C both decode to U+7E8A. Codes above 0xFFFF, and two-byte codes with a bad trail
// or an unassigned row, give kNoCodePoint.
TEST(Cp932, DecodesWindowsExtras) {
  struct Case {
    unsigned code;
    char32_t expected;
  } cases[] = {
      {0x5C, 0x5C},           {0x7E, 0x7E},           {0x80, 0x80},
      {0xA0, 0xF8F0},         {0xA1, 0xFF61},         {0xFD, 0xF8F1},
      {0xFF, 0xF8F3},         {0x8140, 0x3000},       {0x815F, 0xFF3C},
      {0x8160, 0xFF5E},       {0x8740, 0x2460},       {0xED40, 0x7E8A},
      {0xFA5C, 0x7E8A},       {0xF040, 0xE000},       {0xF9FC, 0xE757},
      {0x81, kNoCodePoint},   {0x817F, kNoCodePoint}, {0x81FD, kNoCodePoint},
      {0x8540, kNoCodePoint}, {0x8130, kNoCodePoint}, {0x10000, kNoCodePoint},
      {0xFFFF, kNoCodePoint},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp932ToUnicode(c.code), c.expected) << std::hex << c.code;
  }
}

// UnicodeToCp932 answers -1 where nothing fits. Where several codes share a character, the cases
// fix which one it returns. The JIS-style code points from input methods map onto the codes of
// their CP932 look-alikes.
TEST(Cp932, EncodesTheCodeWindowsChooses) {
  struct Case {
    char32_t codePoint;
    int expected;
  } cases[] = {
      {0x7E8A, 0xFA5C},  // IBM extension over its NEC-selected twin 0xED40
      {0x2170, 0xFA40},  // small roman one: IBM over 0xEEEF
      {0x2252, 0x81E0},  // JIS X 0208 over NEC row 13 0x8790
      {0x2160, 0x8754},  // NEC row 13 over IBM 0xFA4A
      {0xFFE2, 0x81CA},  // three codes: JIS X 0208 over 0xEEF9 and 0xFA54
      {0x2235, 0x81E6},  // three codes: JIS X 0208 over 0x879A and 0xFA5B
      // JIS-style values from input methods and iconv
      {0x301C, 0x8160},
      {0x2016, 0x8161},
      {0x2212, 0x817C},
      {0x00A2, 0x8191},
      {0x00A3, 0x8192},
      {0x00AC, 0x81CA},
      {0x2014, 0x815C},
      // nothing for these
      {0x00A5, -1},
      {0xD800, -1},
      {0xFFFF, -1},
      {0x1F600, -1},
      {0x110000, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnicodeToCp932(c.codePoint), c.expected)
        << std::hex << static_cast<unsigned>(c.codePoint);
  }
}

// Decoding replaces each bad unit with U+FFFD and keeps what follows. For "\x81\n", the lead byte
// becomes U+FFFD and the newline it would have paired with is still kept.
TEST(Cp932, TextDecodingMarksBadBytesAndKeepsWhatFollows) {
  struct Case {
    const char* name;
    std::string sjis, utf8;
    bool exact;
  } cases[] = {
      {"kana, kanji, ASCII",
       "\x82\xA0\x8A\xBF"
       "a\\",
       "あ漢a\\", true},
      {"lead byte before a line end", "\x81\n", "\uFFFD\n", false},
      {"unassigned code", "\x85\x40z", "\uFFFDz", false},
      {"lead byte at the end", "a\x82", "a\uFFFD", false},
      {"private use and placeholders", "\xF0\x40\xA0", "\uE000\uF8F0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Cp932ToUtf8(c.sjis), c.utf8);
    EXPECT_EQ(Cp932ToUtf8Strict(c.sjis).has_value(), c.exact);
  }
  // The UTF-16 decoder marks a lead byte cut off at the end in the same way.
  EXPECT_EQ(Cp932ToUtf16("\x82\xA0\x81"), u"あ\uFFFD");
}

TEST(Cp932, TextEncodingRefusesWhatItCannotHold) {
  // Both U+FF5E "～" and U+301C "〜" encode to 0x8160, so this text cannot round-trip exactly.
  EXPECT_EQ(Utf8ToCp932("あ漢a～〜"), std::optional<std::string>("\x82\xA0\x8A\xBF"
                                                                 "a\x81\x60\x81\x60"));
  EXPECT_EQ(Utf16ToCp932(u"あ纊"), std::optional<std::string>("\x82\xA0\xFA\x5C"));
  const char* refusedUtf8[] = {
      "\xC0\xAF",          // overlong "/"
      "\xED\xA0\x80",      // a surrogate
      "\xE3\x81",          // cut off
      "a\x80",             // stray continuation byte
      "\xF4\x90\x80\x80",  // beyond U+10FFFF
      "😀",                 // beyond the Basic Multilingual Plane
      "¥",                 // no CP932 code
  };
  // Each text here must give nullopt rather than a partly encoded result.
  for (const char* text : refusedUtf8) EXPECT_FALSE(Utf8ToCp932(text).has_value()) << text;
  EXPECT_FALSE(Utf16ToCp932(u"a\xD800").has_value());
  EXPECT_FALSE(Utf16ToCp932(u"😀").has_value());
  // Empty input gives an empty string, not nullopt.
  EXPECT_EQ(Utf8ToCp932(""), std::optional<std::string>(""));
}

TEST(Cp932, WholeRepertoireRoundTripsThroughUtf8AndUtf16) {
  std::string all;
  for (unsigned code : AllCodes()) {
    char32_t u = Cp932ToUnicode(code);
    // Only codes that are the preferred encoding of their own character are kept, so that
    // encode(decode(all)) can equal all byte for byte.
    if (u != kNoCodePoint && UnicodeToCp932(u) == static_cast<int>(code)) all += Bytes(code);
  }
  EXPECT_EQ(Utf8ToCp932(Cp932ToUtf8(all)), all);
  EXPECT_EQ(Utf16ToCp932(Cp932ToUtf16(all)), all);
  // On valid input the strict decoder must agree with the lenient one.
  EXPECT_EQ(Cp932ToUtf8Strict(all), Cp932ToUtf8(all));
}

TEST(Cp932Death, AProgramTextThatIsNotShiftJisEndsTheProgramNamingIt) {
  EXPECT_EQ(Sjis("無題(&N)"), "\x96\xB3\x91\xE8(&N)");
  // Sjis converts program text and, on a character with no Shift-JIS code, ends the process with a
  // message that names the text.
  EXPECT_DEATH(Sjis("価格 ¥100"), "not Shift-JIS: 価格 ¥100");
}

}  // namespace
}  // namespace orv
