/*
 * Exercises TIniFileEx, a settings-file reader and writer, and StrToIntDef, a number reader with a
 * fallback. Reading is case-blind on section and key names and accepts any line ending. Each write
 * goes to disk at once unless it sits inside a BeginUpdate and EndUpdate pair, and it keeps the
 * order and the lines it did not touch. Writes carrying a line break throw Error and leave file
 * and memory as they were, and a write through a link another account made throws too. Form
 * placement is saved and restored, with loaded values kept within a fixed range.
 */
#include "platform/IniFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>

#include "foundation/error.h"
#include "support/OtherAccount.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/Text.h"

namespace orv {
namespace {

// Signs, a "$" or "0x" hex prefix and the full 32-bit range are read. Hex wraps, so $FFFFFFFF
// gives -1, while decimal 2147483648 or nine hex digits fall back. Trailing letters, inner blanks,
// a lone sign or prefix and full-width digits also fall back.
TEST(StrToIntDef, ReadsNumbersAndFallsBackForEverythingElse) {
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"-7", -7},
      {"+7", 7},
      {"$1F", 31},
      {"0x1f", 31},
      {"$FFFFFFFF", -1},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", 99},
      {"$100000000", 99},
      {"", 99},
      {"abc", 99},
      {"12abc", 99},
      {"1 2", 99},
      {"-", 99},
      {"0x", 99},
      {"１", 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StrToIntDef(c.text, 99), c.expected);
  }
}

TEST(IniFile, ReadsLikeTheProfileFunctions) {
  // The lines end in \r\n, \n and a lone \r, and all of them split. Names and values are trimmed
  // of blanks and tabs, so the " TEditor " heading becomes TEditor.
  const TIniFileEx ini = TIniFileEx::FromText(
      "top=1\r\n"
      "[frmOrvedit]\n"
      "  Width = 640 \r"
      "name=  ＭＳ ゴシック\t\r\n"
      "width=999\r\n"
      "blank= \r\n"
      "bad=12x\r\n"
      "; comment=1\r\n"
      "[ TEditor ]\r\n"
      "\r\n"
      "[empty]\r\n");
  // ReadBool treats a nonzero number such as 640 as true; "12x" is no number, so its default comes
  // back.
  EXPECT_EQ(ini.ReadInteger("FRMORVEDIT", "width", 0), 640) << "case-blind; the first key wins";
  EXPECT_EQ(ini.ReadString("frmOrvedit", "name", ""), "ＭＳ ゴシック");
  EXPECT_EQ(ini.ReadString("frmOrvedit", "blank", "x"), "");
  EXPECT_EQ(ini.ReadInteger("frmOrvedit", "bad", 5), 5);
  EXPECT_TRUE(ini.ReadBool("frmOrvedit", "width", false));
  EXPECT_FALSE(ini.ReadBool("frmOrvedit", "absent", false));
  EXPECT_FALSE(ini.ValueExists("frmOrvedit", "; comment"));
  EXPECT_EQ(ini.ReadInteger("frmOrvedit", "top", 3), 3) << "keys before any section belong to none";
  // A section with no keys is not found by SectionExists but is still listed by ReadSections.
  // ReadSection returns keys in file order, including both spellings of width.
  EXPECT_FALSE(ini.SectionExists("TEditor")) << "a section without keys";
  EXPECT_FALSE(ini.SectionExists("missing"));
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"frmOrvedit", "TEditor", "empty"}));
  EXPECT_EQ(ini.ReadSection("frmorvedit"),
            (std::vector<std::string>{"Width", "name", "width", "blank", "bad"}));
}

TEST(IniFile, ShiftJisNamesAreNotFoldedInsideCharacters) {
  // 0x83 0x41 is "ア"; 0x83 0x61 is "ヂ": folding the second byte would make them equal.
  const TIniFileEx ini = TIniFileEx::FromText("[s]\r\n\x83\x41=1\r\n");
  EXPECT_EQ(ini.ReadInteger("s", "\x83\x41", 0), 1);
  EXPECT_EQ(ini.ReadInteger("s", "\x83\x61", 0), 0);
}

TEST(IniFile, WritesAtOnceKeepingOrderAndForeignLines) {
  test::TempFolder dir;
  dir.Write("a.ini", "; kept\r\n[one]\r\nb=2\r\na=1\r\n\r\n[two]\r\nx=1\r\n");
  TIniFileEx ini(dir / "a.ini");
  // "ONE" finds the existing [one]. Key c is added after its last key and before the blank line, A
  // replaces a=1 in place under its old spelling, and the new section three goes at the end, with
  // each write landing on disk at once.
  ini.WriteInteger("ONE", "c", 3);
  ini.WriteString("one", "A", "new");
  ini.WriteBool("three", "flag", true);
  EXPECT_EQ(dir.Read("a.ini"),
            "; kept\r\n[one]\r\nb=2\r\na=new\r\nc=3\r\n\r\n[two]\r\nx=1\r\n[three]\r\nflag=1\r\n");

  // Removing a key or section takes only its own lines, so the blank line after [one] remains; a
  // fresh object reads back the written value.
  ini.DeleteKey("one", "b");
  ini.EraseSection("two");
  EXPECT_EQ(dir.Read("a.ini"), "; kept\r\n[one]\r\na=new\r\nc=3\r\n\r\n[three]\r\nflag=1\r\n");
  EXPECT_EQ(TIniFileEx(dir / "a.ini").ReadString("one", "a", ""), "new");
}

TEST(IniFile, UpdateBlockWritesTheFileOnceAtItsEnd) {
  test::TempFolder dir;
  TIniFileEx ini(dir / "a.ini");
  // Blocks nest by count: only the outer EndUpdate writes, and a write that cannot land throws
  // there, not at WriteString.
  ini.BeginUpdate();
  ini.BeginUpdate();
  ini.WriteString("s", "a", "1");
  ini.WriteString("s", "b", "2");
  ini.EndUpdate();
  EXPECT_FALSE(dir.Exists("a.ini")) << "still inside the outer block";
  ini.EndUpdate();
  EXPECT_EQ(dir.Read("a.ini"), "[s]\r\na=1\r\nb=2\r\n");

  TIniFileEx broken(dir / "missing/a.ini");
  broken.BeginUpdate();
  broken.WriteString("s", "a", "1");
  EXPECT_THROW(broken.EndUpdate(), Error);
}

TEST(IniFile, MissingFileReadsEmptyAndIsCreatedByTheFirstWrite) {
  test::TempFolder dir;
  // Reading a missing file gives the default without creating it; the first write creates it.
  TIniFileEx ini(dir / "new.ini");
  EXPECT_EQ(ini.ReadString("s", "k", "d"), "d");
  EXPECT_FALSE(dir.Exists("new.ini"));
  ini.WriteString("s", "k", "v");
  EXPECT_EQ(dir.Read("new.ini"), "[s]\r\nk=v\r\n");
}

TEST(IniFile, UnwritableFileThrowsAndKeepsTheValueInMemory) {
  test::TempFolder dir;
  TIniFileEx ini(dir / "no/such/folder/a.ini");
  // The failed write throws, yet the value stays readable from memory.
  EXPECT_THROW(ini.WriteString("s", "k", "v"), Error);
  EXPECT_EQ(ini.ReadString("s", "k", ""), "v");
}

// A document named "x\n[TEditor]\nColor.Back=255\n.ovt" would turn the editor red for good,
// a "[web]" block would change the web addresses: a line break never reaches the file.
TEST(IniFile, LineBreaksAreRefusedNotWritten) {
  test::TempFolder dir;
  TIniFileEx ini(dir / "orvedit.ini");
  ini.WriteString("frmOrvedit", "recent_files", "/a.ovt;");
  const std::string before = dir.Read("orvedit.ini");
  // Breaks are refused in values, keys and section names, a lone \r as well as \n, and so is a key
  // holding "=". Afterwards the file, the memory and the earlier value are unchanged.
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"frmOrvedit", "recent_files", "/x\n[TEditor]\nColor.Back=255\n.ovt;"},
      {"frmOrvedit", "tools_dir", "/t\r[web]\rhome_page=http://evil.example/"},
      {"frmOrvedit", "k\nColor.Back", "1"},
      {"s]\n[TEditor", "k", "v"},
      {"frmOrvedit", "Color.Back=255\r\nx", "v"},
      {"frmOrvedit", "a=b", "v"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_THROW(ini.WriteString(c.section, c.key, c.value), Error);
  }
  EXPECT_EQ(dir.Read("orvedit.ini"), before);
  EXPECT_EQ(ini.Text(), before);
  EXPECT_EQ(ini.ReadString("frmOrvedit", "recent_files", ""), "/a.ovt;");
  EXPECT_FALSE(TIniFileEx(dir / "orvedit.ini").SectionExists("TEditor"));
}

// The settings file has a fixed name: a link planted there by another account is not followed.
TEST(IniFile, APlantedLinkIsNeverWrittenThrough) {
  // Making a link owned by another account needs the superuser. The link named security.ini points
  // at another file, and writing through it throws while that file keeps its text.
  if (!test::CanActAsOtherAccount()) GTEST_SKIP() << "needs the superuser to play another account";
  test::TempFolder dir;
  dir.Write("victim.txt", "precious");
  ASSERT_EQ(::symlink((dir / "victim.txt").c_str(), (dir / "security.ini").c_str()), 0);
  ASSERT_EQ(::lchown((dir / "security.ini").c_str(), test::kOtherUid, test::kOtherGid), 0);
  TIniFileEx ini(dir / "security.ini");
  EXPECT_THROW(ini.WriteString("orvedit.bak", "security", "low"), Error);
  EXPECT_EQ(dir.Read("victim.txt"), "precious");
}

TEST(IniFile, FormPositionRoundTripRestoresAMaximisedWindowAsNormal) {
  test::TempFolder dir;
  test::ScriptedUi ui;
  TIniFileEx ini(dir / "a.ini");
  TFormPlacement form{"frmOrvedit", 10, 20, 300, 400, 2};
  // SaveFormPos writes state first and then the four positions, calls the UI's message processing
  // once, and leaves the form's state at 2.
  ini.SaveFormPos(form, &ui);
  EXPECT_EQ(form.state, 2) << "the window goes back to the state it had";
  EXPECT_EQ(ui.processMessagesCalls, 1);
  EXPECT_EQ(dir.Read("a.ini"),
            "[frmOrvedit]\r\nstate=2\r\ntop=10\r\nleft=20\r\nheight=300\r\nwidth=400\r\n");

  TFormPlacement fresh{"frmOrvedit", 114, 197, 480, 664, 0};
  TIniFileEx(dir / "a.ini").LoadFormPos(fresh);
  EXPECT_EQ(fresh.top, 10);
  EXPECT_EQ(fresh.width, 400);
  EXPECT_EQ(fresh.state, 2);

  TFormPlacement defaults{"other", 114, 197, 480, 664, 0};
  // top=x is no number, so 114 stays; with no state key, the state is left at 0.
  TIniFileEx::FromText("[other]\r\ntop=x\r\n").LoadFormPos(defaults);
  EXPECT_EQ(defaults.top, 114);
  EXPECT_EQ(defaults.state, 0) << "an absent state is not applied";

  // left=2147483647 overflowed the window's arithmetic at start.
  TFormPlacement wild{"w", 0, 0, 0, 0, 0};
  // Out-of-range positions are held inside -32767 to 32767, a negative height becomes 0, and state
  // -7 becomes 0.
  TIniFileEx::FromText(
      "[w]\r\nstate=-7\r\ntop=-2147483648\r\nleft=2147483647\r\nheight=-1\r\nwidth=99999999\r\n")
      .LoadFormPos(wild);
  EXPECT_EQ(wild.top, -32767);
  EXPECT_EQ(wild.left, 32767);
  EXPECT_EQ(wild.height, 0);
  EXPECT_EQ(wild.width, 32767);
  EXPECT_EQ(wild.state, 0);
}

}  // namespace
}  // namespace orv
