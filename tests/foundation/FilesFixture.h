/*
 * Gives each file test a folder of its own, made by mkdtemp and removed with everything in it by
 * TearDown. Tests name entries by UTF-8 names. Path gives the Shift-JIS form that the file
 * routines take. OsPath, ReadOs and WriteOs use the raw OS path to set up and check bytes without
 * going through those routines.
 */
#pragma once

// A fresh folder for the tests of the file routines, removed with everything in it; paths
// handed out are Shift-JIS, as the rest of the system uses them.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "foundation/files.h"
#include "sjis_literal.h"

namespace orv {

class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, so pattern holds the name it made. If it fails, the
    // ASSERT stops the test before folder_ is set.
    char pattern[] = "/tmp/orv-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // A test may install a fault hook. Clearing it here keeps the hook from reaching the next
    // test.
    SetFileFaultHook(nullptr);
    // Gives the owner full rights back first, so that remove_all can enter and empty a folder
    // whose mode a test changed.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove_all(folder_);
  }

  std::string Path(std::string_view utf8Name) const {
    // The folder and the name are converted separately and then joined, so the result is a
    // Shift-JIS path throughout.
    return sjis_test::Sj(folder_ + "/") + sjis_test::Sj(utf8Name);
  }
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
    // Counts the entries left in the folder, for example to see that no temporary file stayed
    // behind.
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder_), {}));
  }
  static mode_t Mode(const std::string& osPath) {
    struct stat st {};
    // The stat result is not checked. On a failed stat the zero-filled st makes Mode return 0 and
    // Inode return 0.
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

}  // namespace orv
