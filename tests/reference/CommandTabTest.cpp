// The command tab: the tree and list from command.txt, the word information line, and the
// insertion and argument completion that read it back.

#include <gtest/gtest.h>

#include "foundation/files.h"
#include "reference/Insertion.h"
#include "reference/ReferenceFixture.h"
#include "reference/WordInfo.h"

namespace orv {
namespace {

using test::Sj;
using test::Utf8;

// Tree lists captions as "parent/child", List lists captions as "caption:image", and Node finds a
// node's index by that path, failing the test and giving -1 when it is missing.
class CommandTabTest : public test::ReferenceFixture {
 protected:
  // The captions of a tree's nodes with their parents' captions, as "parent/child".
  std::vector<std::string> Tree() const {
    std::vector<std::string> nodes;
    const TTreeNodes& tree = commands.treeCmd;
    for (int i = 0; i < tree.Count(); ++i) {
      const int parent = tree[i].parent;
      nodes.push_back((parent >= 0 ? Utf8(tree[parent].caption) + "/" : "") +
                      Utf8(tree[i].caption));
    }
    return nodes;
  }
  std::vector<std::string> List() const {
    std::vector<std::string> items;
    for (int i = 0; i < commands.viewCmd.Count(); ++i) {
      items.push_back(Utf8(commands.viewCmd[i].caption) + ":" +
                      std::to_string(commands.viewCmd[i].image));
    }
    return items;
  }
  // Returns the first match, so of two equal paths only the earlier one can be reached.
  int Node(const char* path) const {
    const auto nodes = Tree();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (nodes[i] == path) return static_cast<int>(i);
    }
    ADD_FAILURE() << "no node " << path;
    return -1;
  }
};

TEST_F(CommandTabTest, TreeListsGroupsAndSubgroupsAndTheListTheSelectedSubgroup) {
  // Rows before any "+" group put "Basics" in as both group and subgroup. The "#" line adds
  // nothing, and "- 空白付き" loses its leading space.
  Tool("command.txt",
       "-Basics\r\n|先頭,,最初の行。,1,,命令\r\n"
       "+画面\r\n-出す\r\n|表示,Sを,表示する。,12,,命令\r\n|年,,今年。,14,2024,変数\r\n"
       "+図形\r\n-出す\r\n|円,Xに,描く。,31,,命令\r\n- 空白付き\r\n|線,,引く。,32,,命令\r\n"
       "#注記\r\n");
  Reload();
  EXPECT_EQ(Tree(), (std::vector<std::string>{"Basics", "Basics/Basics", "画面", "画面/出す",
                                              "図形", "図形/出す", "図形/空白付き"}));
  // Groups use image 0 and subgroups use selected image 3.
  EXPECT_EQ(commands.treeCmd[0].image, 0);
  EXPECT_EQ(commands.treeCmd[1].selectedImage, 3);

  commands.treeCmdChange(Node("図形/出す"));  // the second "出す": its own group's entries
  // Entries use image 4 for 命令 and image 5 for 変数.
  EXPECT_EQ(List(), (std::vector<std::string>{"円:4"}));
  EXPECT_EQ(Status(), "単語が表示されました。");
  EXPECT_EQ(host.cues, std::vector<int>({1}));

  commands.treeCmdChange(Node("画面/出す"));
  EXPECT_EQ(List(), (std::vector<std::string>{"表示:4", "年:5"}));

  // The status is cleared so the group-node click can be shown to leave it untouched.
  host.status.clear();
  commands.treeCmdChange(Node("画面"));  // a group node: nothing changes
  EXPECT_EQ(List(), (std::vector<std::string>{"表示:4", "年:5"}));
  EXPECT_EQ(Status(), "");

  // "- 空白付き" is not found again: the rows right behind the group row, none here.
  commands.treeCmdChange(Node("図形/空白付き"));
  EXPECT_EQ(List(), std::vector<std::string>{});
}

TEST_F(CommandTabTest, WordInformationLineFindsParticlesOkuriganaAndPropertiesFirst) {
  Tool("command.txt",
       "+g\r\n-s\r\n|表示,Sを,表示する。,12,,命令\r\n"
       "|書き込む,AをBに,書く。,40,,命令\r\n|幅,,命令の幅。,41,,命令\r\n"
       "|年,,今年。,14,2024,変数\r\n");
  // Properties are tab-separated: number, name, description, type.
  Tool("prop.txt", "501\t幅\t部品の幅\t数値\r\n\r\nxx\t\t\t\r\n");
  const struct {
    const char* word;
    const char* line;
  } cases[] = {
      {"表示は", "12 | 表示 | Sを | 【命令】:表示する。 | "},
      {"書込む", "40 | 書き込む | AをBに | 【命令】:書く。 | "},
      {"年", "14 | 年 |  | 【変数】:今年。 | 2024"},
      {"幅", "501 | 幅 |  | 設定項目:部品の幅 | 数値"},
      {"ないもの", ""},
  };
  commands.ShowWordInfo(Sj("表示"));  // before the tables are loaded: nothing
  EXPECT_EQ(Status(), "");
  Reload();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    // "old" is set before each case, so every case, the unknown word included, must overwrite the
    // status.
    host.status = "old";
    commands.ShowWordInfo(Sj(c.word));
    EXPECT_EQ(Status(), c.line);
  }
}

TEST_F(CommandTabTest, MissingOrBrokenFilesLeaveEmptyTablesWithoutCrashing) {
  Reload();
  // With no files the tree is empty and no prompt is raised.
  EXPECT_EQ(commands.treeCmd.Count(), 0);
  EXPECT_TRUE(host.ui.prompts.empty());
  commands.ShowWordInfo(Sj("表示"));
  EXPECT_EQ(Status(), "");
  // An unterminated quote runs to the end; bytes that are no text are kept as they are.
  app.Write("tools/command.txt", "+g\r\n-s\r\n|a,\"open\r\n\xFF\x81,,\r\n");
  Reload();
  // The quote opened after "a," swallows the rest, so only "g" and "g/s" appear, and "a" is still
  // a command name.
  EXPECT_EQ(Tree(), (std::vector<std::string>{"g", "g/s"}));
  EXPECT_NE(commands.CommandNames().Find("a", false), nullptr);
  // The application folder's file is the fallback.
  app.Write("command.txt", Sj("+予備\r\n"));
  DeleteFileAt(app / "tools/command.txt");
  Reload();
  EXPECT_EQ(Tree(), std::vector<std::string>{"予備"});
}

TEST(CommandInsertion, CallFormsOfBothLanguages) {
  // 、 joins the arguments to the command name in every case.
  const std::string delimiter = Sj("、");
  const struct {
    TLanguageMode mode;
    const char* name;
    const char* args;
    const char* kind;
    const char* text;
    bool caretBack;
  } cases[] = {
      {TLanguageMode::Orvanta, "終わる", "", "命令", "終わる。", false},
      {TLanguageMode::Orvanta, "終わる", "　", "命令", "終わる。", false},
      {TLanguageMode::Orvanta, "表示", "{文字列}を", "命令", "{文字列}を、表示。", false},
      {TLanguageMode::Orvanta, "足す", "?に?を", "命令", "にを、足す。", true},
      {TLanguageMode::Orvanta, "関数", "?,?", "命令", "関数(,)", true},
      {TLanguageMode::Orvanta, "関数", "?", "命令", "関数()", true},
      {TLanguageMode::Orvanta, "年", "", "変数", "年", false},
      {TLanguageMode::Lumira, "表示", "Sを|Sと", "命令", "Sを、表示", true},
      {TLanguageMode::Lumira, "足す", "{=?}AにBを", "命令", "AにBを、足す", true},
      {TLanguageMode::Lumira, "置く", "{a}A{b}B{c", "命令", "AB、置く", true},
      {TLanguageMode::Lumira, "年", "", "変数", "年", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.args);
    // TWordInfo is built from a line in the same form ShowWordInfo writes to the status.
    const TWordInfo info(
        Sj(std::string("7 | ") + c.name + " | " + c.args + " | 【" + c.kind + "】:説明 | "));
    const TInsertion insertion = CommandInsertion(info, c.mode, delimiter);
    EXPECT_EQ(Utf8(insertion.text), c.text);
    EXPECT_EQ(insertion.caretBack, c.caretBack);
  }
}

TEST_F(CommandTabTest, DoubleClickInsertsAtTheCaretAndPutsItBackForArguments) {
  Tool("command.txt", "+g\r\n-s\r\n|足す,?に?を,足す。,21,,命令\r\n|終わる,,終わる。,22,,命令\r\n");
  Reload();
  // Node 1 is "g/s", since the tree reads "g" then "g/s".
  commands.treeCmdChange(1);
  Type("前\r\n後", 2);
  commands.viewCmdChange(0);
  host.status = "Key = 13";  // whatever came since, the selected command is inserted
  host.focused = "viewCmd";
  commands.viewCmdDblClick();
  // The "?" marks are dropped, the text goes in after 前, and the caret is put back to the start of
  // the insertion, where the arguments are typed.
  EXPECT_EQ(Text(), "前にを、足す。\r\n後");
  EXPECT_EQ(host.main.SelStart(), 2);
  // Focus returns to the editor after the insertion.
  EXPECT_EQ(host.focused, "edtMain");
  commands.viewCmdChange(1);
  std::string enter = "\r";
  // Enter in the list inserts the selected command like a double click does.
  commands.viewCmdKeyPress(enter);
  EXPECT_EQ(Text(), "前終わる。にを、足す。\r\n後");
  // Positions count 2 per character here, so the four characters of 終わる。 move the caret by 8.
  EXPECT_EQ(host.main.SelStart(), 2 + 8);  // behind "終わる。"
  EXPECT_EQ(host.cues, std::vector<int>({1, 1, 5, 1, 5}));
  // What a drag of the selected command carries.
  EXPECT_EQ(Utf8(*host.registries.DraggedItem("viewCmd")), "終わる。");
}

TEST_F(CommandTabTest, ArgumentCompletionPutsTheArgumentsInFrontOfTheTypedWord) {
  Tool("command.txt",
       "+g\r\n-s\r\n|表示,Sを,表示する。,12,,命令\r\n|関数,?,呼ぶ。,13,,命令\r\n"
       "|足す,\"?に?を,\",足す。,14,,命令\r\n|終わる,,終わる。,15,,命令\r\n");
  int completions = 0;
  host.commands.Register("mnuTangoHokan", [&] { ++completions; });
  // This key line must survive the call made before the tables are loaded.
  host.status = "Key = 72";
  Type("表示");
  commands.mnuWriteCmdArgClick();  // no tables yet: the key line stays and nothing happens
  EXPECT_EQ(Text(), "表示");
  Reload();
  const struct {
    const char* typed;
    const char* after;
    int caret;  // -1: behind the text
  } cases[] = {
      {"表示", "Sを、表示", -1},
      {"関数", "関数(?)", -1},
      {"足す", "にを、、足す", 0},
      {"終わる", "終わる", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(c.typed);
    // Each completion must reset CompletionOpen.
    commands.CompletionOpen = true;
    commands.mnuWriteCmdArgClick();
    EXPECT_EQ(Text(), c.after);
    EXPECT_EQ(host.main.SelStart(), c.caret < 0 ? host.main.TextLength() : c.caret);
    EXPECT_FALSE(commands.CompletionOpen);
  }
  Type("ないもの");
  commands.mnuWriteCmdArgClick();
  // An unknown word is handed to mnuTangoHokan once and the text is left as typed; the call made
  // before loading never reached it.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Text(), "ないもの");
}

TEST_F(CommandTabTest, DelimiterPromptTakesAnyAnswerAndEmptyMeansTheComma) {
  for (const auto& [answer, delimiter] : std::vector<std::pair<std::string, std::string>>{
           {"", "、"}, {" ", " "}, {",", ","}, {"と", "と"}}) {
    host.ui.inputs.push_back(Sj(answer));
    ASSERT_TRUE(host.commands.Run("mnuArgDelim"));
    EXPECT_EQ(Utf8(host.options.argDelimiter), delimiter);
  }
  ASSERT_FALSE(host.ui.prompts.empty());
  // The prompt text is the same for every answer, so only the last one is checked.
  EXPECT_EQ(Utf8(host.ui.prompts.back().text), "命令の引数区切り文字|\",\" \"、\" \" \"のいずれか");
}

}  // namespace
}  // namespace orv
