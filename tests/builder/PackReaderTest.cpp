// Reading packs: finding one behind a base that holds the magic itself, refusing packs whose
// fields lie, and extracting with every name kept inside the folder.

#include "builder/PackReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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

// A pack is outside input: entries that share bytes would multiply a small pack into a huge
// extraction, and two entries of one name would extract "last wins" while a lookup takes the
// first.
TEST(PackReader, RefusesOverlappingEntriesAndDuplicateNames) {
  const auto offsetOf = [](std::uint16_t count) {
    return static_cast<std::uint32_t>(PackDataAt(count));
  };
  const auto handMade =
      [](const std::vector<std::tuple<std::string, std::uint32_t, std::uint32_t>>& records,
         std::uint32_t dataSize) {
        const auto count = static_cast<std::uint16_t>(records.size());
        std::string pack =
            PackHeader(count, static_cast<std::uint32_t>(PackDataAt(count)) + dataSize);
        for (const auto& [name, offset, size] : records) pack += PackRecord(name, offset, size, 0);
        return pack + std::string(dataSize, 'd');
      };
  const std::uint32_t at2 = offsetOf(2);
  struct Case {
    const char* fault;
    std::string pack;
  } refused[] = {
      {"the same bytes twice", handMade({{"A", at2, 100}, {"B", at2, 100}}, 100)},
      {"one inside the other", handMade({{"A", at2, 100}, {"B", at2 + 99, 1}}, 100)},
      {"one name twice", handMade({{"A.TXT", at2, 1}, {"A.TXT", at2 + 1, 1}}, 2)},
      {"one file by two spellings", handMade({{"SUB\\X", at2, 1}, {"SUB//./X", at2 + 1, 1}}, 2)},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.fault);
    EXPECT_THROW(TPack::Find(c.pack), Error);
  }
  // Empty entries take no bytes, wherever they point.
  EXPECT_NO_THROW(TPack::Find(handMade({{"A", at2, 0}, {"B", at2, 1}}, 1)));
  EXPECT_EQ(PackEntryKey("sub\\x.txt"), PackEntryKey("SUB/./X.TXT"));
}

// The pack modes read the records at the end of the file, never the whole file (a runtime of
// gigabytes before a small pack).
TEST(PackReader, ReadsOnlyTheTailOfAFile) {
  test::TempFolder dir;
  const std::string pack = Pack({{"ORVANTA.OVT", "script", 0}, {"DATA.TXT", "data", 0}});
  { std::ofstream(dir / "big.exe", std::ios::binary) << ""; }
  std::filesystem::resize_file(dir / "big.exe", std::uint64_t{64} << 20);
  std::ofstream(dir / "big.exe", std::ios::binary | std::ios::app) << pack;
  const auto bytesRead = [] {
    std::ifstream io("/proc/self/io");
    for (std::string key; io >> key;) {
      std::uint64_t value = 0;
      io >> value;
      if (key == "rchar:") return value;
    }
    return std::uint64_t{0};
  };
  const std::uint64_t before = bytesRead();
  const TPack found = TPack::ReadFile(dir / "big.exe");
  ASSERT_EQ(found.Entries().size(), 2u);
  EXPECT_EQ(found.Content(found.Entries()[0]), "script");
  EXPECT_EQ(found.Start(), std::uint64_t{64} << 20);
  EXPECT_LT(bytesRead() - before, std::uint64_t{4} << 20) << "read more than the tail";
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

// The entries are written into a folder of their own first: when one cannot be put in place,
// nothing of the pack is left in the folder, and nothing of the work beside it.
TEST_F(ExtractTest, FailedExtractionLeavesNoPartialFiles) {
  dir.MakeFolder("out/B");  // where the pack has a file
  dir.Write("out/KEEP.TXT", "kept");
  const std::string pack = Pack({{"A.TXT", "1", 0}, {"B", "2", 0}});
  EXPECT_THROW(ExtractPack(TPack::Find(pack), dir / "out"), Error);
  EXPECT_FALSE(dir.Exists("out/A.TXT"));
  EXPECT_EQ(dir.Read("out/KEEP.TXT"), "kept");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "out"), {}), 2);

  // A file and a folder of one name within the pack: refused before anything is written.
  EXPECT_THROW(ExtractPack(TPack::Find(Pack({{"X", "1", 0}, {"X/Y", "2", 0}})), dir / "new"),
               Error);
  EXPECT_FALSE(dir.Exists("new"));

  // The file shrinks after its records were read: the entry cannot be read whole.
  dir.Write("pack", Pack({{"FIRST.TXT", "1", 0}, {"SECOND.TXT", std::string(1000, 's'), 0}}));
  const TPack cut = TPack::ReadFile(dir / "pack");
  std::filesystem::resize_file(dir / "pack", std::filesystem::file_size(dir / "pack") - 10);
  EXPECT_THROW(ExtractPack(cut, dir / "fresh"), Error);
  EXPECT_FALSE(dir.Exists("fresh"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2)
      << "work folder left behind";

  ExtractPack(TPack::Find(pack), dir / "fine");
  EXPECT_EQ(dir.Read("fine/B"), "2");
}

// The total a pack may extract is capped; without overlaps a pack must be that large itself,
// here a sparse file that takes no room.
TEST_F(ExtractTest, TotalExtractedSizeIsCapped) {
  const std::uint32_t size = static_cast<std::uint32_t>(kMaxExtractedBytes / 2 + 1);
  const std::uint32_t at = static_cast<std::uint32_t>(PackDataAt(2));
  const std::string head = PackHeader(2, at + 2 * size) + PackRecord("A", at, size, 0) +
                           PackRecord("B", at + size, size, 0);
  dir.Write("huge", head);
  std::filesystem::resize_file(dir / "huge", std::uint64_t{at} + 2 * std::uint64_t{size});
  EXPECT_THROW(ExtractPack(TPack::ReadFile(dir / "huge"), dir / "out"), Error);
  EXPECT_FALSE(dir.Exists("out"));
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
