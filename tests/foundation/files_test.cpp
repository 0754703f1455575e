/*
 * Tests for the file routines, which take Shift-JIS paths, convert them to UTF-8 for the operating
 * system and report failures as Error messages in Shift-JIS. Each test works in a fresh folder
 * under /tmp made by FilesTest. The fault hook set with SetFileFaultHook lets a test make one step
 * of a save fail with a chosen errno: creating the temporary file, writing, syncing or renaming.
 * TearDown clears the hook again. The save tests count the folder's entries to show that no
 * temporary file is left behind.
 */
#include "foundation/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/error.h"
#include "sjis_literal.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using sjis_test::Sj;

// A fresh folder; paths handed out are Shift-JIS, as the rest of the system uses them.
class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing XXXXXX in place, so the buffer must be writable, and pattern
    // holds the new folder's name afterwards.
    char pattern[] = "/tmp/orv-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // The hook is global state, so clearing it here keeps one test's faults out of the next test.
    SetFileFaultHook(nullptr);
    // The read-only folder test leaves the folder at mode 0555; giving the owner all rights back
    // lets remove_all delete its contents.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }

  // Converts both the folder and the name, giving the Shift-JIS form that the routines under test
  // expect.
  std::string Path(std::string_view utf8Name) const { return Sj(folder_ + "/") + Sj(utf8Name); }
  // The same path in UTF-8, as the operating system sees it, so results can be checked without the
  // routines under test.
  std::string OsPath(std::string_view utf8Name) const {
    return folder_ + "/" + std::string(utf8Name);
  }
  std::string ReadOs(std::string_view utf8Name) const {
    std::ifstream in(OsPath(utf8Name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteOs(std::string_view utf8Name, std::string_view bytes) const {
    std::ofstream(OsPath(utf8Name), std::ios::binary) << bytes;
  }
  int EntryCount() const {
    return static_cast<int>(std::distance(fs::directory_iterator(folder_), {}));
  }
  // Keeps only the permission bits, including setuid, setgid and sticky, and drops the file-type
  // bits.
  static mode_t Mode(const std::string& osPath) {
    struct stat st {};
    stat(osPath.c_str(), &st);
    return st.st_mode & 07777;
  }
  static ino_t Inode(const std::string& osPath) {
    struct stat st {};
    stat(osPath.c_str(), &st);
    return st.st_ino;
  }

  std::string folder_;
};

// The message says which file and why, in Shift-JIS.
void ExpectError(const std::function<void()>& action, const std::string& mentions) {
  // Passes when action throws an Error whose message contains mentions. Returning normally is a
  // failure, and on a mismatch the message is printed in UTF-8.
  try {
    action();
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find(mentions), std::string::npos) << sjis_test::Utf8(e.what());
  }
}

// Eight bytes including CR LF and an embedded NUL, so the length constructor is needed to keep the
// bytes after the NUL.
const std::string kContent = std::string("\x82\xA0\r\n\0end", 8);

TEST_F(FilesTest, ShiftJisPathsReachTheFileSystemAsUtf8) {
  WriteFileBytes(Path("書きかけ.txt"), kContent);
  EXPECT_EQ(ReadOs("書きかけ.txt"), kContent);
  EXPECT_EQ(ReadFileBytes(Path("書きかけ.txt")), kContent);
  EXPECT_TRUE(FileExists(Path("書きかけ.txt")));

  // A backslash in a Shift-JIS path stays a backslash on the way to and from the operating system.
  EXPECT_EQ(ToOsPath(Sj("表\\ソ")), "表\\ソ");
  EXPECT_EQ(FromOsPath("表\\ソ"), Sj("表\\ソ"));
  // A name with a character that has no Shift-JIS form, or a name that is not valid UTF-8, gives
  // nullopt.
  EXPECT_EQ(FromOsPath("😀.txt"), std::nullopt);
  EXPECT_EQ(FromOsPath("\xFF.txt"), std::nullopt);

  // None of these paths can be turned into UTF-8; the second ends in a cut-off lead byte and the
  // third holds a NUL. The message shows each bad character as "?".
  const std::string unconvertible[] = {"\x85\x40.txt", "a\x82", std::string("a\0b", 3)};
  const std::string shown[] = {"?.txt", "a?", "a?b"};
  for (int i = 0; i < 3; ++i) {
    const std::string& path = unconvertible[i];
    ExpectError([&] { ToOsPath(path); }, Sj("「") + shown[i] + Sj("」に使えない文字"));
    ExpectError([&] { WriteFileBytes(path, "x"); }, Sj("使えない文字"));
    EXPECT_FALSE(FileExists(path));
    // Existence checks and folder creation report false for such paths instead of throwing.
    EXPECT_FALSE(ForceDirectories(path));
  }
  // Only the one file written at the start exists, so none of the failed calls created anything.
  EXPECT_EQ(EntryCount(), 1);
}

TEST_F(FilesTest, ReadAndWriteFailuresSayWhy) {
  ExpectError([&] { ReadFileBytes(Path("ない.txt")); }, Sj("ない.txt」を読み込めません: "));
  // Path("") is the test folder itself with a trailing delimiter, so reading it fails because it
  // is a folder.
  ExpectError([&] { ReadFileBytes(Path("")); }, Sj("フォルダです"));
  // The parent folder "no" does not exist, so the message carries the operating system's reason
  // for the failed open.
  ExpectError([&] { WriteFileBytes(Path("no/such.txt"), "x"); },
              Sj("ファイルまたはフォルダが見つかりません"));
}

TEST_F(FilesTest, FoldersAndDeletion) {
  EXPECT_TRUE(ForceDirectories(Path("a/b/c")));
  // A folder that already exists counts as success, with or without a trailing delimiter.
  EXPECT_TRUE(ForceDirectories(Path("a/b/c/")));
  EXPECT_TRUE(DirectoryExists(Path("a/b/c")));
  EXPECT_FALSE(FileExists(Path("a/b/c")));
  EXPECT_FALSE(ForceDirectories(""));
  WriteOs("f", "x");
  // A path component that is a plain file makes creation return false rather than throw.
  EXPECT_FALSE(ForceDirectories(Path("f/g")));
  EXPECT_FALSE(DirectoryExists(Path("f")));
  EXPECT_TRUE(DeleteFileAt(Path("f")));
  // DeleteFileAt returns false both for a name that is already gone and for a folder.
  EXPECT_FALSE(DeleteFileAt(Path("f")));
  EXPECT_FALSE(DeleteFileAt(Path("a")));
}

TEST_F(FilesTest, SaveReplacesKeepingModeAndLeavesNoTemporaryFile) {
  // Saving under a name that does not exist yet simply creates the file.
  SaveFileSafely(Path("new.ovt"), "first");
  EXPECT_EQ(ReadOs("new.ovt"), "first");

  WriteOs("doc.ovt", "old");
  chmod(OsPath("doc.ovt").c_str(), 0751);
  SaveFileSafely(Path("doc.ovt"), kContent);
  EXPECT_EQ(ReadOs("doc.ovt"), kContent);
  // The replacement gets the mode of the file it replaces, here the 0751 set just before.
  EXPECT_EQ(Mode(OsPath("doc.ovt")), 0751u);
  // Only doc.ovt and new.ovt remain: the temporary file was renamed over the document.
  EXPECT_EQ(EntryCount(), 2);

  const std::string longName(250, 'x');  // leaves no room for a longer temporary name
  SaveFileSafely(Path(longName), "long");
  EXPECT_EQ(ReadOs(longName), "long");
  EXPECT_EQ(EntryCount(), 3);

  fs::create_directory(OsPath("dir"));
  // A folder cannot be replaced by a file, so the save throws.
  ExpectError([&] { SaveFileSafely(Path("dir"), "x"); }, Sj("フォルダです"));
}

TEST_F(FilesTest, SaveWritesThroughSymbolicLinks) {
  fs::create_directory(OsPath("sub"));
  WriteOs("target.txt", "old");
  // The relative target is resolved from the link's own folder, sub, so it points at target.txt in
  // the test folder. link2 then points at that link, which makes a chain of two links.
  fs::create_symlink("../target.txt", OsPath("sub/link"));
  fs::create_symlink(OsPath("sub/link"), OsPath("link2"));
  fs::create_symlink("missing.txt", OsPath("dangling"));

  // The save follows the whole chain and replaces target.txt, and both links are still links
  // afterwards.
  SaveFileSafely(Path("link2"), "new");
  EXPECT_TRUE(fs::is_symlink(OsPath("link2")));
  EXPECT_TRUE(fs::is_symlink(OsPath("sub/link")));
  EXPECT_EQ(ReadOs("target.txt"), "new");

  // A dangling link is followed as well, and its missing target is created.
  SaveFileSafely(Path("dangling"), "made");
  EXPECT_TRUE(fs::is_symlink(OsPath("dangling")));
  EXPECT_EQ(ReadOs("missing.txt"), "made");

  // A link to itself never resolves, so the save fails with a message naming the file.
  fs::create_symlink("loop", OsPath("loop"));
  ExpectError([&] { SaveFileSafely(Path("loop"), "x"); }, Sj("を保存できません"));
}

TEST_F(FilesTest, FailedSaveLeavesTheOldFileWhole) {
  const std::string old = "old content\r\n" + kContent;
  struct Case {
    const char* name;
    FileStep failing;
    int error;
    const char* reason;
  } cases[] = {
      {"disk full while writing", FileStep::Write, ENOSPC, "ディスクに空きがありません"},
      {"sync fails", FileStep::Sync, EIO, "装置のエラー"},
      {"rename fails", FileStep::Rename, EBUSY, "使用中です"},
      {"no temporary file (not for want of rights)", FileStep::CreateTemp, ENOSPC,
       "ディスクに空きがありません"},
  };
  // Each case writes the old file again, fails one step with its errno, and checks the reason
  // text, the unchanged content and that no temporary file remains. The CreateTemp case uses
  // ENOSPC, unlike the EACCES in the in-place test further down, so here the save fails instead of
  // rewriting the file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteOs("doc.ovt", old);
    // The hook gets each step with its OS path; returning 0 lets the step proceed and returning an
    // errno makes it fail.
    SetFileFaultHook(
        [&](FileStep step, std::string_view) { return step == c.failing ? c.error : 0; });
    ExpectError([&] { SaveFileSafely(Path("doc.ovt"), std::string(100000, 'n')); }, Sj(c.reason));
    EXPECT_EQ(ReadOs("doc.ovt"), old);
    EXPECT_EQ(EntryCount(), 1) << "temporary file left behind";
  }
}

TEST_F(FilesTest, SaveInPiecesWritesThemInOrderPartByPart) {
  // 9 << 20 is 9437184 bytes.
  const std::string large(9 << 20, 'b');  // three parts
  const std::string_view pieces[] = {"head", large, "", "tail"};
  // The progress total counts every piece: 9437184 for large plus 4 for "head" and 4 for "tail".
  const std::uint64_t total = large.size() + 8;
  int writes = 0;
  SetFileFaultHook([&](FileStep step, std::string_view) {
    // Counts each Write step the hook is asked about; the bool adds 0 or 1.
    writes += step == FileStep::Write;
    return 0;
  });
  std::vector<std::uint64_t> done;
  SaveFileSafely(Path("doc.ovt"), pieces, [&](std::uint64_t bytes, std::uint64_t of) {
    EXPECT_EQ(of, total);
    done.push_back(bytes);
  });
  const std::string whole = "head" + large + "tail";
  EXPECT_EQ(ReadOs("doc.ovt"), whole);
  // 5 = 1 for "head" + 3 for the parts of large + 0 for the empty piece + 1 for "tail".
  EXPECT_EQ(writes, 5) << "the hook is asked before every part";
  // Progress reports the bytes done so far, never goes back, and its last report is the whole
  // size.
  EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
  EXPECT_EQ(done.back(), total);

  // The disk fills up in the middle of the large piece: the old file stays whole.
  SetFileFaultHook([count = 0](FileStep step, std::string_view) mutable {
    // The third write fails: "new" is the first write, so the failure hits the second part of
    // large.
    return step == FileStep::Write && ++count == 3 ? ENOSPC : 0;
  });
  const std::string_view other[] = {"new", large};
  ExpectError([&] { SaveFileSafely(Path("doc.ovt"), other); }, Sj("ディスクに空きがありません"));
  // The document still holds what the first save wrote.
  EXPECT_EQ(ReadOs("doc.ovt"), whole);
  EXPECT_EQ(EntryCount(), 1) << "temporary file left behind";
}

// A save killed half-way leaves its temporary file; the next save of the document removes
// those of its writers that are gone, and nothing else.
TEST_F(FilesTest, SaveRemovesTheStaleTemporariesOfTheDocument) {
  std::string temporary;
  // The temporary file's name is taken from the path passed with the Write step.
  SetFileFaultHook([&](FileStep step, std::string_view osPath) {
    if (step == FileStep::Write) temporary = fs::path(osPath).filename().string();
    return 0;
  });
  SaveFileSafely(Path("doc.ovt"), "first");
  SetFileFaultHook(nullptr);
  // The writer's process id appears in the temporary name between two dashes; rfind finds the last
  // such place.
  const std::string self = "-" + std::to_string(getpid()) + "-";
  const std::size_t at = temporary.rfind(self);
  ASSERT_NE(at, std::string::npos) << temporary;
  // A child that exits at once and is then reaped gives a process id whose process is known to
  // have ended.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  // Same document and host as the real temporary name, but the ended process id, with 7 after the
  // last dash.
  const std::string ofGone = temporary.substr(0, at) + "-" + std::to_string(gone) + "-7";
  const std::string mark = ".orvtmp-";
  // host is the offset just after ".orvtmp-", where the host part of the name begins.
  const std::size_t host = temporary.find(mark) + mark.size();
  // Same document and ended process id, but a different host, whose processes cannot be checked
  // from here.
  const std::string otherHost =
      temporary.substr(0, host) + "elsewhere-" + std::to_string(gone) + "-7";
  // The current process's own prefix with 99 after it; that writer is still running.
  const std::string running = temporary.substr(0, at) + self + "99";
  std::string otherDocument = ofGone;
  // Overwriting the three bytes from offset 1 changes the document part of the name, so this file
  // belongs to another document.
  otherDocument.replace(1, 3, "ovt");  // ".ovt.ovt.orvtmp-..."
  for (const std::string& name : {ofGone, otherHost, running, otherDocument}) {
    WriteOs(name, "left by a save cut short");
  }
  // This save may remove only ofGone; the other three files must survive.
  SaveFileSafely(Path("doc.ovt"), "second");
  EXPECT_EQ(ReadOs("doc.ovt"), "second");
  EXPECT_FALSE(fs::exists(OsPath(ofGone))) << "its writer is gone";
  EXPECT_TRUE(fs::exists(OsPath(otherHost))) << "whether a writer elsewhere is gone is unknown";
  EXPECT_TRUE(fs::exists(OsPath(running))) << "its writer still runs";
  EXPECT_TRUE(fs::exists(OsPath(otherDocument))) << "another document's";
}

TEST_F(FilesTest, FolderWithoutRoomForANewFileIsRewrittenInPlace) {
  WriteOs("doc.ovt", "a longer old content");
  // The inode is kept to show later that the file was rewritten rather than replaced.
  ino_t inode = Inode(OsPath("doc.ovt"));
  // Refusing the temporary file with EACCES makes the save fall back to rewriting the document
  // itself.
  SetFileFaultHook(
      [](FileStep step, std::string_view) { return step == FileStep::CreateTemp ? EACCES : 0; });
  // The shorter new content must also cut off the rest of the longer old content.
  SaveFileSafely(Path("doc.ovt"), "short");
  EXPECT_EQ(ReadOs("doc.ovt"), "short");
  SaveFileSafely(Path("doc.ovt"), kContent + kContent);
  EXPECT_EQ(ReadOs("doc.ovt"), kContent + kContent);
  // The inode is the same after both saves, so the file was never replaced.
  EXPECT_EQ(Inode(OsPath("doc.ovt")), inode);

  // A write that fails half-way is undone from the old bytes kept in memory.
  const std::string old = ReadOs("doc.ovt");
  // A failed write or sync during the rewrite must still leave the old bytes in place.
  for (FileStep failing : {FileStep::Write, FileStep::Sync}) {
    SetFileFaultHook([failing](FileStep step, std::string_view) {
      return step == FileStep::CreateTemp ? EACCES : step == failing ? ENOSPC : 0;
    });
    ExpectError([&] { SaveFileSafely(Path("doc.ovt"), std::string(50000, 'n')); },
                Sj("を保存できません: "));
    EXPECT_EQ(ReadOs("doc.ovt"), old);
  }
  // With no old file there is nothing to rewrite.
  ExpectError([&] { SaveFileSafely(Path("new.ovt"), "x"); }, Sj("アクセスが許可されていません"));
}

TEST_F(FilesTest, ReadOnlyFolderIsRewrittenInPlace) {
  // The superuser is not bound by the folder's permission bits, so the fallback would never be
  // reached.
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may create files in any folder";
  WriteOs("doc.ovt", "old");
  // Real permissions this time instead of the fault hook; TearDown gives the rights back.
  chmod(folder_.c_str(), 0555);
  SaveFileSafely(Path("doc.ovt"), "new");
  EXPECT_EQ(ReadOs("doc.ovt"), "new");
}

}  // namespace
}  // namespace orv
