/*
 * Tests WildcardExtract, which matches a pattern against the start of a CP932 text. On a match it
 * writes the matched prefix to `matched`, cuts that prefix from the text and, when given a vector,
 * fills it with the parenthesised pick-ups. A table of cases runs through one parameterised test
 * covering stars, digits, classes, word lists, repeats, escapes and pick-ups. Further tests cover
 * two-byte characters as single units, pulling a table out of an HTML page, the error for a repeat
 * followed by a wildcard, and crafted patterns that must finish quickly.
 */
#include "foundation/wildcard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/cp932.h"
#include "foundation/error.h"

namespace orv {
namespace {

// Turns a UTF-8 literal into the CP932 bytes the matcher works on, taking the converted value
// directly.
std::string Sj(std::string_view utf8) { return Utf8ToCp932(utf8).value(); }

// The last three fields default to empty, so a failing case gives only name, pattern, text and
// false.
struct ExtractCase {
  const char* name;
  std::string pattern;
  std::string text;
  bool matches;
  std::string matched = {};
  std::string rest = {};
  std::vector<std::string> pickups = {};
};

class WildcardExtractTest : public testing::TestWithParam<ExtractCase> {};

// A success replaces the pick-ups and cuts the matched prefix from the text. A failure clears
// `matched` and leaves the text and the pick-ups exactly as they were.
TEST_P(WildcardExtractTest, MatchesFromTheStart) {
  const ExtractCase& c = GetParam();
  std::string text = c.text;
  // These are seeded with "untouched" and "stale" so the test can tell a cleared or replaced value
  // from one that was left alone.
  std::vector<std::string> pickups = {"untouched"};
  std::string matched = "stale";
  const bool result = WildcardExtract(c.pattern, text, &pickups, matched);
  ASSERT_EQ(result, c.matches);
  if (!c.matches) {
    EXPECT_EQ(matched, "");
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(pickups, std::vector<std::string>{"untouched"});
    return;
  }
  EXPECT_EQ(matched, c.matched);
  EXPECT_EQ(text, c.rest);
  EXPECT_EQ(pickups, c.pickups);
}

// The lambda at the end turns each case's name into its test name. In "StarIsShortest", "a*c" on
// "abcbc" lets the star take only "b", so it matches "abc" and leaves "bc". The two word-list
// cases show that the longer word wins in either order.
INSTANTIATE_TEST_SUITE_P(
    Cases, WildcardExtractTest,
    testing::Values(
        ExtractCase{"FinalStarTakesTheRest", "a*", "abc", true, "abc", ""},
        ExtractCase{"TextGoesOnBehindTheMatch", "a", "abc", true, "a", "bc"},
        ExtractCase{"StarIsShortest", "a*c", "abcbc", true, "abc", "bc"},
        ExtractCase{"QuestionAtTheEndConsumesNothing", "ab?", "ab", true, "ab", ""},
        ExtractCase{"NumberTakesOneDigit", "##", "123", true, "12", "3"},
        ExtractCase{"NumberRefusesALetter", "#", "a1", false},
        ExtractCase{"BytewiseComparison", "<hr>", "<HR>", false},
        ExtractCase{"ClassFails", "[0-9]", "abcd", false},
        ExtractCase{"NegatedClass", "[!0-9]", "abcd", true, "a", "bcd"},
        ExtractCase{"WordListLongestFirst", "[=ab|abc]", "abcd", true, "abc", "d"},
        ExtractCase{"WordListAsWritten", "[=abc|ab]", "abcd", true, "abc", "d"},
        ExtractCase{"WordListNoWord", "[=x|y]", "abcd", false},
        ExtractCase{"RepeatUpToTheNextCharacter", "[*a-z]1", "abc1", true, "abc1", ""},
        ExtractCase{"RepeatHaltsInFrontOfItsStop", "[*a-z]c", "abcd", true, "abc", "d"},
        ExtractCase{"RepeatZeroTimes", "[*a-z]1", "1", true, "1", ""},
        ExtractCase{"OneOrMoreNeedsOne", "[+0-9]", "a", false},
        ExtractCase{"ReversedRange", "[+z-a]", "abc1", true, "abc", "1"},
        ExtractCase{"BackslashNIsCrLf", "a\\nb", "a\r\nb", true, "a\r\nb", ""},
        ExtractCase{"TwoBackslashesAreOne", "\\\\x", "\\xy", true, "\\x", "y"},
        ExtractCase{"EscapedStarIsAStar", "\\*", "*a", true, "*", "a"},
        ExtractCase{"ClassBackslashN", "[+\\n]x", "\r\n\r\nx", true, "\r\n\r\nx", ""},
        ExtractCase{"TrailingBackslashIsItself", "a\\", "a\\b", true, "a\\", "b"},
        ExtractCase{"UnclosedClassTakesTheRest", "[ab", "b", true, "b", ""},
        ExtractCase{"TextMetacharactersAreOrdinary", "x*]", "x[*?#(1)]y", true, "x[*?#(1)]", "y"},
        ExtractCase{"PickupBetweenStars", "(*)x(*)y", "axbxcy", true, "axbxcy", "", {"a", "bxc"}},
        ExtractCase{"PickupNotBeyondTheLastIsSkipped", "(a)()", "ab", true, "a", "b", {"a"}},
        // A "(" met while the star was still trying used to move the open pick-up's start.
        ExtractCase{"StarTriesLeaveAnOpenPickupAlone",
                    "(a*b)c(d)",
                    "axbcd",
                    true,
                    "axbcd",
                    "",
                    {"axb", "d"}},
        ExtractCase{"CutOffLeadByteIsOneCharacter", "a?", "a\x81", true, "a\x81", ""},
        ExtractCase{"LeadByteOutsideTheSecondRange", "?b",
                    "\x81\x10"
                    "b",
                    true,
                    "\x81\x10"
                    "b",
                    ""}),
    [](const testing::TestParamInfo<ExtractCase>& info) { return std::string(info.param.name); });

TEST(WildcardExtract, TwoByteCharactersAreOneUnit) {
  // The second byte of 表 is a backslash, the second byte of ソ too: neither escapes anything.
  const std::string hyou = Sj("表");
  std::string text = Sj("表ソ*x");
  std::string matched;
  // "?" takes ソ as one unit even though its second byte is a backslash, and "\*" then matches the
  // literal star, leaving "x".
  ASSERT_TRUE(WildcardExtract(hyou + "?\\*", text, nullptr, matched));
  EXPECT_EQ(matched, Sj("表ソ*"));
  EXPECT_EQ(text, "x");

  text = Sj("あいうカナ");
  // The repeat takes あいう. In the word list, ナナ does not fit, so ナ is taken. A null pick-up vector
  // is allowed.
  ASSERT_TRUE(WildcardExtract(Sj("[+ぁ-ん](カ[=ナナ|ナ])"), text, nullptr, matched));
  EXPECT_EQ(matched, Sj("あいうカナ"));
}

TEST(WildcardExtract, PicksTheFirstTableBehindTheSecondRule) {
  const std::string page =
      "<HTML><BODY>head\r\n<HR>\r\n<TABLE>nav</TABLE>\r\n<HR>\r\ntext\r\n"
      "<TABLE border=1><TR><TD>sample</TD></TR></TABLE>\r\n<TABLE>second</TABLE>\r\n</BODY>";
  std::string text = page;
  std::vector<std::string> pickups;
  std::string matched;
  // Each star is the shortest, so the third star skips the nav table, which lies before the second
  // <HR>. The pick-up is then the first table after it.
  ASSERT_TRUE(WildcardExtract("*<HR>*<HR>*(<TABLE*</TABLE>)", text, &pickups, matched));
  EXPECT_EQ(pickups, std::vector<std::string>{"<TABLE border=1><TR><TD>sample</TD></TR></TABLE>"});
  EXPECT_EQ(text, "\r\n<TABLE>second</TABLE>\r\n</BODY>");
  // Joining the matched prefix and the rest gives back the whole page, which shows that nothing
  // was dropped or copied twice.
  EXPECT_EQ(matched + text, page);

  text = "<hr><hr><TABLE></TABLE>";
  // Lowercase <hr> never matches <HR> because the comparison is bytewise.
  EXPECT_FALSE(WildcardExtract("*<HR>*<HR>*(<TABLE*</TABLE>)", text, &pickups, matched));
}

TEST(WildcardExtract, RepeatBeforeAWildcardIsAnError) {
  // Each of these patterns puts a wildcard right after a repeat. The call throws Error with a
  // CP932 message and leaves the text unchanged.
  for (const char* pattern : {"[*a-z]?", "[+a-z](*", "[*a-z]#"}) {
    SCOPED_TRACE(pattern);
    std::string text = "abc1";
    std::string matched;
    try {
      WildcardExtract(pattern, text, nullptr, matched);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(Cp932ToUtf8(e.what()),
                "ワイルドカード[*...]に続けてワイルドカードを書くことは出来ません。");
    }
    EXPECT_EQ(text, "abc1");
  }
}

// Without remembering failed tries each star would try every split of the run: these would
// never end.
TEST(WildcardExtract, CraftedStarsStayPolynomial) {
  // 20000 'a's with no 'b': the match fails and the text is left whole.
  std::string run(20000, 'a');
  std::string text = run;
  std::string matched;
  EXPECT_FALSE(WildcardExtract("*a*a*a*a*a*a*a*a*b", text, nullptr, matched));
  EXPECT_EQ(text, run);

  // Every star succeeds at once, but each success is walked again with pick-ups on.
  std::string pattern;
  // Sixty "*(a)" pieces over 100 'a's: each star takes nothing and each pick-up takes one 'a', so
  // 60 are matched and 40 are left.
  for (int i = 0; i < 60; ++i) pattern += "*(a)";
  std::vector<std::string> pickups;
  text = std::string(100, 'a');
  ASSERT_TRUE(WildcardExtract(pattern, text, &pickups, matched));
  EXPECT_EQ(matched, std::string(60, 'a'));
  EXPECT_EQ(pickups, std::vector<std::string>(60, "a"));
}

}  // namespace
}  // namespace orv
