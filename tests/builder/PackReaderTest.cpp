// Reading packs: finding one behind a base that holds the magic itself, refusing packs whose
// fields lie, and extracting with every name kept inside the folder.

#include "builder/PackReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "builder/FileMixWriter.h"
#include "builder/PackFormat.h"
#include "foundation/error.h"
#include "support/TempFolder.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;

// A pack of the given (stored name, content, flag) entries, built by hand.
std::string Pack(const std::vector<std::tuple<std::string, std::string, int>>& entries) {
  const auto count = static_cast<std::uint16_t>(entries.size());
  std::string records, data;
  auto offset = static_cast<std::uint32_t>(PackDataAt(count));
  for (const auto& [name, content, flag] : entries) {
    records += PackRecord(name, offset, static_cast<std::uint32_t>(content.size()),
                          static_cast<std::uint8_t>(flag));
    data += content;
    offset += static_cast<std::uint32_t>(content.size());
  }
  return PackHeader(count, offset) + records + data;
}

TEST(PackReader, FindsThePackBehindABaseThatHoldsTheMagic) {
  // A full executable's base is the runtime, which carries the literal (and a stale header).
  const std::string base = "ELF...fMix\x01\x00\x00\x0b\x00\x00\x00...code";
  const std::string pack = Pack({{"ORVANTA.OVT", "line\r\n", 0}, {"DATA.TXT", "d", 0}});
  const TPack found = TPack::Find(base + pack);
  EXPECT_EQ(found.Start(), base.size());
  ASSERT_EQ(found.Entries().size(), 2u);
  ASSERT_NE(found.FindEntry("ORVANTA.OVT"), nullptr);
  EXPECT_EQ(found.Content(*found.FindEntry("ORVANTA.OVT")), "line\r\n");
  EXPECT_EQ(found.FindEntry("orvanta.ovt"), nullptr);  // stored names are upper-case
  EXPECT_THROW(TPack::Find("no pack here"), Error);
  EXPECT_THROW(TPack::Find(base), Error);
}

TEST(PackReader, RefusesPacksWhoseFieldsLie) {
  const std::string good = Pack({{"A", "abc", 0}});
  const std::size_t record = kPackHeaderSize;
  struct Case {
    const char* fault;
    std::size_t at;
    std::string bytes;
  } cases[] = {
      {"version 2", 4, "\x02"},
      {"count beyond the pack", kPackCountAt, "\x09\x00"},
      {"offset inside the directory", record + kRecordOffsetAt, std::string("\x05\x00\x00\x00", 4)},
      {"size beyond the pack", record + kRecordSizeAt, std::string("\x04\x00\x00\x00", 4)},
      {"offset near 4 GiB", record + kRecordOffsetAt, "\xff\xff\xff\xff"},
      {"name without a zero", record, std::string(256, 'N')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    std::string bad = good;
    bad.replace(c.at, c.bytes.size(), c.bytes);
    EXPECT_THROW(TPack::Find(bad), Error);
  }
  EXPECT_NO_THROW(TPack::Find(good));
}

TEST(PackReader, EntryNamesStayInsideTheFolder) {
  const std::pair<std::string, std::vector<std::string>> kept[] = {
      {"A.TXT", {"A.TXT"}},
      {"SUB\\Y.TXT", {"SUB", "Y.TXT"}},
      {"SUB/DEEP//./Z", {"SUB", "DEEP", "Z"}},
      // 0x5C as the second byte of a two-byte character is no delimiter.
      {Sj("表\\計.TXT"), {Sj("表"), Sj("計.TXT")}},
      {"..A", {"..A"}},
  };
  for (const auto& [name, parts] : kept) EXPECT_EQ(EntryPathParts(name), parts) << name;
  for (const char* refused :
       {"../X", "SUB\\..\\..\\X", "/etc/passwd", "\\X", "", ".", "A/..", "\x81/../X"}) {
    EXPECT_THROW(EntryPathParts(refused), Error) << refused;
  }
}

class ExtractTest : public ::testing::Test {
 protected:
  test::TempFolder dir;
};

TEST_F(ExtractTest, WritesEntriesIntoSubFoldersAndEnciphersBack) {
  dir.Write("a", "script\r\n");
  dir.Write("b", "");
  dir.Write("c", "data");
  TFileMixWriter writer;
  writer.AddEntry(dir / "a", "orvanta.ovt", 1);
  writer.AddEntry(dir / "b", "empty.txt", 1);
  writer.AddEntry(dir / "c", Sj("資料\\表.txt"), 0);
  ASSERT_TRUE(writer.WritePack(dir / "pack"));
  dir.MakeFolder("out");  // an existing folder is fine
  ExtractPack(TPack::ReadFile(dir / "pack"), dir / "out");
  EXPECT_EQ(dir.Read("out/ORVANTA.OVT"), "script\r\n");
  EXPECT_TRUE(dir.Exists("out/EMPTY.TXT"));
  EXPECT_EQ(dir.Read("out/EMPTY.TXT"), "");
  EXPECT_EQ(dir.Read("out/資料/表.TXT"), "data");
  ExtractPack(TPack::ReadFile(dir / "pack"), dir / "new/folder");
  EXPECT_EQ(dir.Read("new/folder/ORVANTA.OVT"), "script\r\n");
}

TEST_F(ExtractTest, RefusedNameWritesNothing) {
  const TPack pack = TPack::Find(Pack({{"FIRST.TXT", "1", 0}, {"..\\ESCAPED.TXT", "2", 0}}));
  EXPECT_THROW(ExtractPack(pack, dir / "out"), Error);
  EXPECT_FALSE(dir.Exists("out/FIRST.TXT"));
  EXPECT_FALSE(dir.Exists("ESCAPED.TXT"));
}

TEST_F(ExtractTest, SymbolicLinkInTheFolderIsNotFollowed) {
  dir.MakeFolder("outside");
  dir.MakeFolder("out");
  std::filesystem::create_symlink(dir / "outside", dir / "out/SUB");
  std::filesystem::create_symlink(dir / "outside/target.txt", dir / "out/FILE.TXT");
  EXPECT_THROW(ExtractPack(TPack::Find(Pack({{"SUB/X.TXT", "x", 0}})), dir / "out"), Error);
  EXPECT_THROW(ExtractPack(TPack::Find(Pack({{"FILE.TXT", "x", 0}})), dir / "out"), Error);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "outside"));
}

}  // namespace
}  // namespace orv
