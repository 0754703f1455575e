/*
 * Tests EndpointFolder::Open, which makes or accepts the folder that holds endpoint sockets, and
 * DefaultPath, which picks where that folder lives. The fixture makes a fresh folder under /tmp
 * with mkdtemp and removes it all afterwards. Open creates a missing folder with mode 0700. It
 * refuses a folder with group or other permission bits, a symlink, a file, a folder owned by
 * another user, or one it cannot create, and each reason starts with an ipc_messages constant and
 * contains the path. The last test checks that endpoints still work in a folder whose path is too
 * long for a socket address.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "ipc_test_support.h"
#include "platform/CopyData.h"
#include "platform/EndpointFolder.h"
#include "platform/IpcMessages.h"
#include "platform/WindowEndpoint.h"

namespace orv {
namespace {

class EndpointFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orv-folder-XXXXXX";
    // mkdtemp replaces XXXXXX in place, so the pattern must be a writable array.
    root_ = ::mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::string root_;
};

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  // Keeps the setuid, setgid and sticky bits too. lstat reports a link's own mode, and a failed
  // lstat leaves the zeroed mode, giving 0.
  return info.st_mode & 07777;
}

TEST_F(EndpointFolderTest, CreatesAMissingFolderWithMode0700WhateverTheUmask) {
  // With umask 0, a plain mkdir asking for more would leave the folder open, so a 0700 result
  // shows Open sets the mode itself. The umask is restored right away.
  mode_t old = ::umask(0);
  std::string reason;
  auto folder = EndpointFolder::Open(root_ + "/orvedit", &reason);
  ::umask(old);
  ASSERT_TRUE(folder) << reason;
  EXPECT_EQ(ModeOf(root_ + "/orvedit"), 0700u);
  EXPECT_EQ(folder->Path(), root_ + "/orvedit");
}

TEST_F(EndpointFolderTest, RefusesFoldersOthersCouldReach) {
  std::string open = root_ + "/open";
  ::mkdir(open.c_str(), 0700);
  ::chmod(open.c_str(), 0777);
  std::string groupReadable = root_ + "/group";
  ::mkdir(groupReadable.c_str(), 0750);
  ::chmod(groupReadable.c_str(), 0750);
  std::string link = root_ + "/link";
  // The link points at the 0777 folder, but it is refused as not a folder, before its target is
  // looked at.
  std::filesystem::create_directory_symlink(open, link);
  std::string file = root_ + "/file";
  ::close(::creat(file.c_str(), 0600));
  struct Case {
    std::string path;
    std::string message;
  } cases[] = {
      {open, ipc_messages::kFolderOpenToOthers},
      {groupReadable, ipc_messages::kFolderOpenToOthers},
      {link, ipc_messages::kFolderNotFolder},  // never followed, even to a folder of ours
      {file, ipc_messages::kFolderNotFolder},
      {root_ + "/missing/orvedit", ipc_messages::kFolderCannotMake},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(EndpointFolder::Open(c.path, &reason)) << c.path;
    // rfind(message, 0) == 0 checks that the reason starts with the message.
    EXPECT_EQ(reason.rfind(c.message, 0), 0u) << c.path << ": " << reason;
    EXPECT_NE(reason.find(c.path), std::string::npos) << reason;
  }
  // A folder name in Japanese reaches the status bar as Shift-JIS.
  std::string japanese = root_ + "/\xE5\xAE\x9F\xE8\xA1\x8C";  // "実行" in UTF-8
  ::mkdir(japanese.c_str(), 0777);
  ::chmod(japanese.c_str(), 0777);
  std::string reason;
  EXPECT_FALSE(EndpointFolder::Open(japanese, &reason));
  EXPECT_NE(reason.find(root_ + "/\x8E\xC0\x8Ds"), std::string::npos) << reason;
  // The mode is reported, never repaired behind the user's back.
  EXPECT_EQ(ModeOf(open), 0777u);
}

TEST_F(EndpointFolderTest, AFolderOwnedBySomeoneElseIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
  std::string foreign = root_ + "/foreign";
  ::mkdir(foreign.c_str(), 0700);
  ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
  std::string reason;
  EXPECT_FALSE(EndpointFolder::Open(foreign, &reason));
  EXPECT_EQ(reason.rfind(ipc_messages::kFolderForeignOwner, 0), 0u) << reason;
}

TEST_F(EndpointFolderTest, DefaultPathFollowsXdgRuntimeDir) {
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  std::string restore = saved ? saved : "";
  ::setenv("XDG_RUNTIME_DIR", "/run/user/42/", 1);
  // A trailing slash on the variable does not double the separator.
  EXPECT_EQ(EndpointFolder::DefaultPath(), "/run/user/42/orvedit");
  ::setenv("XDG_RUNTIME_DIR", "relative/dir", 1);  // must be ignored
  EXPECT_EQ(EndpointFolder::DefaultPath(), "/tmp/orvedit-" + std::to_string(::geteuid()));
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(EndpointFolder::DefaultPath(), "/tmp/orvedit-" + std::to_string(::geteuid()));
  // The variable is restored only if it was set before; otherwise it stays unset.
  if (saved) ::setenv("XDG_RUNTIME_DIR", restore.c_str(), 1);
}

TEST_F(EndpointFolderTest, AFolderPathTooLongForASocketAddressStillWorks) {
  std::string deep = root_;
  // Each step adds 19 characters, so the path ends just past 150, longer than the socket address
  // path field on Linux.
  while (deep.size() < 150) {
    deep += "/deeper-folder-name";
    ::mkdir(deep.c_str(), 0700);
  }
  std::string reason;
  auto folder = EndpointFolder::Open(deep + "/orvedit", &reason);
  ASSERT_TRUE(folder) << reason;
  test::Inbox inbox;
  auto endpoint = WindowEndpoint::Create(
      *folder, "TfrmOrvedit", 77, [&](const CopyData& m) { inbox.Add(m); }, &reason);
  ASSERT_TRUE(endpoint) << reason;
  // The socket file still sits under its full long path, and a send to it is delivered.
  EXPECT_TRUE(std::filesystem::exists(deep + "/orvedit/77.TfrmOrvedit"));
  EXPECT_EQ(SendCopyData(*folder, 77, "row 1", 0, 1, std::chrono::seconds(5)),
            SendResult::Delivered);
  EXPECT_EQ(inbox.Count(), 1u);
}

}  // namespace
}  // namespace orv
