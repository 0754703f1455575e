/*
 * Checks how ProgramEnvironment turns the arguments after the program name into full Shift-JIS
 * paths. It also checks that the whole list is refused, with a message, when one name cannot be
 * held in Shift-JIS.
 */
#include "shell/ProgramEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/cp932.h"

namespace orv {
namespace {

TEST(ProgramEnvironment, ArgumentsBecomeFullShiftJisPaths) {
  const char* argv[] = {"orvedit", "doc.ovt", "/abs/x.ovt", "\xE8\xA8\x88.ovt"};  // 計.ovt
  // argv[0] is dropped, so four entries give three paths; relative names get the current folder in
  // front, absolute ones stay as they are.
  const TOrveditEnvironment env = ProgramEnvironment(4, argv);
  const std::string cwd = std::filesystem::current_path().string() + "/";
  ASSERT_EQ(env.args.size(), 3u);
  EXPECT_EQ(env.args[0], cwd + "doc.ovt");
  EXPECT_EQ(env.args[1], "/abs/x.ovt");
  EXPECT_EQ(env.args[2], cwd + "\x8C\x76.ovt");
  EXPECT_TRUE(env.appPath.ends_with("/"));
  EXPECT_FALSE(env.dataPath.empty());
}

// "orvedit é.ovt" opened and saved "ﾃｩ.ovt" (the UTF-8 bytes read as Shift-JIS).
TEST(ProgramEnvironment, ANameShiftJisCannotHoldIsRefusedNamingIt) {
  const char* argv[] = {"orvedit", "/docs/\xC3\xA9.ovt", "/docs/other.ovt"};
  const TOrveditEnvironment env = ProgramEnvironment(3, argv);
  // One unrepresentable name empties the whole list, so the valid other.ovt is not opened either.
  EXPECT_TRUE(env.args.empty());
  EXPECT_EQ(env.refusedArg, Sjis("ファイル名「/docs/<U+00E9>.ovt」には Shift-JIS で表せない文字が"
                                 "含まれています。"));
}

}  // namespace
}  // namespace orv
