/*
 * Tests the process helpers: SplitCommandLine breaks one command-line string into arguments under
 * Windows quoting rules, RunAndWait and RunCommand start programs from such a line, and
 * QuoteArgument and QuoteProgram write strings that split back unchanged. The ProcessTest fixture
 * links /bin/sh into a folder whose name has a blank, so every run must quote the program path
 * correctly. PrintArgs makes that shell write each argument it received on its own line to
 * out.txt, and the tests read the file back to see exactly what reached the child. The
 * QuoteArgument tests feed quoted output through SplitCommandLine, so quoting and splitting must
 * agree.
 */
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "support/TempFolder.h"

namespace orv {
namespace {

using Args = std::vector<std::string>;

// The first word follows program rules, where quotes only toggle and backslashes stay literal;
// later words use the backslash rules. For example, `p "a\\" b` has two backslashes before a
// quote, which become one, and the quote closes the argument, giving `a\`. In the last case, 0x5C
// as the second byte of a two-byte character is never read as an escape.
TEST(SplitCommandLine, FollowsTheWindowsQuotingRules) {
  struct Case {
    const char* name;
    const char* line;
    Args expected;
  } cases[] = {
      {"empty", "", {}},
      {"blanks only", " \t ", {}},
      {"plain words", "prog a  b\tc", {"prog", "a", "b", "c"}},
      {"quoted program with blank",
       R"("C:\Program Files\o.exe" x)",
       {R"(C:\Program Files\o.exe)", "x"}},
      {"program takes no escapes", R"(C:\dir\"a b"\p.exe y)", {R"(C:\dir\a b\p.exe)", "y"}},
      {"quoted argument", R"(p "a b" c)", {"p", "a b", "c"}},
      {"empty quoted argument", R"(p "" c)", {"p", "", "c"}},
      {"backslashes not before a quote", R"(p a\\b\c)", {"p", R"(a\\b\c)"}},
      {"escaped quote", R"(p a\"b)", {"p", R"(a"b)"}},
      {"even backslashes before quote", R"(p "a\\" b)", {"p", R"(a\)", "b"}},
      {"odd backslashes before quote", R"(p "a\\\"b")", {"p", R"(a\"b)"}},
      {"doubled quote inside quotes", R"(p "a""b" c)", {"p", R"(a"b)", "c"}},
      {"quote joins words", R"(p a"b c"d)", {"p", "ab cd"}},
      {"unclosed quote runs to the end", R"(p "a b)", {"p", "a b"}},
      {"trailing backslash folder", R"(p "C:\dir\\")", {"p", R"(C:\dir\)"}},
      {"shell characters are plain text", "p $(rm) ;| &&", {"p", "$(rm)", ";|", "&&"}},
      {"shift-jis second byte 0x5C",
       "p \x95\x5C \"\x83\x5C\" \x95\x5C\"a b\"",
       {"p", "\x95\x5C", "\x83\x5C",
        "\x95\x5C"
        "a b"}},
  };
  for (const Case& c : cases) {
    // Without the case name, every failure would point at the same EXPECT line.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SplitCommandLine(c.line), c.expected);
  }
}

class ProcessTest : public ::testing::Test {
 protected:
  // A shell under a folder name with a blank, so quoting of the program is exercised; the
  // shell only prints its arguments, one a line, to out.txt.
  void SetUp() override {
    dir_.MakeFolder("with blank");
    std::filesystem::create_symlink("/bin/sh", dir_ / "with blank/sh");
  }
  // The quotes keep the blank in "with blank" from splitting the program path.
  std::string Shell() const { return "\"" + (dir_ / "with blank/sh") + "\""; }
  std::string PrintArgs() const {
    // After splitting, the escaped quotes arrive as plain quotes, so the script runs printf over
    // "$@". The trailing "sh" fills $0, so the arguments appended after it become $1 and onward.
    return Shell() + " -c \"printf '%s\\n' \\\"$@\\\" > '" + (dir_ / "out.txt") + "'\" sh";
  }
  test::TempFolder dir_;
};

TEST_F(ProcessTest, RunAndWaitPassesArgumentsUntouchedAndWaits) {
  int waits = 0;
  // An empty program means the program comes from the command line. $HOME, the single quotes and *
  // reach the child as literal text, so no shell expanded or stripped them on the way.
  EXPECT_TRUE(RunAndWait("", PrintArgs() + " \"a b\" $HOME ';' *", [&] { ++waits; }));
  EXPECT_EQ(dir_.Read("out.txt"), "a b\n$HOME\n';'\n*\n");
}

TEST_F(ProcessTest, RunAndWaitCallsBackWhileTheProcessRuns) {
  int waits = 0;
  // The test expects at least two callbacks during a 0.35 s run; it does not check a fixed number.
  EXPECT_TRUE(RunAndWait(dir_ / "with blank/sh", Shell() + " -c \"sleep 0.35\"", [&] { ++waits; }));
  EXPECT_GE(waits, 2);
}

TEST_F(ProcessTest, ProgramAloneWhenTheCommandLineIsEmpty) {
  // An empty callback is accepted, and the program runs with no further arguments.
  EXPECT_TRUE(RunAndWait("/bin/true", "", {}));
}

TEST_F(ProcessTest, StartFailuresReturnFalse) {
  // The failures covered are a missing file, neither a program nor a command line, a missing
  // program through RunCommand, and a byte that is not valid Shift-JIS.
  EXPECT_FALSE(RunAndWait(dir_ / "missing.exe", "", {}));
  EXPECT_FALSE(RunAndWait("", "", {}));
  EXPECT_FALSE(RunCommand("\"" + (dir_ / "missing.exe") + "\" x"));
  EXPECT_FALSE(RunCommand("/bin/true \x81"));  // not Shift-JIS: never reaches the system
}

TEST_F(ProcessTest, RunCommandStartsWithoutWaiting) {
  ASSERT_TRUE(RunCommand(PrintArgs() + " started"));
  // RunCommand returns at once, so the test polls up to 50 × 20 ms = 1 s for out.txt. It then
  // waits 50 ms more so printf can finish writing.
  for (int i = 0; i < 50 && !dir_.Exists("out.txt"); ++i) {
    ::usleep(20000);
  }
  ::usleep(50000);
  // Collects the child started by RunCommand, which nothing waited for.
  ReapFinishedProcesses();
  EXPECT_EQ(dir_.Read("out.txt"), "started\n");
}

// Each path sits between a quoted program and a trailing option, and splitting must give back
// exactly three parts. That way no blank, quote, backslash or 0x5C second byte may spill into a
// neighbour, and the empty path must still come back as its own empty argument.
TEST(QuoteArgument, SplitsBackToThePathAlone) {
  const char* paths[] = {
      "/plain/orvedit.bak",
      "/with blanks/and\ttab/orvedit.bak",
      "/a\" -security low \"b/orvedit.bak",  // a folder name that would add options
      "/ends in backslash\\",
      "/back\\\\slashes\\\"quote",
      "/\x83\x5C/second byte is a backslash",  // "ソ"
      "/\x83\x5C\"/after a character ending in 0x5C",
      "",
  };
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    const std::optional<std::string> quoted = QuoteArgument(path);
    ASSERT_TRUE(quoted);
    EXPECT_EQ(SplitCommandLine("\"/app/orvanta.exe\" " + *quoted + " -debug::1"),
              (std::vector<std::string>{"/app/orvanta.exe", path, "-debug::1"}));
  }
}

// Both refusals are an empty optional, never a string that would split differently.
TEST(QuoteArgument, RefusesWhatCannotBeWritten) {
  // A lone lead byte at the end would take the closing quotation mark as its second byte.
  EXPECT_FALSE(QuoteArgument("/doc/\x83"));
  // The program takes no escapes: a quotation mark in its path cannot be written.
  EXPECT_FALSE(QuoteProgram("/opt/a\"b/orvanta.exe"));
}

}  // namespace
}  // namespace orv
