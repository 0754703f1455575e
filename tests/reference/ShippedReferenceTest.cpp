// The reference data the installation ships (dist/tools and dist/doc): every entry has its
// manual page with a sample the sample pattern finds, every template reads right in both call
// forms, and every GUI part and property has its page.

#include <gtest/gtest.h>

#include <set>

#include "foundation/csvDB.h"
#include "foundation/files.h"
#include "foundation/sjis.h"
#include "foundation/wildcard.h"
#include "platform/IniFile.h"
#include "reference/CommandTab.h"
#include "reference/GuiPartsTab.h"
#include "reference/Help.h"
#include "reference/Insertion.h"
#include "reference/Samples.h"
#include "reference/WordInfo.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;
using test::Utf8;

// Root of the shipped tools and doc folders in the source tree.
const std::string kDist = std::string(ORV_SOURCE_DIR) + "/dist/";

// PosFrom is called from position 1, and a result above 0 counts as found.
bool Contains(std::string_view text, std::string_view part) { return PosFrom(part, text, 1) > 0; }

// How often a one-byte character stands in a text (a second byte of the same value is none).
int Occurrences(std::string_view text, char c) {
  int count = 0;
  // Steps by whole characters with CharLengthAt, so the second byte of a two-byte character is
  // never compared; "{" as a trail byte is not counted.
  for (std::size_t i = 0; i < text.size(); i += CharLengthAt(text, i)) count += text[i] == c;
  return count;
}

// A page is there, says it is Shift-JIS, and carries a sample table the pattern finds.
void ExpectPageWithSample(const std::string& relative) {
  SCOPED_TRACE(relative);
  const std::string path = kDist + "doc/" + relative;
  ASSERT_TRUE(FileExists(path));
  std::string page = ReadFileBytes(path);
  EXPECT_TRUE(Contains(page, "charset=Shift_JIS"));
  std::vector<std::string> pickups;
  std::string matched;
  // The raw page must match the sample pattern, and SampleForCommand must also pull a non-empty
  // sample from it.
  ASSERT_TRUE(WildcardExtract(kSamplePattern, page, &pickups, matched));
  EXPECT_FALSE(SampleForCommand(ReadFileBytes(path)).empty());
}

// Needs at least 150 names in at least 12 groups, with no group empty.
TEST(ShippedReference, EveryEntryHasItsPageAndReadsRightInBothForms) {
  TCsvDb table;
  table.LoadFromFile(kDist + "tools/command.txt");
  TTreeNodes tree;
  THash names;
  BuildCommandTree(table, tree, names);
  EXPECT_GE(names.Count(), 150);
  const std::vector<int> groups = tree.Children(-1);
  EXPECT_GE(groups.size(), 12u);
  for (int group : groups) EXPECT_FALSE(tree.Children(group).empty()) << Utf8(tree[group].caption);

  const std::string commandList = ReadFileBytes(kDist + "doc/command.htm");
  const std::string delimiter = Sj("、");
  // Each name must be labelled as a command or a variable, have a page with a sample, and stand
  // between ">" and "<" in command.htm.
  for (const THashNode* node : names.ToArray()) {
    SCOPED_TRACE(Utf8(node->Name));
    const TWordInfo info(WordInfoLine(*node));
    const bool variable = info.Label() == VariableLabel();
    ASSERT_TRUE(variable || info.Label() == CommandLabel());
    ExpectPageWithSample(HelpRelativePath(info.Label(), info.Number(), '/'));
    EXPECT_TRUE(Contains(commandList, ">" + node->Name + "<"));

    // Neither call form may keep a "?" or "|". The Lumira form has no braces and the Orvanta form
    // balances them. A variable inserts just its name; a command's Orvanta form ends in its name
    // and "。", its Lumira form in the delimiter and its name.
    const std::string orvanta = CommandInsertion(info, TLanguageMode::Orvanta, delimiter).text;
    const std::string lumira = CommandInsertion(info, TLanguageMode::Lumira, delimiter).text;
    for (const std::string& text : {orvanta, lumira}) {
      EXPECT_FALSE(Contains(text, "?") || Contains(text, "|")) << Utf8(text);
    }
    EXPECT_FALSE(Contains(lumira, "{") || Contains(lumira, "}")) << Utf8(lumira);
    EXPECT_EQ(Occurrences(orvanta, '{'), Occurrences(orvanta, '}')) << Utf8(orvanta);
    if (variable) {
      EXPECT_EQ(orvanta, node->Name);
      EXPECT_EQ(lumira, node->Name);
    } else {
      EXPECT_TRUE(orvanta.ends_with(node->Name + Sj("。"))) << Utf8(orvanta);
      EXPECT_TRUE(lumira.ends_with(delimiter + node->Name)) << Utf8(lumira);
    }
  }
}

TEST(ShippedReference, EveryPartAndPropertyHasItsPage) {
  TCsvDb properties;
  // Column 0 is the property's number, which names its page p<number>.htm; column 1 is its name,
  // which every gui.txt property must use.
  properties.LoadFromTabFile(kDist + "tools/prop.txt");
  std::set<std::string> propertyNames;
  for (int r = 0; r < properties.Count(); ++r) {
    propertyNames.insert(properties.Cells(1, r));
    EXPECT_TRUE(FileExists(kDist + "doc/command/gui/p" + properties.Cells(0, r) + ".htm"));
  }
  int parts = 0;
  const std::string gui = ReadFileBytes(kDist + "tools/gui.txt");
  for (const std::string& text : SplitByChar('\n', gui)) {
    if (Trim(text).empty()) continue;
    const TGuiLine line = ParseGuiLine(text);
    SCOPED_TRACE(Utf8(line.name));
    if (line.part) {
      ++parts;
      ExpectPageWithSample("command/gui/g" + line.second + ".htm");
    } else {
      EXPECT_TRUE(propertyNames.contains(line.name));
      // Cutting up to the first comma drops the description, leaving the access, which must be rw,
      // r or w.
      std::string access = line.rest;
      CutToken(",", access);
      EXPECT_TRUE(access == "rw" || access == "r" || access == "w") << access;
    }
  }
  // At least ten part pages, and the three entry pages must declare Shift_JIS.
  EXPECT_GE(parts, 10);
  for (const char* page : {"index.htm", "command.htm", "hajimete/gui_property.htm"}) {
    EXPECT_TRUE(Contains(ReadFileBytes(kDist + "doc/" + page), "charset=Shift_JIS")) << page;
  }
}

}  // namespace
}  // namespace orv
