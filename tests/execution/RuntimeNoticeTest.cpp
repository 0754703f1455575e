// What the editor says when a script's runtime is missing or cannot be started.

#include "execution/RuntimeNotice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/ScopedEnv.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Utf8;

// The status callback stores each status text as UTF-8, and PATH names only the empty bin folder.
class RuntimeNoticeTest : public ::testing::Test {
 protected:
  test::TempFolder app, bin;
  test::ScopedEnv path{"PATH", bin.Path()};
  test::ScriptedUi ui;
  std::vector<std::string> statuses;
  TRuntimeNotice notice{ui, [this](std::string_view text) { statuses.push_back(Utf8(text)); }};
};

// Find returns nullopt when the runtime is missing. Its one box lists the application folder, two
// system folders and the search path, and the status bar gets a short line.
TEST_F(RuntimeNoticeTest, AMissingRuntimeNamesItselfAndTheFoldersOnceInABox) {
  EXPECT_EQ(notice.Find(app.Path(), "orvanta.exe"), std::nullopt);
  ASSERT_EQ(ui.Texts("ShowMessage").size(), 1u);
  const std::string message = Utf8(ui.Texts("ShowMessage")[0]);
  EXPECT_EQ(message,
            "プログラムを実行するランタイム「orvanta.exe」が見つかりません。\r\n\r\n"
            "次の場所を探しました:\r\n  " +
                app.Path() + "\r\n  /usr/local/lib/orvanta/\r\n  /usr/lib/orvanta/\r\n  " +
                bin.Path() + "\r\n\r\nランタイムをこのどれかに入れてから、" +
                "もう一度実行してください。\r\nランタイムがエディタとやり取りする方法は " +
                RuntimeProtocolDocument() + " に書いてあります。");
  EXPECT_EQ(statuses, std::vector<std::string>{"ランタイム「orvanta.exe」が見つかりません。"});

  // Again: the status bar says it, the box does not come back; another runtime has its own.
  EXPECT_EQ(notice.Find(app.Path(), "orvanta.exe"), std::nullopt);
  EXPECT_EQ(notice.Find(app.Path(), "glumi.exe"), std::nullopt);
  // There is one status line per Find call.
  EXPECT_EQ(statuses.size(), 3u);
  EXPECT_EQ(ui.Texts("ShowMessage").size(), 2u);

  // NotStarted writes the short status and a box that begins with the runtime's full path.
  notice.NotStarted(app / "glumi.exe");
  EXPECT_EQ(statuses.back(), "ランタイム「glumi.exe」を起動できません。");
  ASSERT_EQ(ui.Texts("ShowMessage").size(), 3u);
  EXPECT_TRUE(
      Utf8(ui.Texts("ShowMessage")[2]).starts_with("ランタイム「" + app / "glumi.exe" + "」"));
}

// A runtime found on PATH is returned as its full path, with neither a box nor a status line.
TEST_F(RuntimeNoticeTest, ARuntimeOnTheSearchPathIsFoundSilently) {
  bin.Write("vlumi.exe", "#!/bin/sh\n");
  ::chmod((bin / "vlumi.exe").c_str(), 0755);
  EXPECT_EQ(notice.Find(app.Path(), "vlumi.exe"), bin / "vlumi.exe");
  EXPECT_TRUE(ui.prompts.empty());
  EXPECT_TRUE(statuses.empty());
}

}  // namespace
}  // namespace orv
