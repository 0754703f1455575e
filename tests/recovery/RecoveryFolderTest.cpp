/*
 * Tests RecoveryFolder: private modes for the folders and journals it makes, and refusal of linked
 * or open folders. It also covers the default path from the environment, journal names that stay
 * unique across documents and forked processes, and orphan detection by whether the writing
 * process still runs. The rest checks the week-long keeping of discarded journals, purging of
 * leftovers, and spotting a changed document. WriteJournal drives a JournalPump step by step in
 * the calling thread through one edit and a close. ModeOf reads permission bits, and the fixture
 * opens the folder under a temporary folder.
 */
#include "recovery/RecoveryFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "recovery/JournalPump.h"
#include "recovery/RecoveryTexts.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace orv::test {
namespace {

using namespace std::chrono_literals;

// lstat reads a link's own mode rather than its target's. The mask keeps permission, setuid,
// setgid and sticky bits and drops the file type. A failed lstat leaves info zeroed, giving 0.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// Drops the last character, so callers pass a path ending in "/" to get it without the slash; the
// path must not be empty.
std::string NoSlash(std::string path) {
  path.pop_back();
  return path;
}

// Writes a whole journal for `documentPath` from this process and closes it as `end`.
std::string WriteJournal(RecoveryFolder& folder, const std::string& documentPath,
                         const std::string& text, JournalEnd end = JournalEnd::Keep) {
  // The journal starts from an empty copied base, so its single edit inserting text at 0 is the
  // whole document.
  JournalStart start;
  start.DocumentPath = documentPath;
  start.Base = std::make_shared<CopiedSnapshot>("");
  std::string name = folder.NewJournalName(documentPath);
  JournalPump pump(folder, name, std::move(start), {});
  // An edit item, then a close item carrying the requested end; Step is called until Finished,
  // with no worker thread involved.
  pump.Take({JournalItem::Edit, 0, 0, text, nullptr, JournalEnd::Keep, {}});
  pump.Take({JournalItem::Close, 0, 0, "", nullptr, end, {}});
  while (!pump.Finished()) pump.Step();
  EXPECT_EQ(pump.Problem(), "");
  return name;
}

class RecoveryFolderTest : public ::testing::Test {
 protected:
  std::shared_ptr<RecoveryFolder> Open() {
    std::string reason;
    auto folder = RecoveryFolder::Open(temp_ / "state/orvedit/recovery", &reason);
    EXPECT_TRUE(folder) << reason;
    return folder;
  }
  TempFolder temp_;
};

TEST_F(RecoveryFolderTest, MakesPrivateFoldersAndFilesWhateverTheUmask) {
  // With umask 0 the created modes come from the code alone; the old umask is restored before the
  // ASSERT so a failure cannot leave it at 0.
  mode_t old = ::umask(0);
  auto folder = Open();
  ::umask(old);
  ASSERT_TRUE(folder);
  for (const char* path : {"state", "state/orvedit", "state/orvedit/recovery"}) {
    // Every level that Open creates must be 0700.
    EXPECT_EQ(ModeOf(temp_ / path), 0700u) << path;
  }
  std::string name = WriteJournal(*folder, "", "text");
  EXPECT_EQ(ModeOf(temp_ / "state/orvedit/recovery/" + name), 0600u);
}

TEST_F(RecoveryFolderTest, RefusesFoldersThatAreLinksOrOpenToOthers) {
  temp_.MakeFolder("elsewhere");
  // Each case builds a bad layout under its own orvedit folder; Open must then fail with a reason
  // starting with the case's message.
  struct Case {
    const char* name;
    std::function<void(const std::string& orvedit)> make;
    std::string message;
  } cases[] = {
      {"orvedit open to others",
       [](const std::string& o) {
         // 0755 lets other users list and enter orvedit, which must be refused.
         std::filesystem::create_directories(o + "/recovery");
         ::chmod(o.c_str(), 0755);
       },
       recovery_texts::kFolderOpenToOthers},
      {"recovery a link to a folder of ours",
       [&](const std::string& o) {
         std::filesystem::create_directories(o);
         ::chmod(o.c_str(), 0700);
         // The link points at a real folder of ours with mode 0700, yet a link is still refused.
         std::filesystem::create_directory_symlink(NoSlash(temp_ / "elsewhere/"), o + "/recovery");
       },
       recovery_texts::kFolderUnusable},
      {"recovery a file",
       [](const std::string& o) {
         // A plain empty file stands where the recovery folder should be.
         std::filesystem::create_directories(o);
         ::chmod(o.c_str(), 0700);
         ::close(::creat((o + "/recovery").c_str(), 0600));
       },
       recovery_texts::kFolderUnusable},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // "case1/orvedit", "case2/orvedit" and so on keep the cases apart.
    const std::string orvedit = temp_ / ("case" + std::to_string(++n) + "/orvedit");
    c.make(orvedit);
    std::string reason;
    EXPECT_FALSE(RecoveryFolder::Open(orvedit + "/recovery", &reason));
    // rfind with position 0 is a prefix test: it returns 0 only when reason starts with the
    // message.
    EXPECT_EQ(reason.rfind(c.message, 0), 0u) << reason;
  }
}

TEST_F(RecoveryFolderTest, DefaultPathFollowsXdgStateHomeThenHome) {
  // HOME holds for both parts; the inner scope restores XDG_STATE_HOME before the second check.
  ScopedEnv home("HOME", "/home/user");
  {
    ScopedEnv state("XDG_STATE_HOME", "/var/state/");
    // The trailing slash of "/var/state/" is not doubled in the result.
    EXPECT_EQ(RecoveryFolder::DefaultPath(), "/var/state/orvedit/recovery");
  }
  ScopedEnv relative("XDG_STATE_HOME", "relative");  // to be ignored
  // A relative XDG_STATE_HOME falls back to HOME plus ".local/state".
  EXPECT_EQ(RecoveryFolder::DefaultPath(), "/home/user/.local/state/orvedit/recovery");
}

TEST_F(RecoveryFolderTest, NamesNeverRepeatAndTellDocumentsApart) {
  auto folder = Open();
  std::set<std::string> names;
  // "/a.ovt" and "" each appear twice, and every call must still give a new name.
  for (const char* path : {"/a.ovt", "/b.ovt", "/a.ovt", "", ""}) {
    std::string name = folder->NewJournalName(path);
    EXPECT_TRUE(names.insert(name).second) << name;
    // Names start with "untitled-" exactly when the document path is empty.
    EXPECT_EQ(name.rfind("untitled-", 0) == 0, *path == '\0') << name;
  }
  // The first 16 characters differ between documents, so the leading part depends on the path.
  EXPECT_NE(folder->NewJournalName("/a.ovt").substr(0, 16),
            folder->NewJournalName("/b.ovt").substr(0, 16));
}

// A forked process is another writer: its names must not be the ones its parent makes next
// (the parent's identity, cached before the fork, gave both the same name: O_EXCL then failed).
TEST_F(RecoveryFolderTest, AForkedProcessNamesItsJournalsAsItself) {
  auto folder = Open();
  // The parent makes a name before forking, so anything it keeps between calls is copied into the
  // child.
  folder->NewJournalName("");
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t child = fork();
  if (child == 0) {
    // The child sends its name through the pipe and leaves with _exit, skipping exit handlers
    // inherited from the parent.
    const std::string name = folder->NewJournalName("");
    (void)!::write(pipe[1], name.data(), name.size());
    _exit(0);
  }
  ::close(pipe[1]);
  char buffer[256];
  // One read of up to 256 bytes is taken as the child's whole name.
  const ssize_t size = ::read(pipe[0], buffer, sizeof buffer);
  ::close(pipe[0]);
  waitpid(child, nullptr, 0);
  ASSERT_GT(size, 0);
  const std::string childName(buffer, static_cast<std::size_t>(size));
  EXPECT_NE(childName, folder->NewJournalName(""));
  // The child's name carries its own process id between dashes.
  EXPECT_NE(childName.find("-" + std::to_string(child) + "-"), std::string::npos) << childName;
}

// Two programs edit two documents; one is killed. Only its journal is offered, and only for
// its document; the other's is never touched while it runs.
TEST_F(RecoveryFolderTest, TwoProgramsTwoDocumentsOnlyTheGoneWritersJournalIsOffered) {
  auto folder = Open();
  // On ready, each child reports that its journal is written; on hold, it blocks until the parent
  // closes the write end.
  int ready[2], hold[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(hold), 0);
  auto program = [&](const std::string& document, const std::string& text) {
    pid_t child = ::fork();
    if (child == 0) {
      ::close(hold[1]);
      WriteJournal(*folder, document, text);
      char byte = 1;
      (void)!::write(ready[1], &byte, 1);
      (void)!::read(hold[0], &byte, 1);  // runs until the test lets go
      ::_exit(0);
    }
    char byte;
    // Waiting for the byte means the journal exists before the next program starts.
    EXPECT_EQ(::read(ready[0], &byte, 1), 1);
    return child;
  };
  const pid_t first = program("/docs/first.ovt", "first's text");
  const pid_t second = program("/docs/second.ovt", "second's text");
  ASSERT_EQ(folder->List().size(), 2u);
  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);

  // Orphans are matched by document path as well as by a gone writer.
  std::vector<JournalListing> offered = folder->Orphans("/docs/first.ovt");
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].Writer, ProcessPresence::Gone);
  EXPECT_TRUE(folder->Orphans("/docs/second.ovt").empty()) << "its writer still runs";
  // An empty path matches neither document.
  EXPECT_TRUE(folder->Orphans("").empty());
  std::string problem;
  std::optional<JournalContents> contents = folder->Read(offered[0].Name, &problem);
  ASSERT_TRUE(contents) << problem;
  ASSERT_EQ(contents->Edits.size(), 1u);
  EXPECT_EQ(contents->Edits[0].Inserted, "first's text");

  ::close(hold[1]);
  ::waitpid(second, nullptr, 0);
  EXPECT_EQ(folder->Orphans("/docs/second.ovt").size(), 1u);
}

TEST_F(RecoveryFolderTest, ADiscardedJournalIsKeptForAWeek) {
  auto folder = Open();
  std::string name = WriteJournal(*folder, "/doc.ovt", "text", JournalEnd::Replaced);
  const std::string discarded = temp_ / ("state/orvedit/recovery/discarded/" + name);
  std::string reason;
  // Discarding moves the journal into the "discarded" subfolder, which is also made 0700.
  ASSERT_TRUE(folder->Discard(name, &reason)) << reason;
  EXPECT_TRUE(folder->List().empty());
  ASSERT_TRUE(std::filesystem::exists(discarded));
  EXPECT_EQ(ModeOf(NoSlash(temp_ / "state/orvedit/recovery/discarded/")), 0700u);

  const auto now = std::chrono::system_clock::now();
  // Six days later it is still kept; eight days later Purge removes it.
  folder->Purge(now + 6 * 24h);
  EXPECT_TRUE(std::filesystem::exists(discarded));
  folder->Purge(now + 8 * 24h);
  EXPECT_FALSE(std::filesystem::exists(discarded));
  // The journal is no longer in the folder, so a second Discard fails with kCannotDiscard.
  EXPECT_FALSE(folder->Discard(name, &reason));
  EXPECT_EQ(reason.rfind(recovery_texts::kCannotDiscard, 0), 0u) << reason;
}

TEST_F(RecoveryFolderTest, PurgeClearsWhatWritersThatAreGoneLeftHalfDone) {
  auto folder = Open();
  const std::string recovery = temp_ / "state/orvedit/recovery/";
  std::string running = WriteJournal(*folder, "/a.ovt", "a");
  // A ".new" copy looks like an unfinished rewrite; its writer is this running process, so Purge
  // must leave it.
  std::filesystem::copy_file(recovery + running, recovery + running + ".new");
  // A file with no running writer is moved to "discarded" rather than deleted.
  temp_.Write("state/orvedit/recovery/stillborn.orvj", "ORVJ");  // cut off as it was made
  folder->Purge(std::chrono::system_clock::now() + 2 * 24h);
  EXPECT_TRUE(std::filesystem::exists(recovery + running + ".new")) << "its writer still runs";
  EXPECT_TRUE(std::filesystem::exists(recovery + "discarded/stillborn.orvj"));
}

TEST_F(RecoveryFolderTest, AChangedDocumentIsNoticedEvenWithItsTimeAndSizePutBack) {
  const std::string path = temp_ / "doc.ovt";
  // began records the document's identity as it is at the moment of the call.
  auto began = [&] {
    JournalHeader header;
    header.DocumentPath = path;
    header.Document = IdentifyDocument(path);
    return header;
  };
  temp_.Write("doc.ovt", "abc");
  const JournalHeader header = began();
  EXPECT_EQ(CompareDocument(header), DocumentState::Unchanged);
  struct stat info {};
  ::stat(path.c_str(), &info);
  temp_.Write("doc.ovt", "abd");
  const timespec times[2] = {info.st_atim, info.st_mtim};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
  EXPECT_EQ(StampOf(path), header.Document.Stamp);
  EXPECT_EQ(CompareDocument(header), DocumentState::Changed);
  std::filesystem::remove(path);
  // A document removed since the header was taken counts as changed.
  EXPECT_EQ(CompareDocument(header), DocumentState::Changed);
  EXPECT_EQ(CompareDocument(began()), DocumentState::Unchanged);  // missing then and now
  // A header with no document path is untitled.
  EXPECT_EQ(CompareDocument(JournalHeader{}), DocumentState::Untitled);
}

}  // namespace
}  // namespace orv::test
