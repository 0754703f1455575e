// Where runtimes are looked for, and what counts as one: a file that can really be started.

#include "platform/RuntimeSearch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/Process.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

// The search order is the program's own folder, then the two fixed folders, then each search-path
// element in order. With no search path (nullopt), only the first three remain.
TEST(RuntimeSearch, OwnFolderThenSystemFoldersThenTheSearchPath) {
  EXPECT_EQ(RuntimeFolders("/opt/orvedit/", "/home/u/bin:/usr/bin"),
            (std::vector<std::string>{"/opt/orvedit/", "/usr/local/lib/orvanta/",
                                      "/usr/lib/orvanta/", "/home/u/bin", "/usr/bin"}));
  EXPECT_EQ(RuntimeFolders("/app/", std::nullopt).size(), 3u);
  // An empty element ends the search path (it would otherwise mean the current folder).
  EXPECT_EQ(SearchPathFolders("/x::/rt"), std::vector<std::string>{"/x"});
  // Relative elements are kept exactly as written.
  EXPECT_EQ(SearchPathFolders("/a:rel:/b"), (std::vector<std::string>{"/a", "rel", "/b"}));
  // A leading empty element leaves no folders at all.
  EXPECT_TRUE(SearchPathFolders(":/rt").empty());
  // PathIn adds a slash only when the folder lacks one; an empty folder gives the bare name.
  EXPECT_EQ(PathIn("/a", "x"), "/a/x");
  EXPECT_EQ(PathIn("/a/", "x"), "/a/x");
  EXPECT_EQ(PathIn("", "x"), "x");
}

// The four folders hold nothing, a folder with the program's name, a file without the execute bit,
// and a real executable. FindProgram skips the first three and returns the fourth; without the
// fourth it returns nullopt.
TEST(RuntimeSearch, OnlyAnExecutableRegularFileIsFound) {
  test::TempFolder folder, file, plain, found;
  folder.MakeFolder("orvanta.exe");
  plain.Write("orvanta.exe", "#!/bin/sh\n");  // no execute bit
  found.Write("orvanta.exe", "#!/bin/sh\n");
  ::chmod((found / "orvanta.exe").c_str(), 0755);
  EXPECT_EQ(FindProgram("orvanta.exe", {file.Path(), folder.Path(), plain.Path(), found.Path()}),
            found / "orvanta.exe");
  EXPECT_EQ(FindProgram("orvanta.exe", {folder.Path(), plain.Path()}), std::nullopt);
}

TEST(RuntimeSearch, TheEditorsLookUpInShiftJis) {
  test::TempFolder app, onPath;
  onPath.Write("vlumi.exe", "#!/bin/sh\n");
  ::chmod((onPath / "vlumi.exe").c_str(), 0755);
  // The nonexistent folder comes first on PATH, yet it still appears in the folders searched.
  test::ScopedEnv path("PATH", "/nonexistent-orvedit:" + onPath.Path() + ":/bin");
  // The result lists every folder searched as well as the first match; a name found nowhere leaves
  // path empty.
  const TRuntimeLookup found = LookUpRuntime(app.Path(), "vlumi.exe");
  EXPECT_EQ(found.folders,
            (std::vector<std::string>{app.Path(), "/usr/local/lib/orvanta/", "/usr/lib/orvanta/",
                                      "/nonexistent-orvedit", onPath.Path(), "/bin"}));
  EXPECT_EQ(found.path, onPath / "vlumi.exe");
  EXPECT_EQ(LookUpRuntime(app.Path(), "clumi.exe").path, std::nullopt);
}

// SpawnProcess gives nullopt for an executable of no known format, a folder, a missing file, or an
// empty argument list. On success it gives a pid whose exit code WaitForProcess returns.
TEST(SpawnProcess, AFileTheSystemCannotStartIsNotStarted) {
  test::TempFolder dir;
  dir.Write("garbage", "not a program\n");  // executable, but neither ELF nor "#!"
  ::chmod((dir / "garbage").c_str(), 0755);
  dir.MakeFolder("folder");
  EXPECT_EQ(SpawnProcess({dir / "garbage"}), std::nullopt);
  EXPECT_EQ(SpawnProcess({dir / "folder"}), std::nullopt);
  EXPECT_EQ(SpawnProcess({dir / "missing"}), std::nullopt);
  EXPECT_EQ(SpawnProcess({}), std::nullopt);

  const std::optional<int> pid = SpawnProcess({"/bin/sh", "-c", "exit 7"});
  ASSERT_TRUE(pid);
  EXPECT_EQ(WaitForProcess(*pid), 7);
  // With the second argument true, the bare name "sh" is found through the search path.
  const std::optional<int> onPath = SpawnProcess({"sh", "-c", "exit 3"}, true);
  ASSERT_TRUE(onPath);
  EXPECT_EQ(WaitForProcess(*onPath), 3);
}

}  // namespace
}  // namespace orv
