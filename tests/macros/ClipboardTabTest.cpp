// The clipboard tab: inserting an entry, clearing, loading and saving the history file, and
// the entry a drag from the list carries.

#include <gtest/gtest.h>

#include "macros/ClipboardTab.h"
#include "support/FakeHost.h"
#include "support/TempFolder.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;

// The fixture points the tools folder and the history file into a temporary folder and seeds the
// shared history with two entries, which the tab then shows as its list.
class ClipboardTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.options.toolsDir = app / "tools/";
    host.toolFiles.clipbrd = app / "tools/clipbrd.txt";
    host.history.Assign({"first", "second"});
  }
  test::TempFolder app;
  test::FakeHost host;
  TClipboardTab tab{host};
};

TEST_F(ClipboardTabTest, InsertReplacesTheSelectionWithTheSelectedEntry) {
  host.main.LoadText("abc");
  host.focused = "lstClipbrd";
  tab.lstClipbrdDblClick();
  EXPECT_EQ(host.main.Text(), "abc") << "no entry selected";
  EXPECT_TRUE(host.cues.empty());

  // With entry 1 selected and the "b" of "abc" selected, the entry replaces it: "a" + "second" +
  // "c" gives "asecondc". Cue 4 plays, focus goes back to the editor, and a drag from the list
  // carries the same entry.
  tab.itemIndex = 1;
  host.main.Select(1, 1);
  tab.lstClipbrdDblClick();
  EXPECT_EQ(host.main.Text(), "asecondc");
  EXPECT_EQ(host.cues, std::vector<int>{4});
  EXPECT_EQ(host.focused, "edtMain");
  EXPECT_EQ(host.registries.DraggedItem("lstClipbrd"), "second")
      << "a drag carries the selected entry";
}

TEST_F(ClipboardTabTest, ClearAsksFirst) {
  // The scripted answers are used in order: the first call is declined and keeps both entries, the
  // second is accepted and empties the list.
  host.ui.yesNo = {false, true};
  tab.SpeedButton3Click();
  EXPECT_EQ(tab.Entries().size(), 2u);
  tab.SpeedButton3Click();
  EXPECT_TRUE(tab.Entries().empty());
  EXPECT_EQ(host.ui.Texts("AskYesNo")[0],
            Sj("クリップボードの履歴をクリアします。よろしいですか？"));
  EXPECT_EQ(host.cues, std::vector<int>{4});
}

TEST_F(ClipboardTabTest, LoadTakesEveryLineAndSaveWritesOnlyIntoTheToolsFolder) {
  tab.btnClipSaveClick();
  EXPECT_FALSE(app.Exists("tools")) << "no tools folder, nothing saved";
  tab.btnClipLoadClick();
  EXPECT_EQ(tab.Entries().size(), 2u) << "no file, the list stays";

  std::string thirty;
  for (int i = 0; i < 30; ++i) thirty += "line" + std::to_string(i) + "\r\n";
  app.Write("tools/clipbrd.txt", thirty);
  const auto revision = tab.Revision();
  tab.btnClipLoadClick();
  EXPECT_EQ(tab.Entries().size(), 30u);
  EXPECT_GT(tab.Revision(), revision);
  // Adding one entry to the 30 loaded lines leaves 20 entries with the new one first, as the start
  // of the saved file shows.
  host.history.Add("new");
  EXPECT_EQ(tab.Entries().size(), 20u);
  tab.btnClipSaveClick();
  EXPECT_EQ(app.Read("tools/clipbrd.txt").substr(0, 12), "new\r\nline0\r\n");
  // Each of the four load and save calls plays cue 0, including the two that found no folder or no
  // file.
  EXPECT_EQ(host.cues, (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace orv
