/*
 * Checks the Orvanta highlighter: lines in UTF-8 are converted to Shift-JIS, tokenized from a
 * given state, and compared with the expected markup and end state. The same tables pin down token
 * kinds and the fountain's default colours, brackets and reserved words. A state is the index of
 * the open bracket item, or -1 for none. Markup puts plain tokens in square brackets and coloured
 * ones in {colour}text{}. Kinds shows that a reserved-word hit changes only the colour: the token
 * keeps the kind given by its first byte.
 */
#include "highlight/OrvantaFountain.h"

#include <gtest/gtest.h>

#include "TokenMarkup.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Kinds;
using test::Markup;
using test::Sj;

// The state and endState fields hold indexes into the seven-item bracket list, so their values run
// from 0 to 6, or -1 when no region is open.
struct LineCase {
  const char* name;
  const char* line;  // UTF-8; converted to Shift-JIS
  int state;         // carried into the line
  const char* markup;
  int endState;
};

// The regions used here are the brace (0), the full-width brace (1), kagi (2), the double
// quotation mark (5) and the block comment (6). A line carried into a region skips its leading
// blanks before colouring. A closer counts only where a character starts, never at a second byte.
TEST(OrvantaFountain, ColoursLinesAsTheUserSeesThem) {
  const LineCase cases[] = {
      {"label at column 0 is one line", "＊メイン", -1, "{red,bold}＊メイン{}", -1},
      {"label needs column 0", " ＊メイン", -1, " {blue}＊{}[メイン]", -1},
      {"label line hides an opener", "＊ラベル「x", -1, "{red,bold}＊ラベル「x{}", -1},
      {"apostrophe comment hides an opener", "' comment {", -1, "{maroon}' comment {{}", -1},
      {"comment markers ※ and ’", "a ※ b「", -1, "[a] {maroon}※ b「{}", -1},
      {"’ comment", "’ note", -1, "{maroon}’ note{}", -1},
      {"＃ is no comment here", "＃a", -1, "{blue}＃{}[a]", -1},
      {"# is a symbol", "#a", -1, "{blue}#{}[a]", -1},
      {"brace leaves its region open", "{ note", -1, "{maroon}{ note{}", 0},
      {"region closes on a later line", "still } x = 1", 0,
       "{maroon}still }{} [x] {blue}={} {green}1{}", -1},
      {"blanks before a continued region are no part of it", "  a }", 0, "  {maroon}a }{}", -1},
      {"blank line keeps the region open", "   ", 2, "   ", 2},
      {"full-width brace", "｛メモ", -1, "{maroon}｛メモ{}", 1},
      {"unclosed kagi", "A = 「abc", -1, "[A] {blue}={} {navy}「abc{}", 2},
      {"nothing is reserved inside a region", "もし」x", 2, "{navy}もし」{}[x]", -1},
      {"double kagi", "『a』b", -1, "{navy}『a』{}[b]", -1},
      {"grave accents", "`a`b", -1, "{navy}`a`{}[b]", -1},
      {"unclosed double quotation mark", "\"abc", -1, "{navy}\"abc{}", 5},
      {"quotation closes at the next mark whatever lies between", "\"a{'b\"c", -1,
       "{navy}\"a{'b\"{}[c]", -1},
      // "メ" is 0x83 0x81 and "マ" 0x83 0x7D: their second bytes begin "」" and equal "}".
      {"closer bytes inside a character close nothing", "「メv」x", -1, "{navy}「メv」{}[x]", -1},
      {"second byte equal to a closer", "{マ}x", -1, "{maroon}{マ}{}[x]", -1},
      {"closer after a kanji whose bytes are all lead bytes", "「亜」x", -1, "{navy}「亜」{}[x]",
       -1},
      {"block comment inside kagi has no effect", "「/*」", -1, "{navy}「/*」{}", -1},
      {"stray block comment closer is two symbols", "*/", -1, "{blue}*{}{blue}/{}", -1},
      {"block comment opens before the slash rule", "/* a", -1, "{maroon}/* a{}", 6},
      {"block comment closes", "x */ y", 6, "{maroon}x */{} [y]", -1},
      {"double slash comment", "//x", -1, "{maroon}//x{}", -1},
      {"single slash", "/x", -1, "{blue}/{}[x]", -1},
      {"hex", "$FF", -1, "{green}$FF{}", -1},
      {"lone dollar", "$", -1, "{green}${}", -1},
      {"dollar before a non-hex letter", "$G", -1, "{green}${}[G]", -1},
      {"float with exponent", "12.5e-3", -1, "{green}12.5e-3{}", -1},
      {"dot without digits is left alone", "12.a", -1, "{green}12{}{blue}.{}[a]", -1},
      {"bare exponent", "1e", -1, "{green}1e{}", -1},
      {"full-width digits with separators", "１，２００", -1, "{green}１，２００{}", -1},
      {"full-width letters", "ＡＢＣ", -1, "[ＡＢＣ]", -1},
      {"reserved kanji", "表示", -1, "{bold}表示{}", -1},
      {"reserved katakana", "キャンセル", -1, "{bold}キャンセル{}", -1},
      {"kanji stem before its ending", "表示する", -1, "{bold}表示{}[する]", -1},
      {"single kanji stem", "違う", -1, "{bold}違{}[う]", -1},
      {"longer kanji run is not reserved", "相違", -1, "[相違]", -1},
      {"hiragana word at the end of the line", "A = もし", -1, "[A] {blue}={} {bold}もし{}", -1},
      {"longer hiragana run is not reserved", "もしも", -1, "[もしも]", -1},
      {"runs are not split by meaning", "それを", -1, "[それを]", -1},
      {"tab is a token of its own", "a\tb", -1, "[a][\t][b]", -1},
      {"prolonged sound mark starts no run", "ーあ", -1, "{blue}ー{}[あ]", -1},
      {"prolonged sound marks extend kana runs", "あーい メーター", -1, "[あーい] [メーター]", -1},
      {"katakana block symbol", "Α", -1, "{blue}Α{}", -1},
      {"half-width kana", "｡ｱｲｳ", -1, "[｡][ｱｲｳ]", -1},
  };
  TOrvantaFountain fountain;
  // SCOPED_TRACE names the case that failed, because all cases run in one loop.
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const test::Rendered rendered = Markup(fountain, Sj(c.line), c.state);
    EXPECT_EQ(rendered.markup, c.markup);
    EXPECT_EQ(rendered.endState, c.endState);
  }
}

// A reserved-word hit changes the colour, never the kind.
TEST(OrvantaFountain, GivesTheKindsOfTheFirstByteTable) {
  // A dot or an exponent makes a Float, even "1e+" with no digits after it. In "12.a" the 12 is
  // still a Float, although the dot becomes a Symbol of its own.
  const struct {
    const char* line;
    const char* kinds;
  } cases[] = {
      {"12 1.5 1.e5 1e+ 3E2", "Integer:12 Float:1.5 Float:1.e5 Float:1e+ Float:3E2"},
      {"12.a", "Float:12 Symbol:. Ank:a"},
      {"a_1 _b Z9", "Ank:a_1 Ank:_b Ank:Z9"},
      {"表示する", "Kanji:表示 Hiragana:する"},
      {"それ キャンセル", "Hiragana:それ Katakana:キャンセル"},
      {"＊x", "DefLine:＊x"},
      {"ＡＢ１", "DbLetters:ＡＢ DbDigits:１"},
      {"ア－イ", "Katakana:ア－イ"},
      {"｡ｱ", "KanaSymbol:｡ Kana:ｱ"},
      {"\t$1F", "Tab:\t Hex:$1F"},
      {"「x", "Bracket:「x"},
      {"a//b", "Ank:a Comment://b"},
      {"、あ", "DbSymbol:、 Hiragana:あ"},
  };
  TOrvantaFountain fountain;
  for (const auto& c : cases) {
    EXPECT_EQ(Kinds(fountain, Sj(c.line)), c.kinds) << c.line;
  }
}

// Colours are compared whole, and the bracket and word counts are exact, so any change to the
// defaults shows up here.
TEST(OrvantaFountain, HasTheDefaultColoursBracketsAndWords) {
  TOrvantaFountain fountain;
  EXPECT_EQ(fountain.Reserve, (TFountainColor{clNone, clNone, fsBold}));
  EXPECT_EQ(fountain.Comment, (TFountainColor{clMaroon, clNone, 0}));
  EXPECT_EQ(fountain.Int, (TFountainColor{clGreen, clNone, 0}));
  EXPECT_EQ(fountain.Str, (TFountainColor{clNavy, clNone, 0}));
  EXPECT_EQ(fountain.Symbol, (TFountainColor{clBlue, clNone, 0}));
  EXPECT_EQ(fountain.DefLine, (TFountainColor{clRed, clNone, fsBold}));
  EXPECT_EQ(fountain.Member, (TFountainColor{clBlue, clNone, 0}));
  // These three colours keep the default-constructed value, so they add no colouring.
  for (const TFountainColor& plain : {fountain.Ank, fountain.AsmBlock, fountain.DBCS}) {
    EXPECT_EQ(plain, TFountainColor{});
  }
  ASSERT_EQ(fountain.Brackets().size(), 7u);
  EXPECT_EQ(fountain.Brackets()[1].LeftBracket, Sj("｛"));
  EXPECT_EQ(fountain.Brackets()[6].RightBracket, "*/");
  EXPECT_EQ(fountain.ReserveWordList().Count(), 23);
  // The single kanji 繰 and 終 are listed as stems: a stem is reserved before its ending, as in the
  // "違う" case above.
  for (const char* word : {"おるばんたする", "繰", "終", "オフ"}) {
    EXPECT_TRUE(fountain.ReserveWordList().Contains(Sj(word))) << word;
  }
}

}  // namespace
}  // namespace orv
