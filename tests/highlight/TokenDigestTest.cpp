// The tokens of a large generated script and of many random lines, with every kind, span,
// colour triple and carried state, folded into one digest per fountain. The digests were taken
// from a tokenizer known to be right: any change to what the highlighters produce, however
// small, changes them. When a change is intended, set ORV_TOKEN_DUMP to a folder, run the test
// with the old and the new build, and compare the dumps line by line before taking the new
// digests.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../../bench/common/generated_script.h"
#include "highlight/LumiraFountain.h"
#include "highlight/OrvantaFountain.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;

class Digest {
 public:
  void Add(std::int64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash_ = (hash_ ^ static_cast<std::uint64_t>((value >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
    }
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

// Which of the fountain's triples a token got, so that two properties with equal values are
// still told apart.
template <typename Fountain>
int TripleIndex(const Fountain& fountain, const TFountainColor* color) {
  if (color == nullptr) return -1;
  const TFountainColor* members[] = {
      &fountain.Reserve, &fountain.Ank, &fountain.AsmBlock, &fountain.Comment, &fountain.DBCS,
      &fountain.Int,     &fountain.Str, &fountain.Symbol,   &fountain.DefLine, &fountain.Member};
  for (int i = 0; i < static_cast<int>(std::size(members)); ++i) {
    if (members[i] == color) return i;
  }
  if constexpr (requires { fountain.Josi; }) {
    if (color == &fountain.Josi) return 50;
  }
  for (std::size_t i = 0; i < fountain.Brackets().size(); ++i) {
    if (color == &fountain.Brackets()[i].ItemColor) return 100 + static_cast<int>(i);
  }
  return 999;
}

// One line from pieces that meet the tokenizers' rules at their edges, and from stray bytes.
std::string RandomLine(bench::generated_script_detail::Random& random) {
  static const std::vector<std::string> pieces = [] {
    std::vector<std::string> result;
    for (const char* utf8 : {"でなければ", "について",
                             "ならば",     "として",
                             "くらい",     "なのか",
                             "までを",     "なら",
                             "より",       "から",
                             "まで",       "ほど",
                             "して",       "だけ",
                             "など",       "とは",
                             "って",       "で",
                             "を",         "の",
                             "が",         "に",
                             "へ",         "と",
                             "は",         "て",
                             "はい",       "ここまで",
                             "ここ",       "もし",
                             "それ",       "いいえ",
                             "おわり",     "おるばんたする",
                             "違えば",     "繰り返す",
                             "繰り返し",   "戻る",
                             "抜ける",     "続ける",
                             "終わる",     "終わり",
                             "違",         "繰",
                             "表示",       "変数宣言",
                             "相違",       "キャンセル",
                             "ルミラ",     "グループ",
                             "ー",         "－",
                             "＊",         "●",
                             "■",          "・",
                             "※",          "＃",
                             "’",          "＄",
                             "～",         "←",
                             "→",          "「",
                             "」",         "『",
                             "』",         "｛",
                             "｝",         "０",
                             "９",         "，",
                             "．",         "Ａ",
                             "ｚ",         "ア",
                             "ヶ",         "ヴ",
                             "Α",          "ぁ",
                             "ん",         "ゝ",
                             "　",         "ｱ",
                             "｡",          "ﾟ",
                             "漢",         "亜",
                             "熙",         "纊"}) {
      result.push_back(Sj(utf8));
    }
    for (const char* ascii :
         {"{",    "}",    "`",    "\"",   "/*",    "*/",    "//",   "/",    "*",   "'",
          "#",    "$",    "$",    "$fF9", "1",     "42",    ".",    "e",    "E",   "+",
          "-",    "_",    "a",    "Z",    "Print", "PRINT", " ",    "  ",   "\t",  "\r",
          "\x7F", "\x80", "\xA0", "\xFD", "\xFF",  "\x82",  "\x81", "\x83", "\x88"}) {
      result.emplace_back(ascii);
    }
    result.emplace_back(std::string(1, '\0'));
    return result;
  }();
  std::string line;
  const unsigned count = random.Below(14);
  for (unsigned i = 0; i < count; ++i) {
    if (random.Below(6) == 0) {
      line += static_cast<char>(random.Below(256));
    } else {
      line += pieces[random.Below(static_cast<unsigned>(pieces.size()))];
    }
  }
  return line;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos;
       end = text.find("\r\n", begin)) {
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 2;
  }
  lines.push_back(text.substr(begin));
  return lines;
}

const std::vector<std::string>& Corpus() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> result = SplitLines(bench::GenerateSjisScript(2 << 20, 40000, 7));
    bench::generated_script_detail::Random random(11);
    for (int i = 0; i < 40000; ++i) result.push_back(RandomLine(random));
    return result;
  }();
  return lines;
}

// The whole corpus as one text with carried states; every 97th random line starts afresh in
// a state of its own (out-of-range ones included). Each line gets a buffer of its own size so
// that the sanitizer sees a read beyond it.
template <typename Fountain>
std::uint64_t TokenDigest(const Fountain& fountain, const char* dumpName) {
  std::unique_ptr<std::ofstream> dump;
  if (const char* folder = std::getenv("ORV_TOKEN_DUMP")) {
    dump = std::make_unique<std::ofstream>(std::string(folder) + "/" + dumpName + ".txt");
  }
  auto parser = fountain.CreateTokenizer();
  Digest digest;
  int state = -1;
  int index = 0;
  for (const std::string& source : Corpus()) {
    if (++index % 97 == 0) state = index % 19 - 3;
    auto buffer = std::make_unique<char[]>(source.size());
    std::copy(source.begin(), source.end(), buffer.get());
    parser->BeginLine(std::string_view(buffer.get(), source.size()), state);
    if (dump) *dump << index << ' ' << state << ':';
    while (const int kind = parser->NextToken()) {
      const TFountainColor* color = parser->TokenColor();
      const int triple = TripleIndex(fountain, color);
      for (std::int64_t value : {std::int64_t{kind}, std::int64_t{parser->TokenStart()},
                                 std::int64_t{parser->TokenLength()}, std::int64_t{triple}}) {
        digest.Add(value);
      }
      if (color != nullptr) {
        digest.Add(color->Color);
        digest.Add(color->BkColor);
        digest.Add(color->Style);
      }
      if (dump) {
        *dump << ' ' << kind << '@' << parser->TokenStart() << '+' << parser->TokenLength() << '#'
              << triple;
      }
    }
    digest.Add(parser->TokenStart());
    state = parser->LineEndState();
    digest.Add(state);
    if (dump) *dump << " -> " << state << '\n';
  }
  return digest.Value();
}

// Reserved words of every kind and regions whose openers share first bytes, so that any
// shortcut taken for the default lists is checked against lists a user may set.
template <typename Fountain>
void Customize(Fountain& fountain) {
  for (const char* utf8 : {"Print", "a", "*", "42", "$fF9", "ｱ", "を", "もしも", "ＡＢ", "ア", "漢",
                           "「」", "・", "．", "ー", "\t"}) {
    fountain.AddReserveWord(Sj(utf8));
  }
  fountain.AddReserveWord(std::string(70, 'x'));
  fountain.RemoveReserveWord(Sj("もし"));
  fountain.InsertBracket(1, {Sj("「「"), Sj("」"), {clRed, clNone, fsItalic}});
  fountain.AddBracket({"<", "", {clWhite, clBlack, fsUnderline}});
  fountain.AddBracket({"", ">", {clWhite, clBlack, fsUnderline}});
  fountain.AddBracket({"ab", "ba", {clSilver, clNone, 0}});
  fountain.Symbol = {clGreen, clNone, fsStrikeOut};
  fountain.Changed();
}

TEST(TokenDigest, OrvantaTokensAreUnchanged) {
  TOrvantaFountain fountain;
  EXPECT_EQ(TokenDigest(fountain, "orvanta"), 3615100707020975902ull);
  Customize(fountain);
  EXPECT_EQ(TokenDigest(fountain, "orvanta-custom"), 12040406436605050995ull);
}

TEST(TokenDigest, LumiraTokensAreUnchanged) {
  TLumiraFountain fountain;
  EXPECT_EQ(TokenDigest(fountain, "lumira"), 17728517406147691576ull);
  Customize(fountain);
  EXPECT_EQ(TokenDigest(fountain, "lumira-custom"), 16153841461021226378ull);
}

}  // namespace
}  // namespace orv
