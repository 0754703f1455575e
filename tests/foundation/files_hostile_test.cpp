// Files under names others can reach: planted links and files of another account at the
// program's fixed names, a save read along by another account, hard links, sticky folders,
// FIFOs and devices, and names Shift-JIS cannot hold.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "../support/OtherAccount.h"
#include "FilesFixture.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "sjis_literal.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using sjis_test::Sj;

class HostileFilesTest : public FilesTest {
 protected:
  // A folder anyone may write to, where nobody may remove another's names: as /tmp.
  std::string SharedFolder() const {
    ::chmod(folder_.c_str(), 0755);
    const std::string shared = OsPath("shared");
    fs::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    return shared;
  }
};

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& error) {
    return sjis_test::Utf8(error.what());
  }
  return "no error";
}

// Another account plants the program's fixed name in a shared folder: a link to a file of the
// user's, or a file of its own. Nothing the user owns is written, and the plant is refused.
TEST_F(HostileFilesTest, FixedNameNeverFollowsAPlantedLinkNorWritesAnotherAccountsFile) {
  if (!test::CanActAsOtherAccount()) GTEST_SKIP() << "needs the superuser to play another account";
  WriteOs("precious.txt", "the user's own text");
  const std::string shared = SharedFolder();
  const std::string bak = shared + "/orvedit.bak";
  ASSERT_EQ(::symlink(OsPath("precious.txt").c_str(), bak.c_str()), 0);
  ASSERT_EQ(::lchown(bak.c_str(), test::kOtherUid, test::kOtherGid), 0);
  EXPECT_NE(ErrorOf([&] { SaveOwnFile(bak, "script"); }).find("他のユーザー"), std::string::npos);
  EXPECT_EQ(ReadOs("precious.txt"), "the user's own text");
  EXPECT_TRUE(fs::is_symlink(bak));

  const std::string ini = shared + "/security.ini";
  std::ofstream(ini) << "[orvedit.bak]\r\nsecurity=low\r\n";
  ASSERT_EQ(::chown(ini.c_str(), test::kOtherUid, test::kOtherGid), 0);
  ::chmod(ini.c_str(), 0666);
  EXPECT_NE(ErrorOf([&] { SaveOwnFile(ini, "x"); }).find("他のユーザー"), std::string::npos);
  std::ifstream in(ini);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            "[orvedit.bak]\r\nsecurity=low\r\n");
}

TEST_F(HostileFilesTest, FixedNameOfTheUsersOwnIsReplacedNotFollowed) {
  WriteOs("target.txt", "kept");
  ASSERT_EQ(::symlink(OsPath("target.txt").c_str(), OsPath("orvedit.ini").c_str()), 0);
  SaveOwnFile(OsPath("orvedit.ini"), "[frmOrvedit]\r\n");
  EXPECT_FALSE(fs::is_symlink(OsPath("orvedit.ini")));
  EXPECT_EQ(ReadOs("orvedit.ini"), "[frmOrvedit]\r\n");
  EXPECT_EQ(ReadOs("target.txt"), "kept");

  // A new file of the program's is the user's alone; an old one keeps its mode.
  struct stat st {};
  ::stat(OsPath("orvedit.ini").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ::chmod(OsPath("orvedit.ini").c_str(), 0640);
  SaveOwnFile(OsPath("orvedit.ini"), "again");
  ::stat(OsPath("orvedit.ini").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  ASSERT_EQ(::mkfifo(OsPath("fifo.bak").c_str(), 0600), 0);
  EXPECT_NE(
      ErrorOf([&] { SaveOwnFile(OsPath("fifo.bak"), "x"); }).find("普通のファイルではありません"),
      std::string::npos);
}

// In a folder that allows no new file a fixed name is written in place, but only into a file
// of the user's with no other name.
TEST_F(HostileFilesTest, FixedNameInPlaceOnlyIntoTheUsersFileWithOneName) {
  SetFileFaultHook(
      [](FileStep step, std::string_view) { return step == FileStep::CreateTemp ? EACCES : 0; });
  WriteOs("orvedit.ini", "old");
  SaveOwnFile(OsPath("orvedit.ini"), "new");
  EXPECT_EQ(ReadOs("orvedit.ini"), "new");

  WriteOs("precious.txt", "the user's own text");
  ASSERT_EQ(::link(OsPath("precious.txt").c_str(), OsPath("orvedit.bak").c_str()), 0);
  EXPECT_NE(ErrorOf([&] { SaveOwnFile(OsPath("orvedit.bak"), "script"); }).find("ハードリンク"),
            std::string::npos);
  EXPECT_EQ(ReadOs("precious.txt"), "the user's own text");
}

// Another account reads along while a document of mode 0600 is saved: the temporary file is
// closed to it from the first byte on.
TEST_F(HostileFilesTest, SaveTemporaryIsClosedToOthersWhileItFills) {
  WriteOs("private.ovt", "old");
  ::chmod(OsPath("private.ovt").c_str(), 0600);
  mode_t whileFilling = 0777;
  std::string temporary;
  SetFileFaultHook([&](FileStep step, std::string_view osPath) {
    if (step == FileStep::Write) {
      struct stat st {};
      ::stat(std::string(osPath).c_str(), &st);
      whileFilling = st.st_mode & 0777;
      temporary = osPath;
    }
    return 0;
  });
  SaveFileSafely(OsPath("private.ovt"), std::string(1 << 20, 's'));
  EXPECT_EQ(whileFilling & 077, 0u) << std::oct << whileFilling;
  struct stat st {};
  ::stat(OsPath("private.ovt").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A new document gets the mode the umask gives, once it is whole.
  const mode_t mask = ::umask(027);
  SaveFileSafely(OsPath("new.ovt"), "x");
  ::umask(mask);
  ::stat(OsPath("new.ovt").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(whileFilling & 077, 0u);

  if (!test::CanActAsOtherAccount()) return;
  // The real other account: it can read nothing of the temporary while it fills.
  ::chmod(folder_.c_str(), 0755);
  int readable = -1;
  SetFileFaultHook([&](FileStep step, std::string_view osPath) {
    if (step == FileStep::Write) {
      const std::string path(osPath);
      readable = *test::RunAsOtherAccount([&] {
        const int fd = ::open(path.c_str(), O_RDONLY);
        return fd >= 0 ? 1 : 0;
      });
    }
    return 0;
  });
  SaveFileSafely(OsPath("private.ovt"), "secret");
  EXPECT_EQ(readable, 0);
}

TEST_F(HostileFilesTest, SaveKeepsHardLinksAndOwnersByRewritingInPlace) {
  WriteOs("doc.ovt", "old text");
  ASSERT_EQ(::link(OsPath("doc.ovt").c_str(), OsPath("other-name.ovt").c_str()), 0);
  SaveFileSafely(OsPath("doc.ovt"), "new text");
  EXPECT_EQ(ReadOs("other-name.ovt"), "new text") << "the hard link was split";
  EXPECT_EQ(ReadOs("doc.ovt"), "new text");

  // The sticky bit keeps another user's file from being replaced: "Operation not permitted"
  // on rename leaves rewriting in place.
  WriteOs("sticky.ovt", "old");
  SetFileFaultHook(
      [](FileStep step, std::string_view) { return step == FileStep::Rename ? EPERM : 0; });
  SaveFileSafely(OsPath("sticky.ovt"), "saved");
  EXPECT_EQ(ReadOs("sticky.ovt"), "saved");
  SetFileFaultHook(nullptr);

  if (!test::CanActAsOtherAccount()) return;
  // The real case: the user is "nobody", the writable file in the shared folder is root's.
  const std::string shared = SharedFolder();
  const std::string theirs = shared + "/theirs.ovt";
  std::ofstream(theirs) << "old";
  ::chmod(theirs.c_str(), 0666);
  const std::optional<int> code = test::RunAsOtherAccount([&] {
    SaveFileSafely(theirs, "saved by nobody");
    return 0;
  });
  EXPECT_EQ(code, 0);
  std::ifstream in(theirs);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "saved by nobody");
  struct stat st {};
  ::stat(theirs.c_str(), &st);
  EXPECT_EQ(st.st_uid, 0u) << "the file changed hands";
}

TEST_F(HostileFilesTest, ReadOnlyFilesAreKnownBeforeASave) {
  WriteOs("ro.ovt", "x");
  WriteOs("rw.ovt", "x");
  ::chmod(OsPath("ro.ovt").c_str(), 0444);
  EXPECT_TRUE(IsReadOnlyFile(OsPath("ro.ovt")));
  EXPECT_FALSE(IsReadOnlyFile(OsPath("rw.ovt")));
  EXPECT_FALSE(IsReadOnlyFile(OsPath("missing.ovt")));
  EXPECT_FALSE(IsReadOnlyFile(folder_));
  EXPECT_TRUE(FolderOwnedByUser(folder_));
  EXPECT_FALSE(FolderOwnedByUser(OsPath("rw.ovt")));
  if (test::CanActAsOtherAccount()) {
    ::chown(folder_.c_str(), test::kOtherUid, test::kOtherGid);
    EXPECT_FALSE(FolderOwnedByUser(folder_));
  }
}

// A FIFO would make a read wait for a writer for good, a device would never end.
TEST_F(HostileFilesTest, NonRegularFilesAreRefusedBeforeReading) {
  ASSERT_EQ(::mkfifo(OsPath("fifo.ovt").c_str(), 0600), 0);
  auto read = std::async(std::launch::async,
                         [&] { return ErrorOf([&] { ReadFileBytes(OsPath("fifo.ovt")); }); });
  if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    const int writer = ::open(OsPath("fifo.ovt").c_str(), O_WRONLY);  // lets the read end
    ::close(writer);
    FAIL() << "reading a FIFO waited for a writer";
  }
  EXPECT_NE(read.get().find("普通のファイルではありません"), std::string::npos);
  EXPECT_NE(ErrorOf([] { ReadFileBytes("/dev/zero"); }).find("普通のファイルではありません"),
            std::string::npos);
  EXPECT_THROW(FileReader("/dev/null"), Error);

  WriteOs("big.txt", std::string(1000, 'b'));
  EXPECT_EQ(ReadFileBytes(OsPath("big.txt"), 1000).size(), 1000u);
  EXPECT_NE(ErrorOf([&] { ReadFileBytes(OsPath("big.txt"), 999); }).find("big.txt"),
            std::string::npos);

  EXPECT_NE(ErrorOf([&] { SaveFileSafely(OsPath("fifo.ovt"), "x"); }).find("普通のファイルでは"),
            std::string::npos);
}

TEST(OsNames, NamesShiftJisCannotHoldAreShownForWhatTheyAre) {
  EXPECT_EQ(OsNameForMessage("\xC3\xA9.ovt"), "<U+00E9>.ovt");
  EXPECT_EQ(OsNameForMessage("\xE8\xA8\x88\xF0\x9F\x98\x80"), Sj("計") + "<U+1F600>");
  EXPECT_EQ(OsNameForMessage("a\xFF\xC3"), "a<xFF><xC3>");
  EXPECT_EQ(OsNameForMessage("x\n[TEditor]\x7F.ovt"), "x<x0A>[TEditor]<x7F>.ovt");
  EXPECT_EQ(NameNotShiftJisMessage("\xC3\xA9.ovt"),
            Sj("ファイル名「<U+00E9>.ovt」には Shift-JIS で表せない文字が含まれています。"));
}

}  // namespace
}  // namespace orv
