// The small rules the main window is built from.

#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "shell/DocumentText.h"
#include "shell/ModeTraits.h"
#include "shell/OptionKeys.h"
#include "shell/RecentFiles.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;
using Strings = std::vector<std::string>;

TEST(ProposeSaveAsName, TakesTheNameFromTheFirstLine) {
  struct Case {
    const char* line;
    const char* expected;
  } cases[] = {
      {"'計算 ver.2", "計算 ver2"},
      {"{ゲーム:テスト}", "ゲームテスト"},
      {"{abc", ""},
      {"print", ""},
      {"", ""},
      {"  \t'  名前  ", "名前"},
      {"｛全角｝", "全角"},  // full-width braces count as half-width ones
      {"'a\\b/c;d.e*f?g\"h<i>j:k", "abcdefghijk"},
      {"{表}", "表"},          // 表 is 0x95 0x5C: its second byte is no backslash
      {"{ソフト}", "ソフト"},  // ソ is 0x83 0x5C
      {"{}rest", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(test::Utf8(ProposeSaveAsName(Sj(c.line))), c.expected);
  }
}

TEST(RecentFiles, KeepsSevenOldestFirstWithoutCaseDuplicates) {
  TRecentFiles recent;
  recent.LoadStored("C:\\a.ovt;c:\\A.OVT;");
  EXPECT_EQ(recent.Entries(), (Strings{"C:\\a.ovt", "c:\\A.OVT"})) << "read as stored";
  EXPECT_FALSE(recent.Add("C:\\A.ovt"));
  EXPECT_EQ(recent.Stored(), "C:\\a.ovt;c:\\A.OVT;");

  for (char c = 'b'; c <= 'g'; ++c) recent.Add(std::string("/") + c);
  EXPECT_EQ(recent.Entries().size(), 7u);
  EXPECT_EQ(recent.Entries().front(), "c:\\A.OVT") << "the oldest went";
  EXPECT_FALSE(recent.Add("/d")) << "a listed name keeps its place";
  EXPECT_EQ(recent.Entries()[3], "/d");
  EXPECT_TRUE(recent.MoveToEnd("/d"));
  EXPECT_EQ(recent.Entries().back(), "/d");
  EXPECT_TRUE(recent.MoveToEnd("/B")) << "the same without ASCII case";
  EXPECT_EQ(recent.Entries().back(), "/b");
  EXPECT_FALSE(recent.MoveToEnd("/x"));
  EXPECT_EQ(recent.Entries().size(), 7u);

  recent.LoadStored("");
  EXPECT_TRUE(recent.Entries().empty());
  EXPECT_EQ(recent.Stored(), "");
}

TEST(LanguageMode, OnlyLumiExtensionSelectsLumira) {
  EXPECT_EQ(ModeOfFileName("/x/b.LUMI"), TLanguageMode::Lumira);
  EXPECT_EQ(ModeOfFileName("b.lumi"), TLanguageMode::Lumira);
  for (const char* name : {"c.txt", "a.ovt", "noext", "", "a.lumi.txt"}) {
    EXPECT_EQ(ModeOfFileName(name), TLanguageMode::Orvanta) << name;
  }
  EXPECT_EQ(test::Utf8(ModeTraits(TLanguageMode::Lumira).modeName), "るみら");
  EXPECT_EQ(ModeTraits(TLanguageMode::Orvanta).defaultExt, "ovt");
}

TEST(OptionKeys, NonNumbersReadAsTheKeysDefault) {
  const TOptions defaults = DefaultOptions("font", 13, 0, 0xFFFFFF, 664);
  EXPECT_EQ(defaults.panelCommandWidth, 221);
  const TIniFileEx ini = TIniFileEx::FromText(
      "[frmOrvedit]\r\nfont.size=big\r\nChangeLine=no\r\nEffect=2\r\npanel.width=300\r\n"
      "arg_delimiter= \r\nsecurity=High\r\n");
  const TOptions s = ReadOptions(ini, defaults);
  EXPECT_EQ(s.fontSize, 13);
  EXPECT_TRUE(s.formatOnRowChange);
  EXPECT_TRUE(s.soundCues) << "non-zero is true";
  EXPECT_EQ(s.panelWidth, 300);
  EXPECT_EQ(s.panelCommandWidth, 221);
  EXPECT_EQ(s.argDelimiter, "") << "a lone blank is trimmed away";
  EXPECT_EQ(s.securityLevel, "High");
  EXPECT_EQ(test::Utf8(ReadOptions(TIniFileEx::FromText(""), defaults).argDelimiter), "、");
}

}  // namespace
}  // namespace orv
