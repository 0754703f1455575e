// The GUI parts tab: the tree from gui.txt, the status lines of parts and properties (with and
// without their prop.txt record) and the code a double click inserts.

#include <gtest/gtest.h>

#include "foundation/files.h"
#include "reference/ReferenceFixture.h"

namespace orv {
namespace {

using test::Sj;
using test::Utf8;

class GuiPartsTabTest : public test::ReferenceFixture {
 protected:
  void SetUp() override {
    // Gives ten tree nodes: four parts (母艦, ボタン, メニュー, ラベル), five properties under them, and 孤立,
    // which comes before any part and so stands at the top level.
    Tool("gui.txt",
         "孤立,{数値},部品の前,rw\r\n"
         "\r\n"
         "  ＊母艦,1,最初の窓\r\n"
         "幅,{数値},窓の幅,rw\r\n"
         "＊ボタン,2,押す部品,その他\r\n"
         "テキスト,\"{文字列,です}\",書かれた文字,rw\r\n"
         "値,{数値},押された数,w\r\n"
         "幅,{数値},ボタンの幅,r\r\n"
         "印,{数値},なし,x\r\n"
         "＊メニュー,3,メニュー\r\n"
         "＊ラベル,x,文字\r\n");
    // Tab-separated records of number, name, description and type. The one 幅 record (501) serves
    // the 幅 of both 母艦 and ボタン, and 印 has no record.
    Tool("prop.txt",
         "501\t幅\t幅の説明\t数値\r\n502\tテキスト\t文字\t文字列\r\n503\t値\t数\t数値\r\n");
    // Both files must be written before this, since the tabs read them only when reloaded.
    Reload();
  }
  TGuiPartsTab& gui = reference.GuiParts();

  // A top node (parent below 0) matches by its own caption; a property matches only under the
  // named part, so the two 幅 nodes stay apart. A missing node records a failure and returns -1,
  // which lets the test go on.
  int Node(const char* part, const char* property = nullptr) const {
    for (int i = 0; i < gui.treeGui.Count(); ++i) {
      const TTreeNode& node = gui.treeGui[i];
      const bool top = node.parent < 0;
      if (!property && top && Utf8(node.caption) == part) return i;
      if (property && !top && Utf8(gui.treeGui[node.parent].caption) == part &&
          Utf8(node.caption) == property) {
        return i;
      }
    }
    ADD_FAILURE() << "no node " << part << " " << (property ? property : "");
    return -1;
  }
  // Selects the node as a user would and returns the status line the click leaves, in UTF-8.
  std::string Click(int node) {
    gui.treeGui.Selected = node;
    gui.treeGuiClick();
    return Status();
  }
};

// Parts show picture 6, or 7 when selected; properties show 8 for rw, 9 for r and 10 for w whether
// selected or not. The unknown access x gets no picture (-1).
TEST_F(GuiPartsTabTest, TreeShowsPartsWithTheirPropertiesAndAccessPictures) {
  EXPECT_EQ(gui.treeGui.Count(), 10);
  EXPECT_EQ(gui.treeGui[Node("母艦")].image, 6);
  EXPECT_EQ(gui.treeGui[Node("母艦")].selectedImage, 7);
  EXPECT_EQ(gui.treeGui[Node("ボタン", "テキスト")].image, 8);
  EXPECT_EQ(gui.treeGui[Node("ボタン", "幅")].image, 9);
  EXPECT_EQ(gui.treeGui[Node("ボタン", "値")].image, 10);
  EXPECT_EQ(gui.treeGui[Node("ボタン", "値")].selectedImage, 10);
  EXPECT_EQ(gui.treeGui[Node("ボタン", "印")].image, -1);
}

// A part's line is its gui.txt number (-1 when that field is x or the part has no line of its
// own), its name and its description. A property's line takes its number from prop.txt and its
// form from gui.txt.
TEST_F(GuiPartsTabTest, ClickDescribesPartsAndPropertiesUnderTheirOwnPart) {
  const struct {
    int node;
    const char* line;
  } cases[] = {
      {Node("ボタン"), "2 | ボタン | | 部品:押す部品,その他"},
      {Node("ラベル"), "-1 | ラベル | | 部品:文字"},
      {Node("孤立"), "-1 | 孤立 | | 部品:"},
      {Node("母艦", "幅"), "501 | 母艦の,幅 | | 設定項目:窓の幅,rw | = {数値}"},
      {Node("ボタン", "幅"), "501 | ボタンの,幅 | | 設定項目:ボタンの幅,r | = {数値}"},
      {Node("ボタン", "テキスト"),
       "502 | ボタンの,テキスト | | 設定項目:書かれた文字,rw | = \"{文字列,です}\""},
      {Node("ボタン", "値"), "503 | ボタンの,値 | | 設定項目:押された数,w | = {数値}"},
      // Without its prop.txt record a property has no number and one field fewer.
      {Node("ボタン", "印"), " | ボタンの,印 | 設定項目:なし,x | = {数値}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Click(c.node), c.line);
  }
  // Each of the eight clicks gives exactly one cue, of kind 1.
  EXPECT_EQ(host.cues, std::vector<int>(std::size(cases), 1));
  // With no node selected a click leaves the status line as it was.
  gui.treeGui.Selected = -1;
  host.status = "x";
  gui.treeGuiClick();
  EXPECT_EQ(Status(), "x");
}

// The cases show the inserted code differing by part (2, 3 and 1 give different forms, 1 none at
// all) and by property: 母艦's property names its part, ボタン's use "その", and a write-only property
// ends in "は、?".
TEST_F(GuiPartsTabTest, DoubleClickInsertsTheCodeOfThePartOrProperty) {
  const struct {
    int node;
    const char* inserted;
  } cases[] = {
      {Node("ボタン"), "?を、ボタンとして、作成。"},
      {Node("メニュー"), "?を、メニュー作成。"},
      {Node("母艦"), ""},
      {Node("母艦", "幅"), "母艦の、幅"},
      {Node("ボタン", "テキスト"), "その、テキスト"},
      {Node("ボタン", "値"), "その、値は、?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inserted);
    // The caret sits between the brackets, so whatever is inserted lands between them and an empty
    // insertion leaves "[]".
    Type("[]", 1);
    Click(c.node);
    host.status = "Key = 13";  // described again from the selected node
    ASSERT_TRUE(host.commands.Run("mnuBuhinInsert"));
    EXPECT_EQ(Text(), "[" + std::string(c.inserted) + "]");
    // The dragged-item record holds the same text; "-" stands for no record, so an empty insertion
    // still shows as a recorded empty string.
    EXPECT_EQ(Utf8(host.registries.DraggedItem("treeGui").value_or("-")), c.inserted);
  }
  gui.treeGui.Selected = -1;
  host.status = "Key = 13";
  Type("");
  gui.treeGuiDblClick();  // a line that describes no part inserts nothing
  EXPECT_EQ(Text(), "");
}

// Without gui.txt the tree stays empty, no prompt is shown, and the dragged item is recorded as
// empty rather than left unset.
TEST_F(GuiPartsTabTest, WithoutGuiTxtTheTabIsEmptyAndSilent) {
  DeleteFileAt(app / "tools/gui.txt");
  Reload();
  EXPECT_EQ(gui.treeGui.Count(), 0);
  EXPECT_TRUE(host.ui.prompts.empty());
  EXPECT_EQ(host.registries.DraggedItem("treeGui"), std::string());
}

// A leading ＊ marks a part and is dropped from the name. The second field is trimmed (" 2 " gives
// "2") and may be quoted so its commas stay inside. An unclosed quote takes the rest of the line,
// and a bare name leaves both later fields empty.
TEST(GuiLine, SettingFormsMayBeQuotedWithCommasInside) {
  const struct {
    const char* line;
    bool part;
    const char* name;
    const char* second;
    const char* rest;
  } cases[] = {
      {"＊ボタン, 2 ,押す,もの", true, "ボタン", "2", "押す,もの"},
      {"テキスト,\"{a,b}\",文字,rw", false, "テキスト", "\"{a,b}\"", "文字,rw"},
      {"テキスト,\"{a,b},文字,rw", false, "テキスト", "\"{a,b},文字,rw", ""},
      {"幅", false, "幅", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const TGuiLine line = ParseGuiLine(Sj(c.line));
    EXPECT_EQ(line.part, c.part);
    EXPECT_EQ(Utf8(line.name), c.name);
    EXPECT_EQ(Utf8(line.second), c.second);
    EXPECT_EQ(Utf8(line.rest), c.rest);
  }
}

}  // namespace
}  // namespace orv
