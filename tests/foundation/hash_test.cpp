/*
 * Tests for okurigana folding, the hiragana check on Shift-JIS codes, and THash, a table of
 * THashNode entries keyed by Shift-JIS names. Names are written in UTF-8 here and turned into
 * CP932 by Sj, which throws through value() if a literal has no CP932 form.
 */
#include "foundation/hash.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/cp932.h"
#include "foundation/error.h"

namespace orv {
namespace {

std::string Sj(std::string_view utf8) { return Utf8ToCp932(utf8).value(); }

std::unique_ptr<THashNode> Node(const std::string& name, const std::string& value = "",
                                bool reserved = false) {
  // Only the name, the reserved flag and the value vary; the other constructor arguments are
  // fixed.
  return std::make_unique<THashNode>(name, reserved, nullptr, 0, 1, "", value, "");
}

std::vector<std::string> Names(const THash& hash) {
  std::vector<std::string> names;
  // Collects the names in the order ToArray lists the nodes.
  for (const THashNode* node : hash.ToArray()) names.push_back(node->Name);
  return names;
}

TEST(FoldOkurigana, DropsTheHiraganaBehindAStem) {
  const struct {
    const char* text;
    const char* folded;
  } cases[] = {
      {"表示する", "表示"},
      {"書き込む", "書込"},
      {"取り出す", "取出"},
      {"ひらがな", "ひらがな"},
      {"カタカナを", "カタカナ"},
      {"ABCを", "ABCを"},
      {"する", "する"},
      {"", ""},
      {"書きA込む", "書A込"},
      {"ぁ書", "ぁ書"},  // ぁ is outside the hiragana block and counts as a stem
  };
  // In 書きA込む, き after the stem 書 and む after 込 are dropped, while A is kept. A text that is all
  // hiragana, or whose kana follow only ASCII, stays as it is.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Folding works on Shift-JIS, so each text is converted in and the result is converted back
    // for comparison.
    EXPECT_EQ(Cp932ToUtf8(FoldOkurigana(Sj(c.text))), c.folded);
  }
  EXPECT_EQ(FoldOkurigana("a\x81"), "a\x81");  // a cut-off lead byte is one byte
}

TEST(IsHiragana, CoversTheBlockFromA) {
  // The tested edges put the range at 0x82A0 through 0x833E.
  EXPECT_FALSE(IsHiragana(0x829F));
  EXPECT_TRUE(IsHiragana(0x82A0));
  EXPECT_TRUE(IsHiragana(0x833E));
  EXPECT_FALSE(IsHiragana(0x833F));
}

TEST(THash, ReplacingKeepsThePlaceAndTheCount) {
  THash hash;
  // Add returns the count after adding.
  EXPECT_EQ(hash.Add(Node("ab")), 1);
  EXPECT_EQ(hash.Add(Node(Sj("表示"), "first")), 2);
  EXPECT_EQ(hash.Add(Node("ba")), 3);  // same bucket as "ab"
  // A name that is already present has its node replaced in place, so the count stays 3.
  EXPECT_EQ(hash.Add(Node(Sj("表示"), "second")), 3);
  // A null node is refused with -1 and leaves the count unchanged.
  EXPECT_EQ(hash.Add(nullptr), -1);
  EXPECT_EQ(hash.Count(), 3);
  EXPECT_EQ(hash.Find(Sj("表示"), false)->Value, "second");
  EXPECT_EQ(hash.Find("ba", false)->Name, "ba");

  // Bucket order first: 表示 sums to 549, bucket 37; "ab" and "ba" to 195.
  EXPECT_EQ(Names(hash), (std::vector<std::string>{Sj("表示"), "ab", "ba"}));

  // Clear empties both the count and the listing.
  hash.Clear();
  EXPECT_EQ(hash.Count(), 0);
  EXPECT_TRUE(hash.ToArray().empty());
  EXPECT_EQ(hash.Find("ab", false), nullptr);
}

TEST(THash, ReservedNameIsRefused) {
  THash hash;
  hash.Add(Node(Sj("表示"), "reserved", true));
  try {
    // Adding over a reserved name throws, and the reserved node keeps its value.
    hash.Add(Node(Sj("表示"), "other"));
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(Cp932ToUtf8(e.what()), "\"表示\"は予約語なので、登録できません。");
  }
  EXPECT_EQ(hash.Count(), 1);
  EXPECT_EQ(hash.Find(Sj("表示"), false)->Value, "reserved");
}

TEST(THash, FindIgnoresOkuriganaOnRequest) {
  THash hash;
  hash.Add(Node(Sj("書込")));
  hash.Add(Node(Sj("書き込む")));
  // With folding on, the folded form 書込 is looked up before the exact name.
  EXPECT_EQ(hash.Find(Sj("書き込む"), true)->Name, Sj("書込"));  // the folded name first
  EXPECT_EQ(hash.Find(Sj("書き込む"), false)->Name, Sj("書き込む"));
  EXPECT_EQ(hash.Find("", true), nullptr);

  THash other;
  other.Add(Node(Sj("書き込む")));
  // 書込む matches neither name exactly, nor after folding the query to 書込, because the stored name
  // 書き込む is not folded for these lookups.
  EXPECT_EQ(other.Find(Sj("書込む"), false), nullptr);
  EXPECT_EQ(other.Find(Sj("書込む"), true), nullptr);
  // FindFolded compares the folded query with folded stored names, and 書き込む folds to 書込 just like
  // the query.
  ASSERT_NE(other.FindFolded(Sj("書込む")), nullptr);
  EXPECT_EQ(other.FindFolded(Sj("書込む"))->Name, Sj("書き込む"));
  EXPECT_EQ(other.FindFolded(Sj("読む")), nullptr);
}

TEST(THashNode, ValueTableStandsForTheValueText) {
  THashNode node("n", false, nullptr, 4, 0, "d", "plain", "");
  EXPECT_EQ(node.ValueText(), "plain");
  node.Table = std::make_unique<TCsvDb>();
  node.Table->SetCell(0, 0, "a,b");
  node.Table->SetCell(1, 0, "c");
  // The table is written as CSV: a cell holding a comma is quoted, and each row ends in CR LF.
  EXPECT_EQ(node.ValueText(), "\"a,b\",c\r\n");
  node.SetValueText("again");
  // Setting the text drops the table, so the plain text is the value again.
  EXPECT_EQ(node.Table, nullptr);
  EXPECT_EQ(node.ValueText(), "again");
}

}  // namespace
}  // namespace orv
