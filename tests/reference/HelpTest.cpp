// Help for the word in the status bar: the page paths by label, the messages for words without
// a page, the command list's and the editor's roads, and the status bar click with its web
// fallback.

#include <gtest/gtest.h>

#include "reference/ReferenceFixture.h"

namespace orv {
namespace {

using test::Sj;
using test::Utf8;

// command.txt lines starting with "|" are entries of name, arguments, description, page number, a
// field and label. Only pages 12 (表示) and 7 (年) are written, so 消す and the property 幅 have no
// local page.
class HelpTest : public test::ReferenceFixture {
 protected:
  void SetUp() override {
    Tool("command.txt",
         "+g\r\n-s\r\n|表示,Sを,表示する。,12,,命令\r\n|年,,今年。,7,,変数\r\n"
         "|消す,,消す。,13,,命令\r\n");
    Tool("prop.txt", "501\t幅\t幅\t数値\r\n");
    app.Write("doc/command/descript/12.htm", "<HTML>12</HTML>");
    app.Write("doc/command/var/7.htm", "<HTML>7</HTML>");
    app.Write("doc/index.htm", "<HTML>index</HTML>");
    Reload();
    // Base address for the web fallback; the local relative path is added to it, as in the status
    // click test.
    host.webAddresses.manualWeb = "https://manual.example";
  }
  THelp& help = reference.Help();
  TBrowserModel& browser = reference.Browser().Browser();

  // The last address the browser was asked to show.
  std::string Navigated() const {
    // Walks the pending actions from the newest and skips all but Navigate, so other browser
    // actions do not hide the last address; empty when nothing navigated.
    for (auto it = browser.Pending.rbegin(); it != browser.Pending.rend(); ++it) {
      if (it->action == TBrowserModel::TAction::Navigate) return it->address;
    }
    return {};
  }
};

// 【命令】 maps to command/descript, 【変数】 to command/var, 設定項目 to command/gui/p and 部品 to
// command/gui/g, joined with the given separator. A label with no folder, such as 【構文】, yields an
// empty path.
TEST(HelpRelativePath, EachLabelHasItsFolder) {
  EXPECT_EQ(HelpRelativePath(Sj("【命令】"), 12, '/'), "command/descript/12.htm");
  EXPECT_EQ(HelpRelativePath(Sj("【変数】"), 3, '/'), "command/var/3.htm");
  EXPECT_EQ(HelpRelativePath(Sj("設定項目"), 501, '\\'), "command\\gui\\p501.htm");
  EXPECT_EQ(HelpRelativePath(Sj("部品"), 402, '/'), "command/gui/g402.htm");
  EXPECT_EQ(HelpRelativePath(Sj("【構文】"), 1, '/'), "");
}

// A full path comes back only when the page file exists; 消す (13.htm) and 幅 (p501.htm) get an empty
// path and one message each. The empty status adds no message, which is why exactly two are
// expected.
TEST_F(HelpTest, PagePathOfTheStatusLineOrAMessageNamingTheWord) {
  EXPECT_EQ(help.HelpPagePath(), "");  // empty status: nothing, no message
  commands.ShowWordInfo(Sj("年"));
  EXPECT_EQ(help.HelpPagePath(), app / "doc/command/var/7.htm");
  commands.ShowWordInfo(Sj("消す"));
  EXPECT_EQ(help.HelpPagePath(), "");
  commands.ShowWordInfo(Sj("幅"));
  EXPECT_EQ(help.HelpPagePath(), "");
  EXPECT_EQ(host.ui.Texts("ShowMessage"),
            (std::vector<std::string>{Sj("\"消す\"のヘルプはありません。"),
                                      Sj("\"幅\"のヘルプはありません。")}));
}

// From the command list, F1 opens the page through the desktop, popDescript shows it in the
// browser tab, and popDescript2 on a word without a page only gives the message. Each of the three
// commands cues kind 5.
TEST_F(HelpTest, FromTheCommandListTheInstalledPageOpensInTheDesktopOrInTheTab) {
  commands.viewCmdEnter();
  commands.ShowWordInfo(Sj("表示"));
  ASSERT_TRUE(host.commands.Run("mnuHelp"));  // F1
  EXPECT_EQ(host.ui.shellOpened, std::vector<std::string>{app / "doc/command/descript/12.htm"});
  ASSERT_TRUE(host.commands.Run("popDescript"));
  EXPECT_EQ(Navigated(), app / "doc/command/descript/12.htm");
  EXPECT_EQ(host.shownTab, "tabBrowser");
  commands.ShowWordInfo(Sj("消す"));
  host.commands.Run("popDescript2");  // no page: the message, nothing opened
  EXPECT_EQ(host.ui.shellOpened.size(), 1u);
  EXPECT_EQ(host.ui.Texts("ShowMessage").size(), 1u);
  EXPECT_EQ(host.cues, std::vector<int>({5, 5, 5}));
}

// From the editor the page path is opened even though 13.htm was never written. The replies false
// then true mean the first unknown word opens nothing and the second opens the index.
TEST_F(HelpTest, FromTheEditorTheWordAtTheCaretOpensWithoutCheckingThePage) {
  Type("消す", 0);
  host.commands.Run("mnuHelp");
  EXPECT_EQ(host.ui.shellOpened.back(), app / "doc/command/descript/13.htm");
  // An unknown word asks first; Yes opens the manual's index.
  Type("知らない語", 0);
  host.ui.yesNo = {false, true};
  host.commands.Run("mnuHelp");
  EXPECT_EQ(host.ui.shellOpened.size(), 1u);
  host.commands.Run("mnuHelp");
  EXPECT_EQ(host.ui.shellOpened.back(), app / "doc/index.htm");
  EXPECT_EQ(host.ui.Texts("AskYesNo").back(),
            Sj("知らない語の、ヘルプが見つかりません。\r\nマニュアルを表示しますか？"));
  // No word at all: the index without a question.
  Type("", 0);
  host.commands.Run("mnuHelp");
  EXPECT_EQ(host.ui.shellOpened.size(), 3u);
  EXPECT_EQ(host.ui.Texts("AskYesNo").size(), 2u);
  // Fails if a queued yes/no reply was left over, so both questions were asked.
  host.ui.ExpectAllRepliesUsed();
}

// With helpInTab set, as the fixture sets it, the word's page goes to the browser tab and into its
// history without a desktop open; cleared, the same command opens the page through the desktop.
TEST_F(HelpTest, WordDescriptionFollowsTheHelpTargetSetting) {
  Type("表示", 0);
  host.commands.Run("popTangoDescript");
  EXPECT_EQ(Navigated(), app / "doc/command/descript/12.htm");
  EXPECT_EQ(Utf8(browser.History().front()), Utf8(app / "doc/command/descript/12.htm"));
  EXPECT_TRUE(host.ui.shellOpened.empty());
  host.options.helpInTab = false;
  host.main.ClearSelection();
  host.commands.Run("popTangoDescript");
  EXPECT_EQ(host.ui.shellOpened, std::vector<std::string>{app / "doc/command/descript/12.htm"});
}

// A status text that is no word description navigates nowhere and switches no tab. A word with a
// local page opens it in the tab; 消す, without one, goes to the web base plus the page's relative
// path with "/", asking nothing.
TEST_F(HelpTest, StatusClickShowsTheLocalPageOrTheWebSitesAndIgnoresOtherTexts) {
  host.status = Sj("単語が表示されました。");
  ASSERT_TRUE(host.commands.Run("StatusClick"));
  EXPECT_EQ(Navigated(), "");
  EXPECT_EQ(host.shownTab, "");
  commands.ShowWordInfo(Sj("表示"));
  host.commands.Run("StatusClick");
  EXPECT_EQ(Navigated(), app / "doc/command/descript/12.htm");
  EXPECT_EQ(host.shownTab, "tabBrowser");
  commands.ShowWordInfo(Sj("消す"));
  host.commands.Run("popBuhinHelp");
  EXPECT_EQ(Navigated(), "https://manual.example/doc/command/descript/13.htm");
  EXPECT_TRUE(host.ui.prompts.empty());
}

}  // namespace
}  // namespace orv
