/*
 * Checks the Lumira highlighter by tokenizing lines written in UTF-8 and converted to Shift-JIS,
 * then comparing rendered markup, end states, token kinds and default settings. Markup shows plain
 * tokens in square brackets and coloured ones as {colour}text{}, and it leaves blanks untouched. A
 * state is the index of the bracket item whose region is open, and -1 means no open region. Kinds
 * lists each token as Kind:text, so a token's colour and its kind can be checked separately. The
 * last test shows that a tokenizer created before a colour change still reports the new colour.
 */
#include "highlight/LumiraFountain.h"

#include <gtest/gtest.h>

#include "TokenMarkup.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Kinds;
using test::Markup;
using test::Sj;

// One table row: the line starts in state and must end in endState, both bracket indexes or -1.
struct LineCase {
  const char* name;
  const char* line;  // UTF-8; converted to Shift-JIS
  int state;
  const char* markup;
  int endState;
};

// The end states 0, 1 and 5 below are the positions of the brace, kagi and block-comment items in
// the bracket list. The defaults test confirms items 0 and 5.
TEST(LumiraFountain, ColoursLinesAsTheUserSeesThem) {
  const LineCase cases[] = {
      {"particle between reserved words", "それを表示", -1, "{bold}それ{}{maroon}を{}{bold}表示{}",
       -1},
      {"particles split words wherever they occur", "きのう", -1, "[き]{maroon}の{}[う]", -1},
      {"reserved beats particle", "Aならば", -1, "[A]{bold}ならば{}", -1},
      {"longer particle first", "までを", -1, "{maroon}までを{}", -1},
      {"two particles in a row", "までに", -1, "{maroon}まで{}{maroon}に{}", -1},
      {"run stops in front of a particle", "らーめんを", -1, "[らーめん]{maroon}を{}", -1},
      {"kanji word with its ending", "繰り返す", -1, "{bold}繰り返す{}", -1},
      {"other kanji word with its ending", "違えば", -1, "{bold}違えば{}", -1},
      {"stem without a listed ending", "違う", -1, "{bold}違{}[う]", -1},
      {"hiragana word with an ending", "ここまで", -1, "{bold}ここまで{}", -1},
      {"ここ before a kanji is plain", "ここ表", -1, "[ここ][表]", -1},
      {"words need no boundary after them", "はいる", -1, "{bold}はい{}[る]", -1},
      {"member stops at a space", "・名前 = 1", -1, "{blue}・名前{} {blue}={} {green}1{}", -1},
      {"member runs to the end of the line", "・名前＝1", -1, "{blue}・名前＝1{}", -1},
      {"member stops at an arrow", "・a→b", -1, "{blue}・a{}{blue}→{}[b]", -1},
      {"member swallows an opener", "・a「b", -1, "{blue}・a「b{}", -1},
      {"member stops at #", "・a#b", -1, "{blue}・a{}{maroon}#b{}", -1},
      {"member stops at ＃", "・a＃b", -1, "{blue}・a{}{maroon}＃b{}", -1},
      {"member stops at ～", "・a～b", -1, "{blue}・a{}{blue}～{}[b]", -1},
      {"member takes a tab and a full-width space", "・a\t　b c", -1, "{blue}・a\t　b{} [c]", -1},
      {"● label", "●メイン", -1, "{red,bold}●メイン{}", -1},
      {"■ label", "■x", -1, "{red,bold}■x{}", -1},
      {"＊ label", "＊x", -1, "{red,bold}＊x{}", -1},
      {"● elsewhere is a symbol", "a●", -1, "[a]{blue}●{}", -1},
      {"# comment", "# note", -1, "{maroon}# note{}", -1},
      {"＃ comment", "＃ note", -1, "{maroon}＃ note{}", -1},
      {"※ comment", "※ note", -1, "{maroon}※ note{}", -1},
      {"’ comment", "’ note", -1, "{maroon}’ note{}", -1},
      {"apostrophe comment", "x ' y", -1, "[x] {maroon}' y{}", -1},
      {"dollar with full-width digits", "＄１２", -1, "{green}＄１２{}", -1},
      {"dollar with ASCII digits takes one", "＄12", -1, "{green}＄1{}{green}2{}", -1},
      {"lone dollar", "＄", -1, "{blue}＄{}", -1},
      {"dollar before a letter", "＄a", -1, "{blue}＄{}[a]", -1},
      {"brace region is green", "{ a", -1, "{green}{ a{}", 0},
      {"no full-width brace region", "｛a", -1, "{blue}｛{}[a]", -1},
      {"kagi is region 1", "「x", -1, "{navy}「x{}", 1},
      {"block comment is region 5", "/* x", -1, "{maroon}/* x{}", 5},
      {"letters with digits", "ＡＢ12", -1, "[ＡＢ12]", -1},
      {"letters with full-width digits", "ＡＢ１２", -1, "[ＡＢ１２]", -1},
      {"digits end the letter run", "Ａ１Ｂ", -1, "[Ａ１][Ｂ]", -1},
      {"hex and slash as in Orvanta", "$1f /x //y", -1, "{green}$1f{} {blue}/{}[x] {maroon}//y{}",
       -1},
  };
  TLumiraFountain fountain;
  // All cases share one fountain and one loop, so SCOPED_TRACE names the case that failed.
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const test::Rendered rendered = Markup(fountain, Sj(c.line), c.state);
    EXPECT_EQ(rendered.markup, c.markup);
    EXPECT_EQ(rendered.endState, c.endState);
  }
}

// Here particles and reserved words get kinds of their own. ＄ followed by an ASCII digit gives a
// one-digit Integer, ＄ followed by full-width digits gives DbDigits, and a lone ＄ gives DbSymbol.
TEST(LumiraFountain, GivesParticleReserveAndMemberKinds) {
  const struct {
    const char* line;
    const char* kinds;
  } cases[] = {
      {"それを", "Hiragana:それ Particle:を"},
      {"AならばB", "Ank:A Particle:ならば Ank:B"},
      {"はいここまで", "Reserve:はい Reserve:ここまで"},
      {"繰り返し繰り", "Reserve:繰り返し Kanji:繰 Hiragana:り"},
      {"終わり終わる", "Reserve:終わり Reserve:終わる"},
      {"・x y", "Member:・x Ank:y"},
      {"＄1 ＄１ ＄", "Integer:＄1 DbDigits:＄１ DbSymbol:＄"},
      {"ＡＢ12", "DbLetters:ＡＢ12"},
      {"#x", "Comment:#x"},
  };
  TLumiraFountain fountain;
  for (const auto& c : cases) {
    EXPECT_EQ(Kinds(fountain, Sj(c.line)), c.kinds) << c.line;
  }
}

// Colours are compared as whole values: foreground, background and style.
TEST(LumiraFountain, HasTheDefaultColoursBracketsAndWords) {
  TLumiraFountain fountain;
  EXPECT_EQ(fountain.Josi, (TFountainColor{clMaroon, clNone, 0}));
  EXPECT_EQ(fountain.Member, (TFountainColor{clBlue, clNone, 0}));
  EXPECT_EQ(fountain.DefLine, (TFountainColor{clRed, clNone, fsBold}));
  ASSERT_EQ(fountain.Brackets().size(), 6u);
  EXPECT_EQ(fountain.Brackets()[0].ItemColor.Color, clGreen);
  EXPECT_EQ(fountain.Brackets()[5].LeftBracket, "/*");
  // The count is exact, so adding or dropping a word fails here even if the sampled words remain.
  EXPECT_EQ(fountain.ReserveWordList().Count(), 39);
  for (const char* word : {"ルミラ", "変数宣言", "実数", "条件分岐", "間"}) {
    EXPECT_TRUE(fountain.ReserveWordList().Contains(Sj(word))) << word;
  }
}

// The particle colour follows the property: a tokenizer made before a change sees it.
TEST(LumiraFountain, TokenColoursFollowThePropertiesLive) {
  TLumiraFountain fountain;
  auto parser = fountain.CreateTokenizer();
  // After the property is changed, Changed() must be called; the Markup call below then sees the
  // new colour.
  fountain.Josi = {clRed, clSilver, fsItalic};
  fountain.Changed();
  EXPECT_EQ(Markup(fountain, Sj("を")).markup, "{red,on silver,italic}を{}");
  const std::string line = Sj("を");
  parser->BeginLine(line, -1);
  ASSERT_EQ(parser->NextToken(), tkParticle);
  // The tokenizer created before the change returns the address of the fountain's own Josi member.
  // Because it does not hold a copy, it reports the new colour.
  EXPECT_EQ(parser->TokenColor(), &fountain.Josi);
}

}  // namespace
}  // namespace orv
