// Writing packs and joining them to a base program: the bytes of the pack against a layout
// written out here, the edge cases of names, flags and failures, and the pack read back.

#include "builder/FileMixWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>

#include "builder/Cipher.h"
#include "builder/PackFormat.h"
#include "builder/PackReader.h"
#include "foundation/error.h"
#include "support/TempFolder.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;

std::string Le32(std::uint32_t value) {
  std::string bytes;
  PutLe32(bytes, value);
  return bytes;
}

std::string NameField(std::string_view name) {
  std::string field(name);
  field.resize(kPackNameField, '\0');
  return field;
}

class FileMixWriterTest : public ::testing::Test {
 protected:
  test::TempFolder dir;
};

TEST_F(FileMixWriterTest, PackBytesFollowTheLayout) {
  dir.Write("a.ovt", "print 1\r\n");
  dir.Write("empty.dat", "");
  dir.Write("d.txt", "xyz");
  TFileMixWriter writer;
  writer.AddEntry(dir / "a.ovt", "orvanta.ovt", 1);
  writer.AddEntry(dir / "empty.dat", "Empty.dat", 2);
  writer.AddEntry(dir / "d.txt", "data/readme.txt", 0);
  ASSERT_TRUE(writer.WritePack(dir / "pack"));

  const std::uint32_t data = 11 + 3 * 265;  // 806
  std::string expected = std::string("fMix") + '\x01' + std::string("\x03\x00", 2) + Le32(818);
  expected += NameField("ORVANTA.OVT") + Le32(data) + Le32(9) + '\x01';
  // An empty entry starts where the next one does.
  expected += NameField("EMPTY.DAT") + Le32(data + 9) + Le32(0) + '\x02';
  expected += NameField("DATA/README.TXT") + Le32(data + 9) + Le32(3) + '\x00';
  // The script enciphered (the vector of the cipher's test), the other two plain.
  expected += std::string("\x02\x05\x1f\xd1\x01\x2a\x3f\xf4\x00", 9) + "xyz";
  EXPECT_EQ(dir.Read("pack"), expected);
}

TEST_F(FileMixWriterTest, EmptyListIsAHeaderAlone) {
  ASSERT_TRUE(TFileMixWriter().WritePack(dir / "pack"));
  EXPECT_EQ(dir.Read("pack"), std::string("fMix\x01\x00\x00\x0b\x00\x00\x00", 11));
}

TEST_F(FileMixWriterTest, NamesAreUpperCasedAndCutAt255Bytes) {
  dir.Write("f", "1");
  // 254 ASCII bytes and a two-byte character: the cut falls inside it.
  const std::string longName = std::string(254, 'a') + Sj("表");
  TFileMixWriter writer;
  writer.AddEntry(dir / "f", longName, 0);
  writer.AddEntry(dir / "f", Sj("ａｂ.txt"), 0);
  writer.AddEntry(dir / "f", "same.txt", 0);
  ASSERT_TRUE(writer.WritePack(dir / "pack"));
  const std::string pack = dir.Read("pack");
  const std::string_view first(pack.data() + 11, 256);
  EXPECT_EQ(first.substr(0, 255), std::string(254, 'A') + Sj("表").substr(0, 1));
  EXPECT_EQ(first[255], '\0');
  const TPack read = TPack::Find(pack);
  ASSERT_EQ(read.Entries().size(), 3u);
  EXPECT_EQ(read.Entries()[1].name, Sj("ＡＢ.TXT"));
  EXPECT_EQ(read.Entries()[2].name, "SAME.TXT");

  // The writer does not look for duplicates (the dialog does); a reader refuses them.
  writer.AddEntry(dir / "f", "Same.txt", 0);
  ASSERT_TRUE(writer.WritePack(dir / "pack"));
  EXPECT_THROW(TPack::Find(dir.Read("pack")), Error);
}

TEST_F(FileMixWriterTest, EachEncipheredEntryStartsItsKeystreamAfresh) {
  dir.Write("one", "the same content");
  dir.Write("two", "the same content");
  TFileMixWriter writer;
  writer.AddEntry(dir / "one", "one", 1);
  writer.AddEntry(dir / "two", "two", 1);
  ASSERT_TRUE(writer.WritePack(dir / "pack"));
  const TPack pack = TPack::Find(dir.Read("pack"));
  const std::string raw = dir.Read("pack");
  const TPackEntry& a = pack.Entries()[0];
  const TPackEntry& b = pack.Entries()[1];
  EXPECT_EQ(raw.substr(a.offset, a.size), raw.substr(b.offset, b.size));
  EXPECT_NE(raw.substr(a.offset, a.size), "the same content");
  EXPECT_EQ(pack.Content(b), "the same content");
}

TEST_F(FileMixWriterTest, MissingSourceFailsAndLeavesWhatWasWritten) {
  dir.Write("first", "12345");
  TFileMixWriter writer;
  writer.AddEntry(dir / "first", "first", 0);
  writer.AddEntry(dir / "missing", "missing", 0);
  writer.AddEntry(dir / "first", "third", 0);
  EXPECT_FALSE(writer.WritePack(dir / "pack"));
  const std::string pack = dir.Read("pack");
  const std::uint32_t data = 11 + 3 * 265;
  ASSERT_EQ(pack.size(), data + 5u);
  EXPECT_EQ(GetLe32(pack, kPackSizeAt), 0u);  // the header is never finished
  EXPECT_EQ(pack.substr(11, 5), "FIRST");
  EXPECT_EQ(pack.substr(11 + 265, 265), std::string(265, '\0'));
  EXPECT_EQ(pack.substr(data), "12345");

  TFileMixWriter unwritable;
  EXPECT_FALSE(unwritable.WritePack(dir / "no such folder/pack"));
  TFileMixWriter folderAsSource;
  folderAsSource.AddEntry(dir.Path(), "folder", 0);
  EXPECT_FALSE(folderAsSource.WritePack(dir / "pack"));
}

TEST_F(FileMixWriterTest, JoinedProgramKeepsTheBasesModeWithoutSetId) {
  dir.Write("base", "#!base program\n");
  ::chmod((dir / "base").c_str(), 06755);
  dir.Write("pack", "PACK");
  dir.Write("out", "old output");
  ASSERT_TRUE(JoinFiles(dir / "out", dir / "base", dir / "pack"));
  EXPECT_EQ(dir.Read("out"), "#!base program\nPACK");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "out").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);

  // A failed join leaves an existing result as it was, and no work file beside it.
  EXPECT_FALSE(JoinFiles(dir / "out", dir / "base", dir / "missing"));
  EXPECT_EQ(dir.Read("out"), "#!base program\nPACK");
  EXPECT_FALSE(JoinFiles(dir / "no such folder/out", dir / "base", dir / "pack"));
  const auto entries = std::distance(std::filesystem::directory_iterator(dir.Path()), {});
  EXPECT_EQ(entries, 3);  // base, pack, out
}

}  // namespace
}  // namespace orv
