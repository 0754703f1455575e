// The framework the two languages share, seen through a fountain of our own.

#include "editor/Fountain.h"

#include <gtest/gtest.h>

#include "TokenMarkup.h"
#include "highlight/OrvantaFountain.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Markup;
using test::Sj;

TEST(FountainWordList, KeepsWordsSortedOnceAndFoldsOnlyAsciiLetters) {
  TFountainWordList list{"beta", "Alpha", "ALPHA", "", "gamma"};
  EXPECT_EQ(list.Words(), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
  EXPECT_TRUE(list.Contains("alpha"));
  EXPECT_TRUE(list.Contains("GAMMA"));
  EXPECT_FALSE(list.Contains("alph"));
  EXPECT_FALSE(list.Contains(""));
  EXPECT_EQ(list.IndexOf("BETA"), 1);

  // "ア" is 0x83 0x41 and "ヂ" 0x83 0x61: folding the second byte would make them one word.
  EXPECT_TRUE(list.Add(Sj("ア")));
  EXPECT_TRUE(list.Add(Sj("ヂ")));
  EXPECT_EQ(list.Count(), 5);
  list.Remove(Sj("ア"));
  EXPECT_FALSE(list.Contains(Sj("ア")));
  EXPECT_TRUE(list.Contains(Sj("ヂ")));

  list.Remove("ALPHA");
  EXPECT_FALSE(list.Contains("alpha"));
  list.Clear();
  EXPECT_FALSE(list.Contains("beta"));
}

TEST(FountainWordList, LooksUpEveryListedWordWhateverItsLength) {
  TFountainWordList list;
  std::vector<std::string> words;
  for (int length = 1; length <= 80; length += 7) words.push_back(std::string(length, 'q'));
  for (const std::string& word : words) list.Add(word);
  for (const std::string& word : words) EXPECT_TRUE(list.Contains(word)) << word.size();
  EXPECT_FALSE(list.Contains(std::string(79, 'q')));
}

TEST(Fountain, ReservedWordsIgnoreAsciiCaseAndKeepTheKind) {
  TOrvantaFountain fountain;
  fountain.AddReserveWord("Print");
  EXPECT_EQ(Markup(fountain, "PRINT print Prints").markup, "{bold}PRINT{} {bold}print{} [Prints]");
  EXPECT_EQ(test::Kinds(fountain, "print"), "Ank:print");
}

// A fountain with only the framework's own scanners.
class PlainFountain : public TFountain {
 public:
  std::unique_ptr<TFountainParser> CreateTokenizer() const override {
    return std::make_unique<TFountainParser>(*this);
  }
};

TEST(Fountain, BracketListEdgeCases) {
  PlainFountain fountain;
  const TFountainColor red{clRed, clNone, 0};
  fountain.SetBrackets({{"", ")", red}, {"<<", "", red}, {"(", ")", red}});
  // An empty opener never opens; an empty closer never closes.
  EXPECT_EQ(Markup(fountain, "a (b) << c").markup, "[a] {red}(b){} {red}<< c{}");
  EXPECT_EQ(Markup(fountain, "x ) y", 1).endState, 1);
  // A state beyond the list (left from a longer one) means no open region.
  EXPECT_EQ(Markup(fountain, "x ) y", 7).markup, "[x] [)] [y]");
  EXPECT_EQ(Markup(fountain, "x ) y", -5).endState, -1);

  // Only the first fourteen items count.
  fountain.SetBrackets(std::vector<TFountainBracketItem>(TFountain::MaxBrackets, {"<", ">", red}));
  fountain.AddBracket({"[", "]", red});
  EXPECT_EQ(Markup(fountain, "[a]").markup, "[[][a][]]");
}

TEST(Fountain, TokenizerRereadsTheBracketsAfterChanged) {
  PlainFountain fountain;
  auto parser = fountain.CreateTokenizer();
  parser->BeginLine("<a>", -1);
  EXPECT_EQ(parser->NextToken(), tkSymbol);

  fountain.SetBrackets({{"<", ">", {clRed, clNone, 0}}});
  parser->BeginLine("<a> b", -1);
  EXPECT_EQ(parser->NextToken(), tkBracket);
  EXPECT_EQ(parser->TokenString(), "<a>");
  EXPECT_EQ(parser->TokenColor(), &fountain.Brackets()[0].ItemColor);
}

// Brackets and reserved words change only through the fountain, which tells its tokenizers
// and views: a tokenizer made before a change sees it at its next line, and a region left open
// by an item that is gone is no region any more.
TEST(Fountain, ClearingOrEditingBracketsAndWordsIsSeen) {
  PlainFountain fountain;
  fountain.SetBrackets({{"<<", ">>", {clRed, clNone, 0}}});
  auto parser = fountain.CreateTokenizer();
  // "Kind:text" per token, "!" for the reserved-word colour, then the end state.
  auto cut = [&](std::string_view line, int state) {
    std::string tokens;
    parser->BeginLine(line, state);
    while (parser->NextToken() != tkEnd) {
      tokens += test::KindName(parser->TokenKind()) + ":" + std::string(parser->TokenString()) +
                (parser->TokenColor() == &fountain.Reserve ? "! " : " ");
    }
    return tokens + "-> " + std::to_string(parser->LineEndState());
  };
  ASSERT_EQ(cut("a <<b", -1), "Ank:a Bracket:<<b -> 0");
  const std::uint64_t generation = fountain.Generation();

  fountain.ClearBrackets();
  EXPECT_EQ(cut("c>> d", 0), "Ank:c Symbol:> Symbol:> Ank:d -> -1");
  fountain.AddBracket({"[", "]", {}});
  fountain.InsertBracket(0, {"c", "", {}});
  EXPECT_EQ(cut("[x] c", -1), "Bracket:[x] Bracket:c -> 0");
  fountain.RemoveBracket(0);
  EXPECT_EQ(cut("[x] c", -1), "Bracket:[x] Ank:c -> -1");
  fountain.AddReserveWord("x");
  EXPECT_EQ(cut("[x] x", -1), "Bracket:[x] Ank:x! -> -1");
  fountain.RemoveReserveWord("X");
  EXPECT_EQ(cut("[x] x", -1), "Bracket:[x] Ank:x -> -1");
  // Each change reaches the views through the generation.
  EXPECT_EQ(fountain.Generation(), generation + 6);
}

// The tokenizer never reads past the end of a line, and a character cut off by the line end
// is a one-byte symbol. Each line is copied to a buffer of its own size so that the sanitizer
// catches a read beyond it.
TEST(Fountain, CutOffCharactersAtTheLineEnd) {
  const struct {
    std::string line;
    const char* spans;
  } cases[] = {
      {"\x82", "Symbol@0+1"},
      {Sj("あ") + "\x82", "Hiragana@0+2 Symbol@2+1"},
      {Sj("表") + "\x95", "Kanji@0+2 Symbol@2+1"},
      {Sj("ア") + "\x83", "Katakana@0+2 Symbol@2+1"},
      {Sj("１") + "\x81", "DbDigits@0+2 Symbol@2+1"},
      {Sj("「"), "Bracket@0+2"},
      {Sj("「") + "\x81", "Bracket@0+3"},
      {"a\xE0", "Ank@0+1 Symbol@1+1"},
      {"\xFD\xFE\xFF\x80\xA0", "Symbol@0+1 Symbol@1+1 Symbol@2+1 Symbol@3+1 Symbol@4+1"},
      {std::string("\0x", 2), "Symbol@0+1 Ank@1+1"},
      // A lead byte takes the next byte whatever it is, as the editor's caret does.
      {"\x82\x22x", "DbSymbol@0+2 Ank@2+1"},
  };
  TOrvantaFountain fountain;
  for (const auto& c : cases) {
    auto buffer = std::make_unique<char[]>(c.line.size());
    std::copy(c.line.begin(), c.line.end(), buffer.get());
    const std::string_view line(buffer.get(), c.line.size());
    EXPECT_EQ(test::Spans(fountain, line), c.spans) << test::Utf8(c.line);
  }
}

}  // namespace
}  // namespace orv
