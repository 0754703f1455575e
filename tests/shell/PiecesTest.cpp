// The small rules the main window is built from.

#include <gtest/gtest.h>

#include "editor/EditorEx.h"
#include "platform/FileOps.h"
#include "platform/IniFile.h"
#include "shell/DocumentText.h"
#include "shell/ModeTraits.h"
#include "shell/OptionKeys.h"
#include "shell/RecentFiles.h"
#include "support/TempFolder.h"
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

// A settings file with 200,000 names in "recent_files" must not hang the start (the menus are
// built from the list); a name the list cannot store is left out of it.
TEST(RecentFiles, LoadsOnlyTheNewestSevenAndLeavesOutNamesItCannotStore) {
  std::string stored;
  for (int i = 0; i < 200000; ++i) stored += "/d/" + std::to_string(i) + ".ovt;;";
  TRecentFiles recent;
  recent.LoadStored(stored);
  ASSERT_EQ(recent.Entries().size(), 7u);
  EXPECT_EQ(recent.Entries().front(), "/d/199993.ovt");
  EXPECT_EQ(recent.Entries().back(), "/d/199999.ovt");
  recent.LoadStored("/only.ovt");
  EXPECT_EQ(recent.Entries(), (Strings{"/only.ovt"}));

  for (const char* name : {"/x\n[TEditor]\nColor.Back=255\n.ovt", "/a;b.ovt", "/c\r.ovt"}) {
    EXPECT_FALSE(recent.Add(name)) << name;
  }
  EXPECT_EQ(recent.Stored(), "/only.ovt;");
}

// A program read as text stopped at its first byte 26 (244,808 bytes became 1,744): what
// reading leaves out is told, so that Save can ask before replacing the file.
TEST(LoadLoss, BytesAfterTheEndMarkOrNulBytesAreALoss) {
  struct Case {
    const char* name;
    std::string bytes;
    bool afterEndMark, nulBytes;
  } cases[] = {
      {"plain text", "a\r\nb", false, false},
      {"DOS end mark with line breaks behind it", "a\r\n\x1A\r\n\n", false, false},
      {"end mark at the very end", "a\x1A", false, false},
      {"a program", std::string("MZ\x90\0\x03\x1A\x01\x02", 8), true, true},
      {"end mark, then more", "text\x1Amore", true, false},
      {"two end marks", "text\x1A\x1A", true, false},
      {"NUL in the text", std::string("a\0b", 3), false, true},
      {"NUL only behind the end mark", std::string("a\x1A\0", 3), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TLoadLoss loss = LoadLossOf(c.bytes);
    EXPECT_EQ(loss.afterEndMark, c.afterEndMark);
    EXPECT_EQ(loss.nulBytes, c.nulBytes);
  }
}

// The editor stops reading at the end mark; the rest of the file is still looked at.
TEST(LoadLoss, LoadDocumentLooksPastTheEditorsEnd) {
  test::TempFolder dir;
  dir.Write("tail.bin", "text\x1A" + std::string(9 << 20, '\n') + "x");
  dir.Write("dos.txt", "text\r\n\x1A");
  TEditorEx editor;
  TLoadLoss loss;
  LoadDocument(editor, dir / "tail.bin", {}, {}, &loss);
  EXPECT_TRUE(loss.afterEndMark);
  EXPECT_EQ(editor.Text(), "text");
  LoadDocument(editor, dir / "dos.txt", {}, {}, &loss);
  EXPECT_FALSE(loss.Any());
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

  // panelCommand.Width=-2147483648 overflowed the window's arithmetic at start.
  const TOptions wild = ReadOptions(
      TIniFileEx::FromText("[frmOrvedit]\r\nfont.size=-2147483648\r\npanel.width=2147483647\r\n"
                           "panelCommand.Width=-2147483648\r\n"),
      defaults);
  EXPECT_EQ(wild.fontSize, 1);
  EXPECT_EQ(wild.panelWidth, 32767);
  EXPECT_EQ(wild.panelCommandWidth, 0);
}

}  // namespace
}  // namespace orv
