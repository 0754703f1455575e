// Regions across lines: a text tokenized line by line, each line starting in the state the
// line before it left, must colour exactly the byte ranges that a plain whole-text model of
// the region rules gives. The texts are random mixtures of openers, closers, comment markers,
// label and member marks and ordinary words.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TokenInvariants.h"
#include "highlight/LumiraFountain.h"
#include "highlight/OrvantaFountain.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;

// What hides an opener outside a region.
struct RegionRules {
  // A comment hides every opener after it on the line.
  std::vector<std::string> comments;  // to the end of the line
  std::vector<std::string> labels;    // to the end of the line, at column 0 only
  // The member stops listed here are the same ones that memberStops holds in ModelRegions.
  bool members = false;               // "・" up to a space, "#", "～", "←", "→", "＃"
};

// An empty mark never matches, in the same way that an empty opener never opens.
bool StartsWith(const std::string& text, std::size_t i, const std::string& bytes) {
  return !bytes.empty() && text.compare(i, bytes.size(), bytes) == 0;
}

// A lead byte takes the next byte, whatever that byte is, unless it is the last byte of the text.
// For example, a lead byte followed by any byte gives 2, and a lead byte at the very end gives 1.
std::size_t CharLen(const std::string& text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  return lead && i + 1 < text.size() ? 2 : 1;
}

// The region index of every byte of the lines joined by CR LF, -1 outside any region.
std::vector<int> ModelRegions(const TFountain& fountain, const RegionRules& rules,
                              const std::string& text) {
  // Bytes stay at -1 unless a region covers them, including the opener and closer bytes.
  std::vector<int> region(text.size(), -1);
  const std::vector<std::string> memberStops = {" ", "#", Sj("～"), Sj("←"), Sj("→"), Sj("＃")};
  int state = -1;
  std::size_t i = 0;
  // Stops on the CR, so the next pass reads CR and LF as ordinary bytes and sees the LF as the
  // start of a line.
  auto skipToLineEnd = [&] {
    while (i < text.size() && text[i] != '\r') i += CharLen(text, i);
  };
  while (i < text.size()) {
    const bool lineStart = i == 0 || text[i - 1] == '\n';
    // Inside a region only the closer matters, because comment and label marks are ignored there.
    // Stepping one character at a time keeps a closer from matching at a second byte. An empty
    // closer never matches, so its region stays open.
    if (state >= 0) {
      const std::string& closer = fountain.Brackets()[static_cast<std::size_t>(state)].RightBracket;
      if (StartsWith(text, i, closer)) {
        std::fill_n(region.begin() + static_cast<long>(i), closer.size(), state);
        i += closer.size();
        state = -1;
      } else {
        const std::size_t n = CharLen(text, i);
        std::fill_n(region.begin() + static_cast<long>(i), n, state);
        i += n;
      }
      continue;
    }
    bool opened = false;
    // Openers are tried in list order, and the first one that matches wins.
    for (std::size_t k = 0; k < fountain.Brackets().size() && !opened; ++k) {
      const std::string& opener = fountain.Brackets()[k].LeftBracket;
      if (StartsWith(text, i, opener)) {
        state = static_cast<int>(k);
        std::fill_n(region.begin() + static_cast<long>(i), opener.size(), state);
        i += opener.size();
        opened = true;
      }
    }
    if (opened) continue;
    auto startsAny = [&](const std::vector<std::string>& marks) {
      for (const std::string& mark : marks) {
        if (StartsWith(text, i, mark)) return true;
      }
      return false;
    };
    // Labels count only at the start of a line, while comments count anywhere. Either one hides
    // the rest of the line, openers included.
    if ((lineStart && startsAny(rules.labels)) || startsAny(rules.comments)) {
      skipToLineEnd();
    } else if (rules.members && StartsWith(text, i, Sj("・"))) {
      // Steps over the two bytes of "・". The member then runs to a stop or to the line end, and
      // openers inside it open nothing.
      i += 2;
      while (i < text.size() && text[i] != '\r' && !startsAny(memberStops)) i += CharLen(text, i);
    } else {
      i += CharLen(text, i);
    }
  }
  return region;
}

// The same from the tokenizer, line by line with carried states.
std::vector<int> TokenizedRegions(const TFountain& fountain, const std::vector<std::string>& lines,
                                  std::size_t textSize) {
  // Only bracket tokens mark bytes, and each one is marked with the index of its item.
  std::vector<int> region(textSize, -1);
  auto parser = fountain.CreateTokenizer();
  int state = -1;
  std::size_t lineOffset = 0;
  for (const std::string& line : lines) {
    int endState = -1;
    // CheckLineTokens checks the line's tokens and gives an end state. The second tokenization
    // below must agree with that state, and any text it returns fails the test.
    const std::string fault = test::CheckLineTokens(*parser, line, state, endState);
    EXPECT_EQ(fault, "") << test::Utf8(line);
    parser->BeginLine(line, state);
    while (parser->NextToken() != tkEnd) {
      if (parser->TokenKind() != tkBracket) continue;
      int index = 0;
      // The region is found by address: a bracket token's colour points at its item's ItemColor in
      // the fountain's list.
      while (&fountain.Brackets()[static_cast<std::size_t>(index)].ItemColor !=
             parser->TokenColor()) {
        ++index;
      }
      std::fill_n(region.begin() + static_cast<long>(lineOffset) + parser->TokenStart(),
                  parser->TokenLength(), index);
    }
    EXPECT_EQ(parser->LineEndState(), endState);
    state = parser->LineEndState();
    // Adds 2 for the CR LF that joins the lines in the model's text, so the offsets of the two
    // sides match.
    lineOffset += line.size() + 2;
  }
  return region;
}

void CheckRandomTexts(const TFountain& fountain, const RegionRules& rules) {
  std::vector<std::string> fragments;
  for (const char* utf8 :
       {"a",  "12", "表示", "もしを", "メイン", " ",  "  ", "\t", "{", "}",  "「", "」",
        "『", "』", "`",    "\"",     "/*",     "*/", "/",  "*",  "'", "//", "※",  "’",
        "＊", "●",  "#",    "＃",     "・",     "←",  "｛", "｝", "$", "～"}) {
    fragments.push_back(Sj(utf8));
  }
  // A fixed seed makes any failure repeat on the next run.
  std::mt19937 random(20240611);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> lines(40);
    std::string text;
    for (std::string& line : lines) {
      // Each line holds 0 to 8 fragments, and there are 40 lines in each of 300 rounds.
      const int count = static_cast<int>(random() % 9);
      for (int f = 0; f < count; ++f) line += fragments[random() % fragments.size()];
      // No separator goes before the first line, which keeps the text offsets equal to the ones
      // TokenizedRegions builds.
      if (&line != &lines.front()) text += "\r\n";
      text += line;
    }
    const std::vector<int> expected = ModelRegions(fountain, rules, text);
    const std::vector<int> actual = TokenizedRegions(fountain, lines, text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto b = static_cast<unsigned char>(text[i]);
      // Tab and NUL lie outside the skipped ranges, so they are compared like any other byte.
      if ((b >= 0x01 && b <= 0x08) || (b >= 0x0A && b <= 0x20)) continue;  // belong to no token
      if (expected[i] != actual[i]) {
        ADD_FAILURE() << "round " << round << ", byte " << i << ": region " << actual[i]
                      << ", expected " << expected[i] << " in\n"
                      << test::Utf8(text);
        // Stops at the first mismatch and reports the whole text in UTF-8, so one error does not
        // flood the log.
        return;
      }
    }
  }
}

TEST(RegionsAcrossLines, OrvantaMatchesTheWholeTextModel) {
  TOrvantaFountain fountain;
  // Orvanta has four comment marks and the ＊ label, and it has no members.
  CheckRandomTexts(fountain, {{"'", "//", Sj("※"), Sj("’")}, {Sj("＊")}, false});
}

TEST(RegionsAcrossLines, LumiraMatchesTheWholeTextModel) {
  TLumiraFountain fountain;
  // Lumira adds # and ＃ comments, the ● and ■ labels, and members.
  CheckRandomTexts(
      fountain, {{"'", "//", "#", Sj("※"), Sj("’"), Sj("＃")}, {Sj("＊"), Sj("●"), Sj("■")}, true});
}

// Random bytes, valid Shift-JIS or not, keep the token rules and every carried state valid.
TEST(RegionsAcrossLines, RandomBytesKeepTheTokenRules) {
  TOrvantaFountain orvanta;
  TLumiraFountain lumira;
  std::mt19937 random(7);
  const std::string interesting = "{}\"`/*'#$._09Aaz \t\x81\x82\x83\x88\xA1\xA6\xE0\xFC\xFD";
  // Both pointers are cast to the base type so that the braced list has one element type.
  for (const TFountain* fountain :
       {static_cast<const TFountain*>(&orvanta), static_cast<const TFountain*>(&lumira)}) {
    auto parser = fountain->CreateTokenizer();
    int state = -1;
    // The state carries over from round to round, so each random line starts in whatever state the
    // line before it left, which is a real test of carried states. A line is 0 to 23 bytes long,
    // and about half of its bytes come from the interesting set.
    for (int round = 0; round < 20000; ++round) {
      std::string line(random() % 24, '\0');
      for (char& c : line) {
        c = random() % 2 ? interesting[random() % interesting.size()]
                         : static_cast<char>(random() % 256);
      }
      int endState = -1;
      const std::string fault = test::CheckLineTokens(*parser, line, state, endState);
      ASSERT_EQ(fault, "") << "round " << round;
      state = endState;
    }
  }
}

}  // namespace
}  // namespace orv
