/*
 * Tests for TGlob, which lists the subfolders and files of one folder that match a mask, and for
 * FindFiles, which searches a whole folder tree for a mask. GlobTree builds a fixed tree with
 * hidden entries, a UTF-8 name that has a Shift-JIS form, a name that has none, and links to a
 * folder and to a file. Names come back in Shift-JIS, sorted by their bytes.
 */
#include "foundation/glob.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orv {
namespace {

namespace fs = std::filesystem;

const std::string kHyou = "\x95\x5C";  // 表, whose second byte is a backslash

// root/
//   a.htm  b.txt  .config  表.htm (UTF-8 on disk)  é.htm (no Shift-JIS form)  filelink -> a.htm
//   .cache/hidden.htm   dir.htm/x.htm   sub/b.htm   sub/deeper/c.htm   link -> sub
class GlobTree : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes into the string's buffer, so templ holds the real folder name afterwards.
    std::string templ = (fs::temp_directory_path() / "orv_glob_XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    root_ = templ;
    for (const char* folder : {".cache", "dir.htm", "sub/deeper"})
      fs::create_directories(root_ / folder);
    for (const char* file :
         {"a.htm", "b.txt", ".config", "\xE8\xA1\xA8.htm", "\xC3\xA9.htm", ".cache/hidden.htm",
          "dir.htm/x.htm", "sub/b.htm", "sub/deeper/c.htm"}) {
      std::ofstream(root_ / file) << "x";
    }
    // Absolute targets, so the links resolve no matter which folder they are read from.
    fs::create_directory_symlink(root_ / "sub", root_ / "link");
    fs::create_symlink(root_ / "a.htm", root_ / "filelink");
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string Root() const { return root_.string() + "/"; }

  fs::path root_;
};

TEST_F(GlobTree, TrailingDelimiterListsTheWholeFolderSorted) {
  const TGlob glob(Root());
  EXPECT_EQ(glob.Path, Root());
  EXPECT_EQ(glob.Dir(), Root());
  // .cache is left out as hidden and link as a link to a folder. .config and the file link are
  // still listed, and é.htm is missing because it has no Shift-JIS form.
  EXPECT_EQ(glob.Dirs, (std::vector<std::string>{"dir.htm", "sub"}));
  // kHyou + ".htm" sorts last because its first byte is above every ASCII byte.
  EXPECT_EQ(glob.Files,
            (std::vector<std::string>{".config", "a.htm", "b.txt", "filelink", kHyou + ".htm"}));

  // A lone "*" lists the same entries as the bare folder.
  const TGlob star(Root() + "*");
  EXPECT_EQ(star.Dirs, glob.Dirs);
  EXPECT_EQ(star.Files, glob.Files);
}

TEST_F(GlobTree, MaskMatchesNamesCaseSensitively) {
  const TGlob htm(Root() + "*.htm");
  EXPECT_EQ(htm.Dirs, std::vector<std::string>{"dir.htm"});
  EXPECT_EQ(htm.Files, (std::vector<std::string>{"a.htm", kHyou + ".htm"}));

  const TGlob one(Root() + "?.htm");  // "?" is one character, also a Japanese one
  EXPECT_EQ(one.Files, (std::vector<std::string>{"a.htm", kHyou + ".htm"}));

  EXPECT_TRUE(TGlob(Root() + "*.HTM").Files.empty());
  // A literal name whose second byte is a backslash still matches itself, so that byte is not
  // taken as an escape.
  EXPECT_EQ(TGlob(Root() + kHyou + ".htm").Files, std::vector<std::string>{kHyou + ".htm"});
}

TEST_F(GlobTree, NothingToListIsNoError) {
  // A missing folder, a mask with no match, a lone lead byte, and a folder name with a broken
  // character all give empty lists.
  for (const std::string& pattern :
       {Root() + "missing/*", Root() + "*.none", std::string("\x81"), Root() + "\x81\x20/*"}) {
    SCOPED_TRACE(pattern);
    const TGlob glob(pattern);
    EXPECT_TRUE(glob.Dirs.empty());
    EXPECT_TRUE(glob.Files.empty());
  }
}

TEST_F(GlobTree, FindFilesGoesDepthFirstAndNeverThroughLinks) {
  const std::optional<std::vector<std::string>> found = FindFiles(Root() + "*.htm");
  ASSERT_TRUE(found.has_value());
  // A folder's files come before those of its subfolders, and subfolders are searched in sorted
  // order. link and .cache are never entered, so sub/b.htm appears once and hidden.htm not at all.
  EXPECT_EQ(*found, (std::vector<std::string>{Root() + "a.htm", Root() + kHyou + ".htm",
                                              Root() + "dir.htm/x.htm", Root() + "sub/b.htm",
                                              Root() + "sub/deeper/c.htm"}));

  const std::optional<std::vector<std::string>> none = FindFiles(Root() + "missing/*.htm");
  // A missing start folder gives an empty result, not nullopt.
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
}

}  // namespace
}  // namespace orv
