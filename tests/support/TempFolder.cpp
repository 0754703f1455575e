/*
 * Manages a scratch folder for one test. The constructor creates a unique folder with mkdtemp
 * under the system temporary folder, and the helpers resolve relative paths against it. The
 * destructor restores owner rights on every folder before removing the tree, and it ignores errors
 * so teardown never throws.
 */
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace orv::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "orvtest-XXXXXX").string();
  // mkdtemp replaces the trailing six X characters in place, so it needs the string's writable
  // buffer.
  if (!mkdtemp(pattern.data())) {
    ADD_FAILURE() << "cannot create a temporary folder";
  }
  // The trailing "/" lets operator/ build paths by plain concatenation.
  path_ = pattern + "/";
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // A test may have left a folder without write permission; open it again to remove it.
  for (auto it = fs::recursive_directory_iterator(path_, ignored);
       !ignored && it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // Links are skipped so that only folders inside the tree get their rights changed.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      // Without owner read, write and search rights on a folder, remove_all cannot list or delete
      // what it holds.
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void TempFolder::Write(std::string_view relative, std::string_view bytes) const {
  const fs::path target = fs::path(path_) / fs::path(std::string(relative));
  fs::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream state is checked after the write, so a failed open and a failed write both fail the
  // test.
  if (!out) ADD_FAILURE() << "cannot write " << target;
}

std::string TempFolder::Read(std::string_view relative) const {
  std::ifstream in(fs::path(path_) / fs::path(std::string(relative)), std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << relative;
    return {};
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempFolder::Exists(std::string_view relative) const {
  return fs::exists(fs::path(path_) / fs::path(std::string(relative)));
}

void TempFolder::MakeFolder(std::string_view relative) const {
  fs::create_directories(fs::path(path_) / fs::path(std::string(relative)));
}

}  // namespace orv::test
