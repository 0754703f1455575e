// The builder's command-line modes as scripts use them: exit codes, what goes to standard
// output and standard error, and an output left untouched by a refused build.

#include "builder/BuilderCommandLine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>

#include "builder/PackFormat.h"
#include "builder/PackReader.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

class BuilderCommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Write("tools/bin/orvan_exe.exe", "STUB");
    work.Write("game.ovt", "!note hello\nline two");
    work.Write("a/data.txt", "data");
    work.Write("b/DATA.TXT", "other data");
  }
  std::optional<int> Run(std::vector<std::string> args) {
    out.str({});
    err.str({});
    return RunBuilderCommandLine(args, app.Path(), out, err);
  }

  test::TempFolder app, work;
  std::ostringstream out, err;
};

TEST_F(BuilderCommandLineTest, OtherArgumentsAreNoneOfItsModes) {
  EXPECT_FALSE(Run({}));
  EXPECT_FALSE(Run({"document.ovt"}));
  for (const std::vector<std::string>& usage : {std::vector<std::string>{"--pack-list"},
                                                {"--pack-extract", "x"},
                                                {"--make-exe", "orvanta", "x"},
                                                {"--pack-list", "a", "b"}}) {
    EXPECT_EQ(Run(usage), 2);
    EXPECT_NE(err.str().find("usage:"), std::string::npos);
  }
  EXPECT_EQ(Run({"--make-exe", "orvanta-tiny", "s", "o"}), 2);
}

TEST_F(BuilderCommandLineTest, MakeListExtract) {
  ASSERT_EQ(Run({"--make-exe", "orvanta-mini", work / "game.ovt", work / "game.exe", "--use-path",
                 work / "a/data.txt"}),
            0)
      << err.str();
  EXPECT_EQ(
      out.str(),
      "ミニ実行ファイルの作成が終了しました。\nランタイムorvanta.exeと共に配布してください。\n");
  EXPECT_EQ(err.str(), "");

  ASSERT_EQ(Run({"--pack-list", work / "game.exe"}), 0);
  EXPECT_EQ(out.str(),
            "DATA.TXT\t541\t4\t1\n"
            "ORVANTA.OVT\t545\t23\t1\n");

  ASSERT_EQ(Run({"--pack-extract", work / "game.exe", work / "out"}), 0) << err.str();
  EXPECT_EQ(work.Read("out/ORVANTA.OVT"), "!note hello\r\nline two\r\n");
  EXPECT_EQ(work.Read("out/DATA.TXT"), "data");
}

// The runtime reads Shift-JIS: a script in another encoding is packed converted, one that
// Shift-JIS cannot hold is refused with its place.
TEST_F(BuilderCommandLineTest, AScriptInAnotherEncodingIsPackedAsShiftJis) {
  work.Write("utf8.ovt", "!note \xE3\x80\x9C日本語\n");  // U+301C, a twin
  ASSERT_EQ(Run({"--make-exe", "orvanta-mini", work / "utf8.ovt", work / "game.exe"}), 0)
      << err.str();
  ASSERT_EQ(Run({"--pack-extract", work / "game.exe", work / "out"}), 0) << err.str();
  EXPECT_EQ(work.Read("out/ORVANTA.OVT"), "!note \x81\x60\x93\xFA\x96\x7B\x8C\xEA\r\n");

  work.Write("emoji.ovt", "a\n\xF0\x9F\x98\x80\n");
  EXPECT_EQ(Run({"--make-exe", "orvanta-mini", work / "emoji.ovt", work / "game.exe"}), 1);
  EXPECT_EQ(err.str(), "\"" + work / "emoji.ovt" +
                           "\"はUTF-8のファイルですが、2行目1文字目の文字 U+1F600 が Shift-JIS "
                           "にないため開けません。\n");
}

TEST_F(BuilderCommandLineTest, RefusedBuildsLeaveTheOutputAndSayWhyInUtf8) {
  work.Write("game.exe", "previous");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--make-exe", "orvanta-mini", work / "game.ovt", work / "game.exe", work / "a/data.txt",
        work / "b/DATA.TXT"},
       "同名ファイルが存在します。\n同名ファイルは、格納できません。改名してください。\n"},
      {{"--make-exe", "orvanta-mini", work / "game.ovt", work / "ORVEDIT"},
       "orveditには、上書き出来ません。\n"},
      {{"--make-exe", "orvanta", work / "game.ovt", work / "game.exe"},
       "ラインタイムがないので作成できません。\n"},
      {{"--make-exe", "orvanta-mini", work / "game.ovt", work / "game.exe", work / "game.exe"},
       "実行ファイルの作成中にエラーが発生しました。\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), 1);
    EXPECT_EQ(err.str(), c.message);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(work.Read("game.exe"), "previous");
  }
  EXPECT_FALSE(work.Exists("ORVEDIT"));
  EXPECT_EQ(Run({"--make-exe", "orvanta-mini", work / "missing.ovt", work / "game.exe"}), 1);
  EXPECT_NE(err.str(), "");
  EXPECT_EQ(Run({"--pack-list", work / "game.ovt"}), 1);
  EXPECT_EQ(err.str(), "パックが見つかりません。\n");
}

// A stored name is outside input that reaches a terminal: escape sequences and line breaks in
// it are shown as "\\xNN", never sent.
TEST_F(BuilderCommandLineTest, PackListEscapesControlBytesInNames) {
  const std::string name = "X\x1B]0;owned\x07\tforged\t1\t2\t3\nY\x7F";
  const auto count = std::uint16_t{1};
  const auto at = static_cast<std::uint32_t>(PackDataAt(count));
  work.Write("hostile.exe", "BASE" + PackHeader(count, at + 1) + PackRecord(name, at, 1, 0) + "d");
  ASSERT_EQ(Run({"--pack-list", work / "hostile.exe"}), 0) << err.str();
  EXPECT_EQ(out.str(), "X\\x1B]0;owned\\x07\\x09forged\\x091\\x092\\x093\\x0AY\\x7F\t" +
                           std::to_string(at) + "\t1\t0\n");
}

// A refused name is quoted in the message: it cannot steer the terminal nor forge a line there.
TEST_F(BuilderCommandLineTest, MessagesEscapeControlBytesOfTheNamesTheyQuote) {
  const std::string name = "..\\\x1B]0;owned\x07\nforged";
  const auto count = std::uint16_t{1};
  const auto at = static_cast<std::uint32_t>(PackDataAt(count));
  work.Write("hostile.exe", "BASE" + PackHeader(count, at + 1) + PackRecord(name, at, 1, 0) + "d");
  EXPECT_EQ(Run({"--pack-extract", work / "hostile.exe", work / "out"}), 1);
  const std::string said = err.str();
  EXPECT_NE(said.find("..\\\\x1B]0;owned\\x07\\x0Aforged"), std::string::npos) << said;
  EXPECT_EQ(said.find_first_of("\x1B\x07"), std::string::npos);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}

// A FIFO would make the mode wait for a writer for good, /dev/zero would fill the memory.
TEST_F(BuilderCommandLineTest, PackModesRefuseFilesThatAreNoRegularFiles) {
  ASSERT_EQ(::mkfifo((work / "fifo").c_str(), 0600), 0);
  for (const std::string& file : {work / "fifo", std::string("/dev/zero")}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(Run({"--pack-list", file}), 1);
    EXPECT_NE(err.str().find("普通のファイルではありません"), std::string::npos) << err.str();
    EXPECT_EQ(Run({"--pack-extract", file, work / "out"}), 1);
  }
  EXPECT_FALSE(work.Exists("out"));
}

}  // namespace
}  // namespace orv
