// The manual search: the words of a key, which pages match, their titles and escaped excerpts,
// the result and frame pages byte for byte, the progress shown on the way, and the web ranges.

#include <gtest/gtest.h>

#include "foundation/error.h"
#include "foundation/files.h"
#include "search/ManualPages.h"
#include "search/frmFindHelpF.h"
#include "support/FakeHost.h"
#include "support/TempFolder.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;
using test::Utf8;

// Full-width spaces become single spaces, and ignoreCase upper-cases only ASCII letters, not
// full-width ones. Words are cut at single spaces, so "a  b" has an empty middle word and a fourth
// word is dropped.
TEST(ManualQuery, CutsThreeWordsAfterMakingSpacesAndLettersUniform) {
  const struct {
    const char* typed;
    bool ignoreCase;
    const char* key;
    std::vector<std::string> words;
  } cases[] = {
      {"ｆｏｒ　loop", true, "ｆｏｒ LOOP", {"ｆｏｒ", "LOOP", ""}},
      {"ｆｏｒ　loop", false, "ｆｏｒ loop", {"ｆｏｒ", "loop", ""}},
      {"a b c d", true, "A B C D", {"A", "B", "C"}},
      {"a  b", false, "a  b", {"a", "", "b"}},
      {"ヂ", true, "ア", {"ア", "", ""}},                 // the second byte 0x61 is upper-cased too
      {"  loop x", true, "  LOOP X", {"LOOP", "X", ""}},  // leading blanks are no empty word
      {"　", false, " ", {"", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const TManualQuery query = ManualQueryOf(Sj(c.typed), c.ignoreCase);
    EXPECT_EQ(Utf8(query.key), c.key);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Utf8(query.words[i]), c.words[i]) << i;
  }
}

// The title is cut from the TITLE element with its tags removed. The excerpt is escaped text from
// the page, so "&lt;" becomes "&amp;lt;". Every word must occur in the page, tags included.
TEST(ManualPage, TitleAndExcerptAreCutFromThePageAndTheExcerptIsEscaped) {
  const std::string page =
      Sj("<HTML><HEAD><TITLE>ループ <i>for</i></TITLE></HEAD><BODY>\r\n"
         "<P>前置きの文です。。。for 5 &lt; 6 &amp; \"q\" を繰り返します。</P></BODY></HTML>");
  const struct {
    const char* typed;
    bool ignoreCase;
    bool matches;
    const char* excerpt;
  } cases[] = {
      {"for", false, true, "前置きの文です。。。for 5 &amp;lt; 6 &amp;amp; &quot;"},
      {"for", true, true, ""},  // found upper-cased, but the excerpt looks for "FOR"
      {"FOR 返", true, true, ""},
      {"ループ", false, true, ""},  // only in the title, which is cut out first
      {"for missing", false, false, ""},
      {"BODY", false, true, ""},  // only in a tag
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<TManualHit> hit =
        MatchManualPage(page, ManualQueryOf(Sj(c.typed), c.ignoreCase), c.ignoreCase);
    ASSERT_EQ(hit.has_value(), c.matches);
    if (!hit) continue;
    EXPECT_EQ(Utf8(hit->title), "ループ for");
    EXPECT_EQ(Utf8(hit->excerpt), c.excerpt);
  }
}

// Each Shift-JIS byte of the key is percent-encoded, the space as %20 and "&" as %26; the domain
// fills both domains and sitesearch.
TEST(ManualPage, WebSearchAddressEncodesTheKeysShiftJisBytes) {
  EXPECT_EQ(WebSearchAddress("https://search.example", "www.lumira.example", Sj("表 a&b")),
            "https://search.example/search?q=%95%5C%20a%26b&hl=ja&domains=www.lumira.example"
            "&sitesearch=www.lumira.example&ie=Shift_JIS&oe=Shift_JIS");
}

// Each status records the bar text, marked " [busy]" while the find button is disabled.
class ManualSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.appPath = app.Path();
    app.MakeFolder("tools");
    form.OnStatus = [this] {
      statuses.push_back(Utf8(form.bar) + (form.btnFindEnabled ? "" : " [busy]"));
    };
  }
  // Fills the key and range and clicks Find, as the user would.
  void Search(std::string_view utf8, int range = TfrmFindHelpF::kManual) {
    form.edtKey.SetText(Sj(utf8));
    form.cmbRange.itemIndex = range;
    form.btnFindClick();
  }

  test::TempFolder app;
  test::FakeHost host;
  TfrmFindHelpF form{host};
  std::vector<std::string> statuses;
};

// Only the three .htm pages are searched, so progress counts to 3. The key is upper-cased, which
// is why a.htm matches "loop" but gets an empty excerpt. Each search navigates once to frame.htm,
// giving two pending actions, and every status change pumps messages once.
TEST_F(ManualSearchTest, WritesTheResultAndFramePagesAndShowsThemWithProgress) {
  app.Write("doc/a.htm", Sj("<TITLE>一</TITLE>loop &amp; more"));
  app.Write("doc/sub/b.htm", Sj("<TITLE>二</TITLE>no match"));
  app.Write("doc/sub/c.htm", Sj("<title>三</title><p>A LOOP</p>"));
  app.Write("doc/readme.txt", "loop");
  Search("<loop>");  // no page holds it
  Search("loop");

  const std::string expected =
      Sj("<HTML><HEAD><TITLE>検索結果:LOOP</TITLE></HEAD><BODY>\r\n"
         "<TABLE border=1 cellpadding=4 bgcolor=\"#FFFF99\">"
         "<TR><TD><A href=\"" +
         app / "doc/a.htm" +
         "\" target=\"right\">●一</A><BR><SMALL>"
         "</SMALL>\r\n</TD></TR>\r\n"
         "<TR><TD><A href=\"" +
         app / "doc/sub/c.htm" +
         "\" target=\"right\">●三</A><BR><SMALL>"
         "A LOOP</SMALL>\r\n</TD></TR>\r\n"
         "</TABLE></BODY></HTML>\r\n");
  EXPECT_EQ(app.Read("tools/menu.htm"), expected);
  EXPECT_EQ(app.Read("tools/frame.htm"),
            "<HTML><FRAMESET cols=\"30%,70%\"><FRAME src=\"menu.htm\" name=\"menu\">\r\n"
            "<FRAME src=\"\" name=\"right\"></FRAMESET></HTML>\r\n");
  ASSERT_EQ(form.browser.Pending.size(), 2u);
  EXPECT_EQ(form.browser.Pending.back().address, app / "tools/frame.htm");
  const std::vector<std::string> progress = {
      "\"<loop>\"について検索中です。 [busy]", "0/3件目を検索中 [busy]", "1/3件目を検索中 [busy]",
      "2/3件目を検索中 [busy]", "0件が見つかりました。 [busy]"};
  EXPECT_EQ(std::vector<std::string>(statuses.begin(), statuses.begin() + 5), progress);
  EXPECT_EQ(statuses.back(), "2件が見つかりました。 [busy]");
  EXPECT_TRUE(form.btnFindEnabled);
  EXPECT_EQ(host.ui.processMessagesCalls, static_cast<int>(statuses.size()));
}

// With no doc folder the result page says nothing was found, with the upper-cased key
// HTML-escaped.
TEST_F(ManualSearchTest, NothingFoundWritesThePageThatSaysSoWithTheKeyEscaped) {
  Search("<b>&");  // no "doc" folder at all
  EXPECT_EQ(app.Read("tools/menu.htm"),
            Sj("<HTML><BODY>『&lt;B&gt;&amp;』は、見つかりませんでした。</BODY></HTML>\r\n"));
  EXPECT_EQ(Utf8(form.bar), "0件が見つかりました。");
}

// .htm and .html match in any case while .txt does not, so four pages are counted and three hold
// "hit". A leading blank does not stop the search; a key of blanks finds nothing.
TEST_F(ManualSearchTest, PagesOfAnyLetterCaseAreSearchedAndBlanksFindNothing) {
  app.Write("doc/upper.HTM", "hit");
  app.Write("doc/long.html", "hit");
  app.Write("doc/sub/Mixed.Htm", "hit");
  app.Write("doc/other.txt", "hit");
  app.Write("doc/plain.htm", "miss");
  const struct {
    const char* typed;
    const char* status;
  } cases[] = {{" hit", "3件が見つかりました。"}, {"  ", "0件が見つかりました。"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Search(c.typed);
    EXPECT_EQ(Utf8(form.bar), c.status);
  }
  // The second status of the first search is its first progress line.
  EXPECT_NE(statuses.at(1).find("0/4"), std::string::npos) << "four pages, not the text file";
}

// In the link, "%", "#" and "?" of the file name are percent-encoded, and the quote and "&"
// HTML-escaped.
TEST_F(ManualSearchTest, LinksLeadToPagesWhoseNamesHoldAddressCharacters) {
  app.Write("doc/50%#1?\"&.htm", "hit");
  Search("hit");
  EXPECT_NE(app.Read("tools/menu.htm").find("href=\"" + app / "doc/50%25%231%3F&quot;&amp;.htm\""),
            std::string::npos);
}

// Each web range opens the engine with its own site; no result page is written and the browser is
// not asked for anything.
TEST_F(ManualSearchTest, WebRangesOpenTheBrowserAndChangeOnlyTheStatus) {
  host.webAddresses.searchEngine = "https://engine.example";
  Search("key", TfrmFindHelpF::kOrvantaWeb);
  Search("key", TfrmFindHelpF::kLumiraWeb);
  EXPECT_EQ(host.ui.shellOpened,
            (std::vector<std::string>{
                "https://engine.example/search?q=key&hl=ja&domains=www.orvanta.example"
                "&sitesearch=www.orvanta.example&ie=Shift_JIS&oe=Shift_JIS",
                "https://engine.example/search?q=key&hl=ja&domains=www.lumira.example"
                "&sitesearch=www.lumira.example&ie=Shift_JIS&oe=Shift_JIS"}));
  EXPECT_EQ(Utf8(form.bar), "ブラウザを起動しました。");
  EXPECT_TRUE(form.browser.Pending.empty());
  EXPECT_FALSE(app.Exists("tools/menu.htm"));
}

// One page gives three status changes (start, progress, result); a click during them starts no
// second search, which would add more.
TEST_F(ManualSearchTest, AClickWhileTheSearchRunsStartsNoSecondOne) {
  app.Write("doc/a.htm", "x");
  int nested = 0;
  form.OnStatus = [&] {
    ++nested;
    if (nested == 2) form.btnFindClick();  // Enter in the field while the pages are read
  };
  Search("x");
  EXPECT_EQ(nested, 3);
}

// A nonzero code from the hook fails the write of menu.htm. The search throws, the earlier result
// stays whole, nothing is shown and the Find button is enabled again. The hook is cleared at once
// so the read below runs without faults.
TEST_F(ManualSearchTest, AResultPageThatCannotBeWrittenIsReportedNotShown) {
  app.Write("tools/menu.htm", "an earlier search");
  SetFileFaultHook([](FileStep step, std::string_view path) {
    return step == FileStep::Write && path.find("menu.htm") != std::string_view::npos ? 28 : 0;
  });
  EXPECT_THROW(Search("x"), Error);
  SetFileFaultHook({});
  EXPECT_EQ(app.Read("tools/menu.htm"), "an earlier search");
  EXPECT_TRUE(form.browser.Pending.empty());
  EXPECT_TRUE(form.btnFindEnabled);
}

// With temporary files refused under the tools folder, both result pages go to the data folder's
// tools and the browser is sent to that frame page.
TEST_F(ManualSearchTest, ResultsGoToTheDataFolderWhenTheToolsFolderIsClosed) {
  test::TempFolder data;
  host.dataPath = data.Path();
  const std::string tools = app / "tools";
  SetFileFaultHook([&](FileStep step, std::string_view path) {
    return step == FileStep::CreateTemp && path.starts_with(tools) ? 13 : 0;
  });
  Search("x");
  SetFileFaultHook({});
  EXPECT_TRUE(data.Exists("tools/menu.htm"));
  EXPECT_TRUE(data.Exists("tools/frame.htm"));
  EXPECT_FALSE(app.Exists("tools/menu.htm"));
  EXPECT_EQ(form.browser.Pending.back().address, data / "tools/frame.htm");
}

}  // namespace
}  // namespace orv
