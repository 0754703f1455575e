/*
 * Tests for path helpers working on Shift-JIS path strings with "/" as the delimiter; they are
 * built only where _WIN32 is not defined.
 */
#include "foundation/paths.h"

#include <gtest/gtest.h>

#include <string>

#include "sjis_literal.h"

namespace orv {
namespace {

using sjis_test::Sj;

#ifndef _WIN32

TEST(Paths, AbsoluteAndTrailingDelimiter) {
  EXPECT_TRUE(IsAbsolutePath("/usr"));
  EXPECT_FALSE(IsAbsolutePath("tools/install.ovt"));
  EXPECT_FALSE(IsAbsolutePath(""));
  // A drive-letter path does not count as absolute here.
  EXPECT_FALSE(IsAbsolutePath("C:\\tools"));

  struct Case {
    const char* path;
    const char* included;
    const char* excluded;
  } cases[] = {
      {"tools", "tools/", "tools"},
      {"tools/", "tools/", "tools"},
      {"a//", "a//", "a/"},
      {"/", "/", "/"},  // the root stays the root
      {"", "", ""},     // the current folder does not become the root
  };
  // Adding never doubles an existing delimiter, and removing takes off only one, so "a//" loses a
  // single slash.
  for (const Case& c : cases) {
    EXPECT_EQ(IncludeTrailingPathDelimiter(c.path), c.included) << c.path;
    EXPECT_EQ(ExcludeTrailingPathDelimiter(c.path), c.excluded) << c.path;
  }
}

TEST(Paths, PartsOfAPath) {
  struct Case {
    std::string path, folder, name, extension, changed;  // changed: extension ".bak"
  } cases[] = {
      {"/a/b.ovt", "/a/", "b.ovt", ".ovt", "/a/b.bak"},
      {"b.ovt", "", "b.ovt", ".ovt", "b.bak"},
      {"/a.d/b", "/a.d/", "b", "", "/a.d/b.bak"},
      {"/a/", "/a/", "", "", "/a/.bak"},
      {"x.tar.gz", "", "x.tar.gz", ".gz", "x.tar.bak"},
      {".profile", "", ".profile", ".profile", ".bak"},
      {Sj("/おるばんた/書きかけ.txt"), Sj("/おるばんた/"), Sj("書きかけ.txt"), ".txt",
       Sj("/おるばんた/書きかけ.bak")},
  };
  // Each case checks the folder with its trailing delimiter, the name, the extension from the last
  // dot of the name, and the path with ".bak" in place of that extension. A dot in the folder, as
  // in /a.d/b, is no extension. The whole of .profile counts as its extension, so changing it
  // gives ".bak".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ExtractFilePath(c.path), c.folder);
    EXPECT_EQ(ExtractFileName(c.path), c.name);
    EXPECT_EQ(ExtractFileExt(c.path), c.extension);
    EXPECT_EQ(ChangeFileExt(c.path, ".bak"), c.changed);
  }
  // An empty extension removes the old one.
  EXPECT_EQ(ChangeFileExt("/a/b.ovt", ""), "/a/b");
}

#endif

}  // namespace
}  // namespace orv
