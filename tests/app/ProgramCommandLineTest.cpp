// The program's command line: what is answered on the terminal (without a display), what is
// Qt's, and what is a document.

#include "app/ProgramCommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/TempFolder.h"
#include "support/runtime/LauncherRun.h"

namespace orv {
namespace {

// One row per command line. args includes the program name. An empty exitCode means the program
// goes on to start; qt is what is kept for Qt, with the program name first; documents is the rest.
struct ParseCase {
  const char* name;
  std::vector<std::string> args;
  std::optional<int> exitCode;
  std::vector<std::string> qt;
  std::vector<std::string> documents;
};

TEST(ProgramCommandLine, ParsesOptionsQtArgumentsAndDocuments) {
  // The first option that ends the run decides the exit code. So --help after a document gives 0,
  // --version before --bogus gives 0, and --bogus before --help gives 2.
  const ParseCase cases[] = {
      {"no argument", {"orvedit"}, {}, {"orvedit"}, {}},
      {"a document", {"orvedit", "a.ovt", "b.ovt"}, {}, {"orvedit"}, {"a.ovt", "b.ovt"}},
      {"help", {"orvedit", "a.ovt", "--help"}, 0, {"orvedit"}, {"a.ovt"}},
      {"version", {"orvedit", "--version", "--bogus"}, 0, {"orvedit"}, {}},
      {"unknown option", {"orvedit", "--bogus", "--help"}, 2, {"orvedit"}, {}},
      {"single-dash unknown", {"orvedit", "-x"}, 2, {"orvedit"}, {}},
      {"after -- a dash is a name",
       {"orvedit", "--", "-x.ovt", "--help"},
       {},
       {"orvedit"},
       {"-x.ovt", "--help"}},
      {"a lone dash is a name", {"orvedit", "-"}, {}, {"orvedit"}, {"-"}},
      {"Qt's options pass to Qt",
       {"orvedit", "-platform", "offscreen", "a.ovt", "--style", "fusion", "-reverse"},
       {},
       {"orvedit", "-platform", "offscreen", "--style", "fusion", "-reverse"},
       {"a.ovt"}},
      {"Qt's option without its value", {"orvedit", "-style"}, 2, {"orvedit"}, {}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out, err;
    const TProgramCommandLine line = ParseProgramCommandLine(c.args, out, err);
    EXPECT_EQ(line.exitCode, c.exitCode);
    // Rows that set an exit code are not checked for their Qt arguments, documents or output;
    // their empty vectors are only filler.
    if (line.exitCode) continue;
    EXPECT_EQ(line.qtArguments, c.qt);
    EXPECT_EQ(line.documents, c.documents);
    // A command line that goes on to start the program prints nothing to either stream.
    EXPECT_EQ(out.str() + err.str(), "");
  }
}

// The real program, with no display and no platform chosen: it must answer and end.
TEST(ProgramCommandLine, AnswersWithoutADisplay) {
  // The temporary home is both HOME and the working directory of each run.
  test::TempFolder home;
  std::vector<std::string> env = {"HOME=" + home.Path(), "PATH=/usr/bin:/bin"};
  for (const std::string& extra : test::SanitizerEnvironment()) env.push_back(extra);
  const auto run = [&](std::vector<std::string> args) {
    return test::RunProgram(ORV_EDITOR_PROGRAM, args, home.Path(), env);
  };

  const test::ProgramRun help = run({"--help"});
  EXPECT_EQ(help.exitCode, 0) << help.errors;
  EXPECT_EQ(help.output, ProgramUsage());
  // The usage text must name the document form and each terminal mode.
  for (const char* mode : {"DOCUMENT", "--make-exe", "--pack-list", "--pack-extract"}) {
    EXPECT_NE(help.output.find(mode), std::string::npos) << mode;
  }

  const test::ProgramRun version = run({"--version"});
  EXPECT_EQ(version.exitCode, 0) << version.errors;
  EXPECT_EQ(version.output, std::string("orvedit ") + ORV_VERSION + "\n");

  const test::ProgramRun bogus = run({"--bogus"});
  EXPECT_EQ(bogus.exitCode, 2);
  EXPECT_EQ(bogus.output, "");
  // An unknown option writes nothing on standard output. It writes one error line and then the
  // full usage on standard error, and exits with 2.
  EXPECT_EQ(bogus.errors, "orvedit: unknown option: --bogus\n" + ProgramUsage());
}

}  // namespace
}  // namespace orv
