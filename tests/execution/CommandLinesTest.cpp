// The runtimes' command lines, byte for byte, and paths that must not add arguments of their
// own once the command line is split again.

#include "execution/CommandLines.h"

#include <gtest/gtest.h>

#include "platform/Process.h"

namespace orv {
namespace {

TEST(CommandLines, AreWrittenExactlyAsTheRuntimesExpectThem) {
  EXPECT_EQ(RunCommandLine("/app/orvanta.exe", "/doc/orvedit.bak", 4711, true),
            "\"/app/orvanta.exe\" \"/doc/orvedit.bak\" -debug::4711 -lineno");
  EXPECT_EQ(RunCommandLine("/app/glumi.exe", "/doc/orvedit.bak", 4711, false),
            "\"/app/glumi.exe\" \"/doc/orvedit.bak\" -debug::4711");
  EXPECT_EQ(LineStopCommandLine("/app/orvanta.exe", 12, "high", "/my doc/orvedit.bak"),
            "\"/app/orvanta.exe\" -linestop -debug::12 -security high \"/my doc/orvedit.bak\"");
  EXPECT_EQ(ToolCommandLine("/app/orvanta.exe", "/app/tools/about/about.ovt", 99),
            "\"/app/orvanta.exe\" \"/app/tools/about/about.ovt\" -debug::99");
}

TEST(CommandLines, RuntimeFollowsModeAndLumiraRunMode) {
  EXPECT_EQ(RuntimeFileName(TLanguageMode::Orvanta, 1), "orvanta.exe");
  EXPECT_EQ(RuntimeFileName(TLanguageMode::Lumira, 0), "vlumi.exe");
  EXPECT_EQ(RuntimeFileName(TLanguageMode::Lumira, 1), "glumi.exe");
  EXPECT_EQ(RuntimeFileName(TLanguageMode::Lumira, 2), "clumi.exe");
}

// Each path must come back from the splitter as one argument, whatever it holds.
TEST(CommandLines, ARuntimePathThatCannotBeQuotedStartsNothing) {
  EXPECT_FALSE(RunCommandLine("/opt/a\"b/orvanta.exe", "/doc/orvedit.bak", 1, false));
}

TEST(CommandLines, ASecurityLevelWithBlanksStaysOneArgument) {
  const std::optional<std::string> line =
      LineStopCommandLine("/app/orvanta.exe", 1, "low -runtime /x", "/doc/orvedit.bak");
  ASSERT_TRUE(line);
  EXPECT_EQ(SplitCommandLine(*line),
            (std::vector<std::string>{"/app/orvanta.exe", "-linestop", "-debug::1", "-security",
                                      "low -runtime /x", "/doc/orvedit.bak"}));
}

}  // namespace
}  // namespace orv
