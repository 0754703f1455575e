/*
 * Tests for the Shift-JIS string routines: stepping by character, copying and searching by
 * position, splitting and cursor reading, markup handling, and width and case conversion. A second
 * byte can equal an ASCII byte such as a backslash, so the cases check that searches match only at
 * character starts. A property test compares the routines with simple reference walks built on
 * CharLengthAt. The walks run over random malformed text drawn from a fixed seed.
 */
#include "foundation/sjis.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "sjis_literal.h"

namespace orv {
namespace {

using sjis_test::Sj;
using sjis_test::Utf8;

// "表" and "ソ" end in 0x5C ("\"), "ア" in 0x41 ("A"), "ヂ" in 0x61 ("a"), "ャ" is 0x83 0x83.
const std::string kHyou = "\x95\x5C", kSo = "\x83\x5C", kA = "\x83\x41", kDi = "\x83\x61";

TEST(SjisStepping, LeadByteAtEndIsOneCharacterAndLeadPairsWithAnyNextByte) {
  struct Case {
    std::string text;
    int length;
  } cases[] = {
      {"", 0},      {"abc", 3},      {Sj("あいc"), 3},  {"\x82", 1},
      {"a\x82", 2}, {"\x82\x0A", 1}, {kHyou + "\\", 2},
  };
  // Lengths count characters. \x82\x0A is one character, because a lead byte takes whatever byte
  // follows it. 95 5C 5C is two: 表 and then a backslash.
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.text));
    EXPECT_EQ(MbLength(c.text), c.length);
  }
  // CharLengthAt gives 1 for a lead byte with nothing after it, 2 for a lead byte with any next
  // byte, and 0 at the end of the text.
  EXPECT_EQ(CharLengthAt("a\x82", 1), 1u);
  EXPECT_EQ(CharLengthAt("\x82\x0A", 0), 2u);
  EXPECT_EQ(CharLengthAt("ab", 2), 0u);
  // Lead bytes run from 0x81 to 0x9F and from 0xE0 to 0xFC; the line below checks the bytes just
  // outside those ranges.
  EXPECT_TRUE(IsLeadByte(0x81) && IsLeadByte(0x9F) && IsLeadByte(0xE0) && IsLeadByte(0xFC));
  EXPECT_FALSE(IsLeadByte(0x80) || IsLeadByte(0xA0) || IsLeadByte(0xDF) || IsLeadByte(0xFD));
}

TEST(SjisCharacters, CopyPosAndCode) {
  const std::string kana = Sj("あいうえお");
  // Positions and counts are in characters, starting at 1: from 2 taking 2 gives the second and
  // third kana.
  EXPECT_EQ(MbCopy(kana, 2, 2), Sj("いう"));
  // From -5 taking 8 covers positions -5 through 2, so only the first two characters remain.
  EXPECT_EQ(MbCopy(kana, -5, 8), Sj("あい"));
  EXPECT_EQ(MbCopy(kana, 4, 10), Sj("えお"));
  EXPECT_EQ(MbCopy(kana, 6, 1), "");
  EXPECT_EQ(MbCopy(kana, 1, 0), "");
  EXPECT_EQ(MbCopy(kana, 3, -1), "");
  // Extreme positions at INT_MAX and INT_MIN give empty results.
  EXPECT_EQ(MbCopy(kana, INT_MAX, INT_MAX), "");
  EXPECT_EQ(MbCopy(kana, INT_MIN, INT_MAX), "");
  // A cut-off lead byte is a character of its own and is copied whole.
  EXPECT_EQ(MbCopy("a\x82", 2, 5), "\x82");

  // MbPos returns a character position: c is the third character, though it is the fifth byte.
  EXPECT_EQ(MbPos("c", Sj("あいc")), 3);
  EXPECT_EQ(MbPos("\\", kHyou), 0) << "the second byte of 表 is no backslash";
  EXPECT_EQ(MbPos("\\", kHyou + "\\"), 2);
  EXPECT_EQ(MbPos(kA, "\x83" + kA), 0) << "ア's bytes only occur from the second byte of ャ";
  EXPECT_EQ(MbPos(kA, Sj("ャア")), 2);
  // An empty needle or an empty text gives 0.
  EXPECT_EQ(MbPos("", "abc"), 0);
  EXPECT_EQ(MbPos("a", ""), 0);

  // The code is the two bytes read high byte first; a lone lead byte gives its own value, and
  // empty text gives 0.
  EXPECT_EQ(MbCharCode(Sj("あ")), 0x82A0);
  EXPECT_EQ(MbCharCode("a"), 0x61);
  EXPECT_EQ(MbCharCode("\x82"), 0x82);
  EXPECT_EQ(MbCharCode(""), 0);
}

TEST(SjisSearch, PosFromStartsOnCharacterBoundaries) {
  struct Case {
    const char* name;
    std::string needle, text;
    int from, expected;
  } cases[] = {
      {"second byte of 表 is skipped", "\\", kHyou + "\\", 1, 3},
      {"from on a second byte starts at the next character", "\\", kHyou + "\\", 2, 3},
      {"match across two characters is none", "\\\x83", kSo + kSo, 1, 0},
      {"from below 1 searches everything", "b", "ab", -3, 2},
      {"from past the text", "a", "a", 2, 0},
      {"from at the last byte", "b", "ab", 2, 2},
      {"text shorter than from", "a", "ab", 3, 0},
      {"needle longer than the rest", "abc", "xab", 1, 0},
      {"empty needle", "", "abc", 1, 0},
      {"empty text", "a", "", 1, 0},
      {"lone lead byte at the end", "\x82", "a\x82", 1, 2},
      {"lead byte pairs with a control byte", "\n", "\x82\n\n", 1, 3},
  };
  // PosFrom takes from as a 1-based byte position and moves to the next character start when from
  // falls on a second byte. It returns a 1-based byte position or 0. In 95 5C 5C, from 1 and from
  // 2 both find the backslash at 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PosFrom(c.needle, c.text, c.from), c.expected);
  }
}

TEST(SjisSearch, PosFromByteStepsFromExactlyFrom) {
  // PosFromByte does not move from: byte 2 is the second byte of 表, yet it matches. From 0 acts as
  // 1, and an empty needle returns from while from lies within the text.
  EXPECT_EQ(PosFromByte("\\", kHyou + "\\", 2), 2) << "from is taken as a boundary";
  EXPECT_EQ(PosFromByte("\\", kHyou + "\\", 1), 3);
  EXPECT_EQ(PosFromByte("", "abc", 2), 2);
  EXPECT_EQ(PosFromByte("", "abc", 4), 0);
  EXPECT_EQ(PosFromByte("", "", 1), 0);
  EXPECT_EQ(PosFromByte("a", "abc", 0), 1);
  EXPECT_EQ(PosFromByte("c", "abc", 4), 0);
}

TEST(SjisSearch, CutTokenWalksFields) {
  // CutToken returns the text before the first delimiter and leaves text holding what follows it.
  // With no delimiter found, or an empty one, it returns everything and empties text.
  std::string text = "a|b|c";
  EXPECT_EQ(CutToken("|", text), "a");
  EXPECT_EQ(text, "b|c");
  text = "abc";
  EXPECT_EQ(CutToken("|", text), "abc");
  EXPECT_EQ(text, "");
  text = "abc";
  EXPECT_EQ(CutToken("", text), "abc");
  EXPECT_EQ(text, "");
  text = kHyou + "\\x";
  // The backslash byte inside 表 does not count as a delimiter.
  EXPECT_EQ(CutToken("\\", text), kHyou);
  EXPECT_EQ(text, "x");
  text = "xxabyy";
  EXPECT_EQ(CutToken("ab", text), "xx");
  EXPECT_EQ(text, "yy");
}

TEST(SjisReplace, Cases) {
  struct Case {
    const char* name;
    std::string text, find, replacement;
    bool all, noCase;
    std::string expected;
  } cases[] = {
      {"inserted text is not searched again", "aXa", "a", "aa", true, false, "aaXaa"},
      {"replacement holding find", "aa", "a", "aa", true, false, "aaaa"},
      {"first only", "aXa", "a", "b", false, false, "bXa"},
      {"empty find", "abc", "", "x", true, false, "abc"},
      {"second byte never matches", kHyou, "\\", "/", true, false, kHyou},
      {"lone lead in the replacement takes the next byte", "xx", "x", "\x82", true, false, "\x82x"},
      {"lone lead at the very end", "ax", "x", "\x82", true, false, "a\x82"},
      {"no case, ASCII", "Hello HELLO hello", "hello", "bye", true, true, "bye bye bye"},
      {"no case, full-width", Sj("ＡＢｃ"), Sj("ａｂＣ"), "x", true, true, "x"},
      {"no case keeps the text's other bytes", "xABy", "ab", "-", true, true, "x-y"},
      {"no case never folds a second byte", kA, "a", "x", true, true, kA},
      {"no case first only", "aAa", "A", "-", false, true, "-Aa"},
  };
  // ReplaceText and ReplaceTextNoCase share one signature, so one pointer can call either.
  // Example: in "xx", replacing x with a lone lead byte gives \x82 x, and that x is now the second
  // byte of a character, so even with all set it is not replaced.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto replace = c.noCase ? ReplaceTextNoCase : ReplaceText;
    EXPECT_EQ(replace(c.text, c.find, c.replacement, c.all), c.expected);
  }
}

// ---- the searches against a literal character walk on random malformed text ----------

int WalkPosFrom(std::string_view needle, std::string_view text, std::size_t start) {
  // Reference search: steps character by character from start, a 0-based offset that must be a
  // character start, and returns the 1-based byte of the first match or 0.
  for (std::size_t i = start; i < text.size(); i += CharLengthAt(text, i)) {
    if (text.substr(i, needle.size()) == needle) return static_cast<int>(i + 1);
  }
  return 0;
}

int WalkStart(std::string_view text, int from) {
  // Turns a 1-based from into the 0-based offset of the first character start at or after byte
  // from - 1; a from of 1 or less gives 0. Example: from 2 in 95 5C 5C walks past the two-byte
  // character to offset 2.
  std::size_t i = 0;
  while (from > 1 && i < static_cast<std::size_t>(from - 1)) i += CharLengthAt(text, i);
  return static_cast<int>(i);
}

// The replacement as first described: after each replacement the whole current text is
// searched again from its start (upper-cased for noCase).
std::string WalkReplace(std::string text, std::string_view find, std::string_view replacement,
                        bool all, bool noCase) {
  if (find.empty()) return text;
  auto search = [&](int from) {
    // Upper-cases the whole current text for every search, so each second byte is read in the
    // context of the whole text.
    std::string haystack = noCase ? ToUpperMb(text) : text;
    std::string needle = noCase ? ToUpperMb(find) : std::string(find);
    // A from beyond the text finds nothing.
    if (from > static_cast<int>(haystack.size())) return 0;
    return WalkPosFrom(needle, haystack, WalkStart(haystack, from));
  };
  for (int p = search(1); p != 0;) {
    text.replace(p - 1, find.size(), replacement);
    if (!all) break;
    // The next search starts just after the inserted text, measured in the new text, so the
    // inserted text is never searched.
    p = search(p + static_cast<int>(replacement.size()));
  }
  return text;
}

std::vector<std::string> WalkSplit(char delimiter, std::string_view text) {
  // Reference split: a delimiter counts only as a one-byte character. Empty items between
  // delimiters are kept, but a trailing empty item is not.
  std::vector<std::string> items;
  std::string item;
  for (std::size_t i = 0, length; i < text.size(); i += length) {
    length = CharLengthAt(text, i);
    if (length == 1 && text[i] == delimiter) {
      items.push_back(std::move(item));
      item.clear();
    } else {
      item.append(text.substr(i, length));
    }
  }
  if (!item.empty()) items.push_back(item);
  return items;
}

class RandomSjis {
 public:
  std::string Text(std::size_t maxLength) {
    static const unsigned char kBytes[] = {'a',  'A',  'x',  '\\', '\n', 0x41, 0x61, 0x5C,
                                           0x81, 0x82, 0x83, 0x95, 0x9F, 0xE0, 0xFC, 0xA0};
    // The length is 0 to maxLength, and each byte is drawn from kBytes. Random text therefore
    // mixes one-byte characters with lead bytes that pair with whatever follows them, or stand
    // alone at the end.
    std::string text(rng_() % (maxLength + 1), ' ');
    for (char& c : text) c = static_cast<char>(kBytes[rng_() % sizeof kBytes]);
    return text;
  }
  std::string Needle(const std::string& text) {
    // One needle in three is random text of up to three bytes, which may be empty. The rest are
    // cut from the text itself, so matches are common.
    if (text.empty() || rng_() % 3 == 0) return Text(3);
    std::size_t at = rng_() % text.size();
    return text.substr(at, 1 + rng_() % 3);
  }
  int Below(int n) { return static_cast<int>(rng_() % n); }

 private:
  // A fixed seed, so every run tests the same texts.
  std::mt19937 rng_{20240601};
};

TEST(SjisProperty, SearchesSplitsAndReplacementsMatchACharacterWalk) {
  RandomSjis random;
  for (int round = 0; round < 20000; ++round) {
    std::string text = random.Text(24);
    std::string needle = random.Needle(text);
    // from runs from -1 to size + 1, which covers values below 1 and past the end.
    int from = random.Below(static_cast<int>(text.size()) + 3) - 1;
    SCOPED_TRACE(testing::PrintToString(text) + " / " + testing::PrintToString(needle) + " from " +
                 std::to_string(from));
    // The reference gives 0 for empty text or a from past its end. Otherwise it walks from the
    // first character start at or after from.
    int expected = text.empty() || from > static_cast<int>(text.size())
                       ? 0
                       : WalkPosFrom(needle, text, WalkStart(text, from));
    ASSERT_EQ(PosFrom(needle, text, from), needle.empty() ? 0 : expected);
    if (from >= 1 && from <= static_cast<int>(text.size()) && !needle.empty()) {
      // PosFromByte is compared with a walk that starts exactly at byte from - 1, even when that
      // byte is a second byte.
      ASSERT_EQ(PosFromByte(needle, text, from), WalkPosFrom(needle, text, from - 1));
      // From a character start: a second byte taken for one may change its meaning when
      // ToUpperMb converts the character it belongs to.
      if (WalkStart(text, from) == from - 1) {
        ASSERT_EQ(PosFromByteNoCase(needle, text, from),
                  PosFromByte(ToUpperMb(needle), ToUpperMb(text), from));
      }
    }
    int pos = WalkPosFrom(needle, text, 0);
    // Turns the 1-based byte position into a character position: the number of characters before
    // the match, plus one.
    int chars = pos == 0 ? 0 : MbLength(std::string_view(text).substr(0, pos - 1)) + 1;
    ASSERT_EQ(MbPos(needle, text), needle.empty() ? 0 : chars);

    // The delimiter is the needle's first byte, so it often also turns up as a second byte in the
    // text.
    char delimiter = needle.empty() ? 'a' : needle[0];
    ASSERT_EQ(SplitByChar(delimiter, text), WalkSplit(delimiter, text));

    std::string replacement = random.Text(3);
    // all is true three times in four.
    bool all = random.Below(4) != 0;
    ASSERT_EQ(ReplaceText(text, needle, replacement, all),
              WalkReplace(text, needle, replacement, all, false));
    ASSERT_EQ(ReplaceTextNoCase(text, needle, replacement, all),
              WalkReplace(text, needle, replacement, all, true));
  }
}

// ---- cursor readers --------------------------------------------------------------------

TEST(SjisCursor, ReadUntilCharTakesTwoByteCharactersWhole) {
  std::string text = kHyou + "\\x";  // 95 5C 5C 78
  std::size_t cursor = 0;
  EXPECT_EQ(ReadUntilChar('\\', text, cursor), kHyou);
  // The cursor stops just past the delimiter; at the end it stays put, and an empty string comes
  // back.
  EXPECT_EQ(cursor, 3u);
  EXPECT_EQ(ReadUntilChar('\\', text, cursor), "x");
  EXPECT_EQ(cursor, 4u);
  EXPECT_EQ(ReadUntilChar('\\', text, cursor), "");
  EXPECT_EQ(cursor, 4u);
  // A cursor past the end is pulled back to the text's length.
  cursor = 99;
  EXPECT_EQ(ReadUntilChar(',', "abc", cursor), "");
  EXPECT_EQ(cursor, 3u);

  // A lead byte is a delimiter only where it is a character of its own: at the end.
  cursor = 0;
  EXPECT_EQ(ReadUntilChar('\x82', "a\x82", cursor), "a");
  EXPECT_EQ(cursor, 2u);
  cursor = 0;
  // \x82\xA0 is one character, so its lead byte is no delimiter; the final \x82 stands alone and
  // is one.
  EXPECT_EQ(ReadUntilChar('\x82', "\x82\xA0\x82", cursor), "\x82\xA0");
  EXPECT_EQ(cursor, 3u);
}

TEST(SjisCursor, SplitByChar) {
  using List = std::vector<std::string>;
  // Empty items between delimiters are kept, a trailing one is dropped, and empty text gives no
  // items.
  EXPECT_EQ(SplitByChar(',', "a,,b,"), (List{"a", "", "b"}));
  EXPECT_EQ(SplitByChar(',', ""), List{});
  EXPECT_EQ(SplitByChar(',', ",a"), (List{"", "a"}));
  // kSo ends in a backslash byte, yet the text is not split there.
  EXPECT_EQ(SplitByChar('\\', kSo + "\\" + kHyou), (List{kSo, kHyou}));
}

TEST(SjisCursor, ReadUntilAnyAndSkipPastChar) {
  std::bitset<256> delimiters;
  // set returns the bitset, so the calls chain.
  delimiters.set(',').set(';').set('\\');
  std::string text = "a;" + kHyou + ",c";
  std::size_t cursor = 0;
  EXPECT_EQ(ReadUntilAny(delimiters, text, cursor), "a");
  // The ';' that ended the last read is skipped, and the backslash byte inside 表 is no delimiter.
  EXPECT_EQ(ReadUntilAny(delimiters, text, cursor), kHyou);
  EXPECT_EQ(ReadUntilAny(delimiters, text, cursor), "c");
  EXPECT_EQ(cursor, text.size());

  cursor = 0;
  // SkipPastChar returns the delimiter it found and leaves the cursor after it. kSo's second byte
  // is stepped over, and the real backslash at offset 2 is the one found.
  EXPECT_EQ(SkipPastChar('\\', kSo + "\\x", cursor), '\\');
  EXPECT_EQ(cursor, 3u);
  // When nothing is found it returns '\0' and leaves the cursor at the end of the text.
  EXPECT_EQ(SkipPastChar('"', "abc", cursor), '\0');
  EXPECT_EQ(cursor, 3u);
}

// ---- markup ----------------------------------------------------------------------------

TEST(SjisMarkup, ReadTagNameAndSkipTagRest) {
  struct Case {
    std::string text;
    std::string name;
    std::size_t stop;
  } names[] = {
      {"TABLE border=1>", "TABLE", 5}, {"/TABLE>", "/TABLE", 6}, {"a-b_c9 x", "a-b_c9", 6},
      {Sj("表示>"), Sj("表示"), 4},    {"ab\x82", "ab", 2},
  };
  // ReadTagName takes letters, digits, '-', '_', a leading '/' and two-byte characters, and stops
  // before anything else. A lone lead byte at the end also stops it.
  for (const Case& c : names) {
    std::size_t cursor = 0;
    EXPECT_EQ(ReadTagName(c.text, cursor), c.name);
    EXPECT_EQ(cursor, c.stop);
  }
  struct Rest {
    std::string text;
    std::size_t stop;
  } rests[] = {
      {"a href=\"x>y\">rest", 13},
      {"a t='>' u=\"'\">rest", 14},
      {"a t=\"no end>", 12},
      {"a " + kSo + ">", 5},
  };
  // SkipTagRest leaves the cursor after the first '>' that is outside quotes. In a
  // href="x>y">rest, the quoted '>' at 9 is skipped, and the cursor stops at 13, past the '>' at
  // 12. An unclosed quote runs to the end, and kSo's second byte stays inside its character.
  for (const Rest& r : rests) {
    std::size_t cursor = 0;
    SkipTagRest(r.text, cursor);
    EXPECT_EQ(cursor, r.stop) << r.text;
  }
}

TEST(SjisMarkup, ExtractElement) {
  struct Case {
    const char* name;
    std::string markup, tag, element, rest;
  } cases[] = {
      {"first element", "<html><title>Hi</title><p>x", "TITLE", "<title>Hi</title>", "<p>x"},
      {"name given as a tag", "<b>x</b>y", "<B>", "<b>x</b>", "y"},
      {"nested elements whole", "<TABLE><tr><TABLE>in</TABLE></tr></TABLE>after", "table",
       "<TABLE><tr><TABLE>in</TABLE></tr></TABLE>", "after"},
      {"missing tag empties both", "<p>x</p>", "b", "", ""},
      {"unclosed runs to the end", "<b>bold", "b", "<b>bold", ""},
      {"quoted > inside the tag", "<a title=\"x>y\">t</a>z", "a", "<a title=\"x>y\">t</a>", "z"},
      {"prefix of another name", "<bold>1</bold><b>2</b>", "b", "<b>2</b>", ""},
      {"two-byte content", Sj("<p>表示</p>"), "p", Sj("<p>表示</p>"), ""},
  };
  // Tag names match regardless of case and may be given with angle brackets. The element runs to
  // its matching end tag, counting nested elements of the same name, and markup keeps what follows
  // it. When the tag is missing both become empty, and "b" does not match <bold>.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string markup = c.markup;
    EXPECT_EQ(ExtractElement(markup, c.tag), c.element);
    EXPECT_EQ(markup, c.rest);
  }
  std::string markup = "<b>1</b><b>2</b>";
  // Repeated calls take the elements one after another.
  EXPECT_EQ(ExtractElement(markup, "b"), "<b>1</b>");
  EXPECT_EQ(ExtractElement(markup, "b"), "<b>2</b>");
}

TEST(SjisMarkup, StripTags) {
  // Tags are removed, the surrounding whitespace is trimmed, and a stray '>' is dropped, while
  // inner spaces stay.
  EXPECT_EQ(StripTags(Sj("  <b>太字</b> a>b ")), Sj("太字 ab"));
  EXPECT_EQ(StripTags(" \t\r\n "), "");
  EXPECT_EQ(StripTags(""), "");
  EXPECT_EQ(StripTags(kHyou + "<x>\\"), kHyou + "\\");
  // An unclosed tag drops everything from its '<' onward.
  EXPECT_EQ(StripTags("a<unterminated"), "a");
}

// ---- width and case --------------------------------------------------------------------

TEST(SjisWidth, FullAndHalfWidthPairs) {
  struct Case {
    const char* half;
    const char* full;
  } pairs[] = {
      {"abc ABC 123", "ａｂｃ　ＡＢＣ　１２３"},
      {"\"'`\\~-", "”’‘￥～－"},
      {"ｶﾞﾊﾟｳﾞｱｧｰ", "ガパヴアァー"},
      {"｡｢｣､･ﾞﾟ", "。「」、・゛゜"},
  };
  // Each pair converts both ways: a voiced half-width kana followed by its mark becomes one
  // full-width character, and converts back again.
  for (const Case& c : pairs) {
    SCOPED_TRACE(c.half);
    EXPECT_EQ(ToFullWidth(Sj(c.half)), Sj(c.full));
    EXPECT_EQ(ToHalfWidth(Sj(c.full)), Sj(c.half));
  }
  struct OneWay {
    const char* text;
    const char* expected;
  } widen[] = {{"ｱﾞ", "ア゛"}, {"漢字ひらがな\r\n", "漢字ひらがな\r\n"}},
    narrow[] = {{"＼＂＇｀", "\\\"'`"}, {"ひらがなヵヶヮ漢字", "ひらがなヵヶヮ漢字"}};
  // A half-width kana whose mark has no combined form gets a separate full-width mark. Characters
  // without a counterpart of the other width stay as they are.
  for (const OneWay& c : widen) EXPECT_EQ(ToFullWidth(Sj(c.text)), Sj(c.expected)) << c.text;
  for (const OneWay& c : narrow) EXPECT_EQ(ToHalfWidth(Sj(c.text)), Sj(c.expected)) << c.text;
  EXPECT_EQ(ToFullWidth("\xA0\x82"), "\xA0\x82") << "no character, cut-off lead byte";
  EXPECT_EQ(ToHalfWidth("\x82"), "\x82");
  EXPECT_EQ(ToHalfWidth(""), "");
}

TEST(SjisCase, UpperAndLowerKeepLengthAndSecondBytes) {
  const std::string lower = Sj("abcｘｙｚαωабвё"), upper = Sj("ABCＸＹＺΑΩАБВЁ");
  // Case conversion covers ASCII, full-width Latin, Greek and Cyrillic, and each character keeps
  // its byte length.
  EXPECT_EQ(ToUpperMb(lower), upper);
  EXPECT_EQ(ToLowerMb(upper), lower);
  EXPECT_EQ(ToUpperMb(kDi + "a"), kDi + "A") << "ヂ's second byte 0x61 is no letter";
  EXPECT_EQ(ToLowerMb(kA + "A"), kA + "a");
  EXPECT_EQ(ToUpperMb("a\x82"), "A\x82");
  // Kana and kanji have no case and stay unchanged.
  EXPECT_EQ(ToUpperMb(Sj("ｱあ漢")), Sj("ｱあ漢"));
}

TEST(SjisWidth, NormalizeWidth) {
  struct Case {
    std::string text, expected;
  } cases[] = {
      {Sj("ＡＢＣ１２３：ｶﾅ"), Sj("ABC123：カナ")},
      {Sj("ｶﾞ"), Sj("カ゛")},
      {Sj("”’‘￥　＿"), "\"'`\\ _"},
      {Sj("＋＊＾｜？；ガ"), Sj("＋＊＾｜？；ガ")},
      {"\xA0", "\xA0"},
      {"\x9A\x82", "\x9A\x82"},  // 嘯: its code is "ｚＡ" read from the middle
      {"a\x82", "a\x82"},
  };
  // NormalizeWidth narrows full-width letters, digits and some symbols, and widens half-width
  // kana. Other full-width symbols stay, and malformed bytes pass through unchanged.
  for (const Case& c : cases) EXPECT_EQ(NormalizeWidth(c.text), c.expected) << Utf8(c.text);
}

}  // namespace
}  // namespace orv
