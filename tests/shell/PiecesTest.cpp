// The small rules the main window is built from.

#include <gtest/gtest.h>

#include "editor/EditorEx.h"
#include "platform/FileOps.h"
#include "platform/IniFile.h"
#include "shell/ClipHistory.h"
#include "shell/CommandTable.h"
#include "shell/DocumentText.h"
#include "shell/LanguageMode.h"
#include "shell/MenuModel.h"
#include "shell/RecentFiles.h"
#include "shell/Settings.h"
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
  recent.MoveToEnd(3);
  EXPECT_EQ(recent.Entries().back(), "/d");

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
  EXPECT_TRUE(LoadDocument(editor, dir / "tail.bin").afterEndMark);
  EXPECT_EQ(editor.Text(), "text");
  EXPECT_FALSE(LoadDocument(editor, dir / "dos.txt").Any());
}

// A 70 MB history file is not loaded whole: the first mebibyte, lines of at most 1024 bytes
// (as the history itself keeps them), no more lines than a list can show.
TEST(ClipHistory, LoadsNoMoreThanAListCanShow) {
  test::TempFolder dir;
  std::string big;
  for (int i = 0; i < 2000; ++i) big += std::to_string(i) + std::string(5000, 'x') + "\r\n";
  dir.Write("clipbrd.txt", big);
  TClipHistory history;
  ASSERT_TRUE(history.LoadFromFile(dir / "clipbrd.txt"));
  EXPECT_EQ(history.Entries().size(), 210u);  // the lines that begin in the first MiB
  EXPECT_EQ(history.Entries()[1], "1" + std::string(1023, 'x'));

  std::string many;
  for (int i = 0; i < 100000; ++i) many += "l\r\n";
  dir.Write("clipbrd.txt", many);
  ASSERT_TRUE(history.LoadFromFile(dir / "clipbrd.txt"));
  EXPECT_EQ(history.Entries().size(), TClipHistory::kMaxLoadedLines);
}

TEST(ClipHistory, AddsMovesCutsAndTrims) {
  TClipHistory history;
  history.Assign({"x", "y", "ABC", "z"});
  history.Add("abc");
  EXPECT_EQ(history.Entries(), (Strings{"ABC", "x", "y", "z"})) << "moved, not added";

  history.Add(" abc ");
  EXPECT_EQ(history.Entries().front(), "abc") << "compared before trimming";

  history.Add("one\r\ntwo\n\nthree");
  EXPECT_EQ(Strings(history.Entries().begin(), history.Entries().begin() + 4),
            (Strings{"one", "two", "", "three"}));

  history.Clear();
  for (int i = 0; i < 21; ++i) history.Add("t" + std::to_string(i));
  EXPECT_EQ(history.Entries().size(), 20u);
  EXPECT_EQ(history.Entries().back(), "t1");

  history.Add(std::string(2000, 'q'));
  EXPECT_EQ(history.Entries().front().size(), 1024u);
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

TEST(Settings, NonNumbersReadAsTheKeysDefault) {
  const TOrveditSettings defaults = DefaultSettings("font", 13, 0, 0xFFFFFF, 664);
  EXPECT_EQ(defaults.PanelCommandWidth, 221);
  const TIniFileEx ini = TIniFileEx::FromText(
      "[frmOrvedit]\r\nfont.size=big\r\nChangeLine=no\r\nEffect=2\r\npanel.width=300\r\n"
      "arg_delimiter= \r\nsecurity=High\r\n");
  const TOrveditSettings s = ReadSettings(ini, defaults);
  EXPECT_EQ(s.FontSize, 13);
  EXPECT_TRUE(s.ChangeLine);
  EXPECT_TRUE(s.Effect) << "non-zero is true";
  EXPECT_EQ(s.PanelWidth, 300);
  EXPECT_EQ(s.PanelCommandWidth, 221);
  EXPECT_EQ(s.ArgDelimiter, "") << "a lone blank is trimmed away";
  EXPECT_EQ(s.Security, "High");
  EXPECT_EQ(test::Utf8(ReadSettings(TIniFileEx::FromText(""), defaults).ArgDelimiter), "、");
}

TEST(MenuTree, ClickRunsOnlyEnabledItemsWhoseCommandIsRegistered) {
  int runs = 0;
  std::vector<int> tags;
  TCommandTable commands;
  commands.Register("mnuNew", [&] { ++runs; });
  commands.RegisterTagged("mnuVlumi", [&](int tag) { tags.push_back(tag); });
  TMenuTree tree(&commands);
  TMenuItem parent;
  parent.name = "mnuFile";
  TMenuItem child;
  child.name = child.command = "mnuNew";
  parent.items.push_back(child);
  child.name = "mnuOff";
  child.enabled = false;
  parent.items.push_back(child);
  child.name = "mnuLater";
  child.command = "mnuLater";
  child.enabled = true;
  parent.items.push_back(child);
  child.name = "mnuGlumi";
  child.command = "mnuVlumi";
  child.tag = 1;
  parent.items.push_back(child);
  tree.SetRoots({parent});

  EXPECT_TRUE(tree.Click("mnuNew"));
  EXPECT_FALSE(tree.Click("mnuOff"));
  EXPECT_FALSE(tree.Click("mnuLater")) << "no command registered yet";
  EXPECT_FALSE(tree.IsEnabled("mnuLater"));
  EXPECT_FALSE(tree.Click("mnuFile"));
  EXPECT_FALSE(tree.Click("nothing"));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(tree.Click("mnuGlumi"));
  EXPECT_EQ(tags, std::vector<int>{1}) << "the item's tag reaches the shared command";
  EXPECT_THROW(tree["nothing"], std::out_of_range);

  commands.Register("mnuLater", [&] { runs += 10; });
  EXPECT_TRUE(tree.IsEnabled("mnuLater"));
  EXPECT_TRUE(tree.Click("mnuLater"));
  EXPECT_EQ(runs, 11);
}

TEST(MenuTree, RevisionsTellAStateChangeFromAStructureChange) {
  TCommandTable commands;
  TMenuTree tree(&commands);
  TMenuItem item;
  item.name = item.command = "mnuA";
  tree.SetRoots({item});
  const auto structure = tree.StructureRevision();
  const auto state = tree.StateRevision();

  tree.SetChecked("mnuA", true);
  tree.SetChecked("mnuA", true);  // no change, no new revision
  tree.SetEnabled("mnuA", false);
  tree.SetVisible("mnuA", false);
  EXPECT_EQ(tree.StateRevision(), state + 3);
  EXPECT_EQ(tree.StructureRevision(), structure);

  tree.SetItems("mnuA", {item});
  EXPECT_EQ(tree.StructureRevision(), structure + 1);

  const auto registered = commands.Revision();
  commands.Register("mnuA", [] {});
  commands.Unregister("mnuA");
  commands.Unregister("mnuA");  // already gone
  EXPECT_EQ(commands.Revision(), registered + 2);
}

TEST(CommandTable, KnowsWhichCommandsChangeTheTextAndLetsAHandlerReplaceItself) {
  TCommandTable commands;
  int runs = 0;
  commands.Register(
      "mnuPaste", [&] { ++runs; }, TCommandKind::ChangesText);
  commands.Register("mnuCopy", [&] {
    ++runs;
    commands.Unregister("mnuCopy");  // the handler runs from a copy
  });
  EXPECT_TRUE(commands.ChangesText("mnuPaste"));
  EXPECT_FALSE(commands.ChangesText("mnuCopy"));
  EXPECT_FALSE(commands.ChangesText("mnuNothing"));
  EXPECT_TRUE(commands.Run("mnuCopy"));
  EXPECT_FALSE(commands.Run("mnuCopy"));
  EXPECT_FALSE(commands.Run("mnuNothing"));
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace orv
