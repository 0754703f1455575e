// Skins without a window: the skin folders and their info.ini, loading a skin through a
// recording painter, the gradient of the tab bar, and the skin dialog's handlers.

#include <gtest/gtest.h>

#include "appearance/AppearanceSubsystem.h"
#include "appearance/AppearanceTexts.h"
#include "appearance/SkinInfo.h"
#include "appearance/SkinLoader.h"
#include "appearance/TabBar.h"
#include "appearance/frmSetting.h"
#include "support/FakeHost.h"
#include "support/TempFolder.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;
namespace t = appearance_texts;

// What the loader asked of the Qt layer.
struct RecordingPainter : TSkinPainter {
  // Records each request as "main <bitmap> <size>" and answers with readable, so one flag makes
  // both strips fail together.
  bool ReplaceMainImages(const std::string& bitmap, int size) override {
    calls.push_back("main " + bitmap + " " + std::to_string(size));
    return readable;
  }
  bool ReplaceToolTabImages(const std::string& bitmap, int size) override {
    calls.push_back("tab " + bitmap + " " + std::to_string(size));
    return readable;
  }
  // Expected once per load, after any strip replacements.
  void RedrawTabBar() override { calls.push_back("redraw"); }
  std::vector<std::string> calls;
  bool readable = true;
};

class SkinTest : public ::testing::Test {
 protected:
  // The folders cover each case: big has a full info.ini and both bitmaps, plain an empty
  // info.ini, "no info" a bitmap but no info.ini, .hidden a hidden name, and silly sizes out of
  // range. The painter is installed before any load.
  void SetUp() override {
    host.appPath = app.Path();
    app.Write("skin/big/info.ini", Sj("[スキン]\r\n名前=大きい\r\n説明=大きなアイコン\r\n"
                                      "[作者]\r\n名前=作者名\r\nメール=a@example.org\r\n"
                                      "[メニュー]\r\nsize=24\r\n[タブ]\r\nsize=20\r\n"));
    app.Write("skin/big/menu.bmp", "BM");
    app.Write("skin/big/tab.bmp", "BM");
    app.Write("skin/plain/info.ini", "");
    app.Write("skin/no info/menu.bmp", "BM");
    app.Write("skin/.hidden/info.ini", "");
    app.Write("skin/silly/info.ini", Sj("[メニュー]\r\nsize=100000\r\n[タブ]\r\nsize=0\r\n"));
    appearance.Loader().Painter = &painter;
  }
  // Builds a path under the skin folder, e.g. Skin("big/menu.bmp").
  std::string Skin(std::string_view rest) const { return app / "skin/" + std::string(rest); }

  test::TempFolder app;
  test::FakeHost host;
  RecordingPainter painter;
  // Declared after host because it is constructed with it, so host exists first.
  TAppearanceSubsystem appearance{host};
};

TEST_F(SkinTest, InfoGivesSizesAndTexts) {
  const TSkinInfo big = ReadSkinInfo(Skin("big/"));
  EXPECT_EQ(big.menuSize, 24);
  EXPECT_EQ(big.tabSize, 20);
  EXPECT_EQ(big.name, Sj("大きい"));
  // Keys missing from info.ini read as "---"; a folder with no info.ini gives the defaults,
  // menuSize 16 and author "---".
  EXPECT_EQ(big.web, "---");
  const TSkinInfo missing = ReadSkinInfo(Skin("none/"));
  EXPECT_EQ(missing.menuSize, 16);
  EXPECT_EQ(missing.author, "---");
  const TSkinInfo silly = ReadSkinInfo(Skin("silly/"));
  // Sizes of 100000 and 0 both fall back to 16.
  EXPECT_EQ(silly.menuSize, 16);
  EXPECT_EQ(silly.tabSize, 16);
  // Only folders with info.ini are skins; hidden folders are left out.
  EXPECT_EQ(ListSkins(app.Path()), (std::vector<std::string>{"big", "plain", "silly"}));
  EXPECT_TRUE(ListSkins(app / "nothing/").empty());
}

TEST_F(SkinTest, LoadingReplacesTheStripsItHasAndTakesTheName) {
  appearance.Loader().LoadSkin("big");
  // The main strip is replaced first, then the tab strip, each with the size from info.ini, then
  // one redraw.
  EXPECT_EQ(painter.calls,
            (std::vector<std::string>{"main " + Skin("big/menu.bmp") + " 24",
                                      "tab " + Skin("big/tab.bmp") + " 20", "redraw"}));
  EXPECT_EQ(host.options.skinName, "big");

  painter.calls.clear();
  appearance.Loader().LoadSkin("plain");  // no bitmaps: only the name changes
  EXPECT_EQ(painter.calls, std::vector<std::string>{"redraw"});
  EXPECT_EQ(host.options.skinName, "plain");
  // An empty skin name is stored as "default".
  appearance.Loader().LoadSkin("");
  EXPECT_EQ(host.options.skinName, "default");
  EXPECT_TRUE(host.ui.Texts("ShowMessage").empty());

  painter.readable = false;  // both strips unreadable: one message each, the name still taken
  appearance.Loader().LoadSkin("big");
  EXPECT_EQ(host.ui.Texts("ShowMessage"),
            (std::vector<std::string>{t::kSkinUnreadable, t::kSkinUnreadable}));
  EXPECT_EQ(host.options.skinName, "big");
}

TEST_F(SkinTest, StartUpHookLoadsTheStoredSkin) {
  host.options.skinName = "big";
  // Started runs the start-up hooks; the loader reloads the stored skin, making the same three
  // painter calls as loading "big" directly.
  host.registries.Started();
  EXPECT_EQ(host.options.skinName, "big");
  EXPECT_EQ(painter.calls.size(), 3u);
}

TEST(TabBar, GradientLightensTowardsTheEdgesUpTo255) {
  const std::vector<TTabBarLine> lines = TabBarGradient({250, 100, 0});
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0].y, 7);
  EXPECT_EQ(lines[0].colour, (TRgb{250, 100, 0}));
  EXPECT_EQ(lines[2].y, 6);
  EXPECT_EQ(lines[2].colour, (TRgb{255, 110, 10}));  // 260 is limited to 255
  EXPECT_EQ(lines[14].y, 0);
  EXPECT_EQ(lines[15].y, 14);
  EXPECT_EQ(lines[15].colour, (TRgb{255, 170, 70}));
}

TEST_F(SkinTest, DialogListsDescribesAndChooses) {
  host.options.skinXP = true;
  // Opening the dialog fills the list and copies the stored skinXP into chkXP.
  ASSERT_TRUE(host.commands.Run("mnuSkin"));
  TfrmSetting& form = appearance.Setting();
  EXPECT_EQ(form.lstSkin, (std::vector<std::string>{"big", "plain", "silly"}));
  EXPECT_TRUE(form.chkXP);

  form.btnOkClick();  // nothing chosen: the dialog stays
  EXPECT_EQ(host.ui.Texts("ShowMessage"), std::vector<std::string>{t::kNoSkinChosen});
  EXPECT_FALSE(form.CloseRequested);

  // Index 0 selects "big": the click fills both previews and the description lines from its
  // info.ini.
  form.lstSkinIndex = 0;
  form.lstSkinClick();
  EXPECT_EQ(form.imgPrev, Skin("big/menu.bmp"));
  EXPECT_EQ(form.imgPrev2, Skin("big/tab.bmp"));
  EXPECT_EQ(form.memSkin,
            (std::vector<std::string>{Sj("スキン：大きい"), Sj("説　明：大きなアイコン"),
                                      "---------------------", Sj("作　者:作者名"),
                                      Sj("メール:a@example.org"), Sj("ＷＥＢ:---")}));
  form.lstSkinIndex = 1;
  form.lstSkinClick();
  EXPECT_EQ(form.imgPrev, "");  // a skin without strips clears both previews
  EXPECT_EQ(form.imgPrev2, "");

  // OK with a skin chosen stores both the style and the name, and asks the dialog to close.
  form.chkXP = false;
  form.btnOkClick();
  EXPECT_FALSE(host.options.skinXP);
  EXPECT_EQ(host.options.skinName, "plain");
  EXPECT_TRUE(form.btnOkEnabled);
  EXPECT_TRUE(form.CloseRequested);

  ASSERT_TRUE(host.commands.Run("mnuSkin"));  // reopened: nothing chosen, the stored style
  EXPECT_EQ(form.lstSkinIndex, -1);
  EXPECT_FALSE(form.chkXP);
  EXPECT_FALSE(form.CloseRequested);
  form.chkXP = true;
  // Cancel keeps the stored style false even though the box was ticked.
  form.btnCancelClick();
  EXPECT_FALSE(host.options.skinXP);
}

}  // namespace
}  // namespace orv
