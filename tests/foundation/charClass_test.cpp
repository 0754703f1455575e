#include "foundation/charClass.h"

#include <gtest/gtest.h>

#include <string>

#include "sjis_literal.h"

namespace orv {
namespace {

using sjis_test::Sj;

TEST(CharClass, ByteClassesAtTheirBoundaries) {
  EXPECT_FALSE(IsKanjiLead(0x87));
  EXPECT_TRUE(IsKanjiLead(0x88) && IsKanjiLead(0x9F) && IsKanjiLead(0xE0) && IsKanjiLead(0xFC));
  EXPECT_FALSE(IsKanjiLead(0xA0) || IsKanjiLead(0xDF) || IsKanjiLead(0xFD));
  EXPECT_TRUE(IsSymbolRowLead(0x81) && IsSymbolRowLead(0x84) && IsSymbolRowLead(0x87));
  EXPECT_FALSE(IsSymbolRowLead(0x80) || IsSymbolRowLead(0x82) || IsSymbolRowLead(0x83) ||
               IsSymbolRowLead(0x88));
  EXPECT_TRUE(IsHalfKanaSymbol(0xA1) && IsHalfKanaSymbol(0xA5) && !IsHalfKanaSymbol(0xA6));
  EXPECT_TRUE(IsHalfKana(0xA6) && IsHalfKana(0xDF) && !IsHalfKana(0xA5) && !IsHalfKana(0xE0));
  EXPECT_TRUE(IsAnkByte('_') && IsAnkByte('z') && IsAnkByte('0') && !IsAnkByte('-'));
  EXPECT_FALSE(IsAnkByte('@') || IsAnkByte('[') || IsAnkByte('`') || IsAnkByte('{'));
}

// The two-byte classes named by their first and last characters and their neighbours.
TEST(CharClass, TwoByteClassesHoldTheirCharacters) {
  struct Case {
    const char* utf8;
    const char* classes;  // the classes that hold it, in the order below
  } cases[] = {
      {"ぁ", "hiragana"}, {"ん", "hiragana"}, {"ゝ", ""},        {"ァ", "katakana"},
      {"ヶ", "katakana"}, {"Ω", ""},          {"ー", "prolong"}, {"－", "minus"},
      {"０", "digit"},    {"９", "digit"},    {"Ａ", "letter"},  {"Ｚ", "letter"},
      {"ａ", "letter"},   {"ｚ", "letter"},   {"　", "space"},   {"、", ""},
      {"表", ""},
  };
  for (const Case& c : cases) {
    const std::string code = Sj(c.utf8);
    ASSERT_EQ(code.size(), 2u) << c.utf8;
    const unsigned lead = static_cast<unsigned char>(code[0]);
    const unsigned second = static_cast<unsigned char>(code[1]);
    std::string classes;
    for (auto [holds, name] : {std::pair{IsHiragana(lead, second), "hiragana"},
                               std::pair{IsKatakana(lead, second), "katakana"},
                               std::pair{IsProlongedSoundMark(lead, second), "prolong"},
                               std::pair{IsWideMinus(lead, second), "minus"},
                               std::pair{IsWideDigit(lead, second), "digit"},
                               std::pair{IsWideLetter(lead, second), "letter"},
                               std::pair{IsWideSpace(lead, second), "space"}}) {
      if (holds) classes += classes.empty() ? name : std::string(" ") + name;
    }
    EXPECT_EQ(classes, c.classes) << c.utf8;
  }
}

// "ア" is 0x83 0x41 and "ヂ" 0x83 0x61: folding a second byte as a letter makes them equal.
TEST(CharClass, AsciiCaseNeverTouchesASecondByte) {
  const struct {
    std::string a, b;
    int order;  // of CompareTextAscii
  } cases[] = {
      {"Topic", "tOPIC", 0},
      {Sj("アRun"), Sj("アrUN"), 0},
      {Sj("アrun"), Sj("ヂrun"), -1},
      {"a\x83", "A\x83", 0},  // a lead byte that ends the text is a byte of its own
      {"ab", "AB ", -1},
      {"b", "A", 1},
      {"_", "a", -1},  // "_" lies between the upper and the lower case letters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(sjis_test::Utf8(c.a) + " / " + sjis_test::Utf8(c.b));
    EXPECT_EQ(CompareTextAscii(c.a, c.b), c.order);
    EXPECT_EQ(CompareTextAscii(c.b, c.a), -c.order);
    EXPECT_EQ(SameTextAscii(c.a, c.b), c.order == 0);
  }
  EXPECT_EQ(AsciiLowerMb(Sj("アRUN表X")), Sj("アrun表x"));
  EXPECT_EQ(AsciiLowerMb("AB\x83"), "ab\x83");
}

}  // namespace
}  // namespace orv
