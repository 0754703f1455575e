// Samples and the browser tab: the sample table of a page turned into text lines (with and
// without "<BR>", entities decoded once), the two insertion roads, and the address box.

#include <gtest/gtest.h>

#include "reference/ReferenceFixture.h"
#include "reference/Samples.h"

namespace orv {
namespace {

using test::Sj;
using test::Utf8;

// The given table sits between a first table framed by <HR> lines and a later one; the expected
// results below contain neither "usage" nor "other", so only the given table is read.
std::string Page(std::string_view table) {
  return "<HTML><BODY>\r\n<H1>t</H1>\r\n<HR>\r\n<TABLE><TR><TD>usage</TD></TR></"
         "TABLE>\r\n<HR>\r\n" +
         std::string(table) +
         "\r\n<P>after</P><TABLE><TR><TD>other</TD></TR></TABLE></BODY></HTML>\r\n";
}

TEST(Samples, OnlyBrMakesALineAndEntitiesAreDecodedOnce) {
  const struct {
    const char* page;
    const char* forCommand;
    const char* forShownPage;
  } cases[] = {
      {"<TABLE><TR><TD>A</TD></TR>\r\n<TR><TD>B</TD></TR></TABLE>", "AB\r\n", "AB\r\n"},
      {"<TABLE><TR><TD>\t「あ」を表示<BR>\r\n  1+2を表示 <BR><BR>終わり</TD></TR></TABLE>",
       "「あ」を表示\r\n1+2を表示\r\n終わり\r\n", "「あ」を表示\r\n1+2を表示\r\n\r\n終わり\r\n"},
      {"<TABLE><TR><TD>&amp;lt; &lt;b&gt; &quot;q&quot;&nbsp;x</TD></TR></TABLE>",
       "&lt; <b> \"q\" x\r\n", "&lt; <b> \"q\" x\r\n"},
      {"<TABLE><TR><TD>a<br>b</TD></TR></TABLE>", "ab\r\n", "ab\r\n"},  // only upper case
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(Utf8(SampleForCommand(Page(Sj(c.page)))), c.forCommand);
    EXPECT_EQ(Utf8(SampleForShownPage(Page(Sj(c.page)))), c.forShownPage);
  }
}

TEST(Samples, APageWithoutTheSampleTableIsTakenWhole) {
  // With lower-case tags no sample table is found, so the whole page is used: tags are dropped,
  // leaving "onetwox" and a line end. Empty input gives empty output.
  const std::string page = "<html><body>one<hr>two<hr><table><tr><td>x</td></tr></table>";
  EXPECT_EQ(SampleTable(page), page);
  EXPECT_EQ(SampleForCommand(page), "onetwox\r\n");
  EXPECT_EQ(SampleForCommand(""), "");
}

class BrowserTabTest : public test::ReferenceFixture {
 protected:
  TBrowserTab& tab = reference.Browser();
  TBrowserModel& browser = tab.Browser();
};

TEST_F(BrowserTabTest, AddressBoxNavigatesThePartAfterTheLabelAndKeepsEachItemOnce) {
  // Each item is a space-padded label, "|", then the address; clicking navigates only the part
  // after "|".
  tab.SetAddresses({Sj("マニュアル        |") + app / "doc/index.htm", Sj("おるばんたWEB     |x")});
  tab.cmbURLText = tab.cmbURLItems()[0];
  tab.cmbURLClick();
  ASSERT_FALSE(browser.Pending.empty());
  EXPECT_EQ(browser.Pending[0].address, app / "doc/index.htm");
  // Navigation is followed by a focus request, the browser tab is shown and cue 2 is given.
  EXPECT_EQ(browser.Pending[1].action, TBrowserModel::TAction::Focus);
  EXPECT_EQ(host.shownTab, "tabBrowser");
  EXPECT_EQ(host.cues, std::vector<int>({2}));
  // Surrounding spaces are trimmed and the repeat is not added again: 2 items plus 1, with the
  // newest first.
  tab.NavigateTo("  https://a.example/  ");
  tab.NavigateTo("https://a.example/");
  EXPECT_EQ(tab.cmbURLItems().size(), 3u);
  EXPECT_EQ(tab.cmbURLItems().front(), "https://a.example/");
  tab.btnURLBackClick();
  tab.btnURLNextClick();
  tab.btnURLRefreshClick();
  // Back and next are queued too; refresh queues a Reload.
  EXPECT_EQ(browser.Pending.back().action, TBrowserModel::TAction::Reload);
  // A shown page's address is put into the address box.
  browser.PageShown(app / "doc/x.htm", true);
  EXPECT_EQ(tab.cmbURLText, app / "doc/x.htm");
}

TEST_F(BrowserTabTest, SourceOfTheShownPageOnlyFromALocalFile) {
  app.Write("doc/page.htm", Page("<TABLE><TR><TD>a<BR><BR>b</TD></TR></TABLE>"));
  Type("[]", 1);
  // A web page and a missing local file each give the message and insert nothing, so the text
  // stays "[]" and there are two messages.
  browser.PageShown("https://www.orvanta.example/doc/page.htm", false);
  tab.btnGetSourceClick();
  browser.PageShown(app / "doc/missing.htm", true);
  tab.btnGetSourceClick();
  EXPECT_EQ(Text(), "[]");
  const auto messages = host.ui.Texts("ShowMessage");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], Sj("ローカルにあるソースしか取得できません！"));
  browser.PageShown(app / "doc/page.htm", true);
  tab.btnGetSourceClick();
  // The shown-page form keeps the empty line, and the source lands between the brackets on lines
  // of its own.
  EXPECT_EQ(Text(), "[\r\na\r\n\r\nb\r\n]");
}

TEST_F(BrowserTabTest, SampleOfTheSelectedCommandComesWithItsHeading) {
  // 表示 names page 12, which exists below; 消す names page 13, which is never written.
  Tool("command.txt", "+g\r\n-s\r\n|表示,Sを,表示する。,12,,命令\r\n|消す,,消す。,13,,命令\r\n");
  Reload();
  app.Write("doc/command/descript/12.htm",
            Sj(Page("<TABLE><TR><TD>「や」を表示<BR><BR>終わる</TD></TR></TABLE>")));
  commands.ShowWordInfo(Sj("表示"));
  Type("");
  ASSERT_TRUE(host.commands.Run("mnuInsSample"));
  // A heading line comes first, then the sample in the command form with the empty line dropped.
  EXPECT_EQ(Text(), "\r\n※サンプルプログラム※\r\n「や」を表示\r\n終わる\r\n");
  commands.ShowWordInfo(Sj("消す"));  // no page: the message, nothing inserted
  host.commands.Run("mnuInsSample");
  EXPECT_EQ(host.ui.Texts("ShowMessage"),
            std::vector<std::string>{Sj("\"消す\"のヘルプはありません。")});
}

}  // namespace
}  // namespace orv
