// The user's tools: the macro tree of "tool.txt" with its group and blank-line rules, running
// an entry, registering dropped files, and the Tool menu of "menu_macro.txt".

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/files.h"
#include "macros/MacroTab.h"
#include "support/FakeHost.h"
#include "support/TempFolder.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;
using test::Utf8;

// The tree as "group[entry@line entry@line] ...".
std::string Shape(const std::vector<TMacroNode>& tree) {
  // Groups are joined by a space; inside the brackets an entry gets a leading space only when it
  // does not follow the "[" directly, so two entries come out as "[One@2 Two@4]" and an empty
  // group as "[]".
  std::string shape;
  for (const TMacroNode& group : tree) {
    shape +=
        (shape.empty() ? "" : " ") + Utf8(group.caption) + "@" + std::to_string(group.line) + "[";
    for (const TMacroNode& entry : group.entries) {
      shape +=
          (shape.back() == '[' ? "" : " ") + Utf8(entry.caption) + "@" + std::to_string(entry.line);
    }
    shape += "]";
  }
  return shape;
}

TEST(ToolList, GroupsTakeTheEntriesBelowThemAndBlankLinesShiftNothing) {
  const struct {
    std::vector<const char*> lines;
    const char* shape;
  } cases[] = {
      {{"-Tools", "|Memo,notepad.exe"}, "Tools@0[Memo@1]"},
      {{"|Early,x", "-A", "|One,1", "", "  |Two,2  ", "-B"}, "A@1[One@2 Two@4] B@5[]"},
      {{"-G", "|No comma at all"}, "G@0[No comma at all@1]"},
      {{"-G", "＊全角,x.ovt", "-"}, "G@0[全角@1] @2[]"},
      {{"", "  "}, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines;
    for (const char* line : c.lines) lines.push_back(Sj(line));
    EXPECT_EQ(Shape(ParseToolList(lines)), c.shape) << c.shape;
  }
}

// Key names are matched case-blind and rewritten in the menu's spelling, so PgDn becomes PgDown.
// An unknown modifier, a missing key, an F-key out of range or a key of two letters gives an empty
// shortcut.
TEST(ToolShortcut, TakesTheMenusKeyNamesAndRefusesTheRest) {
  const std::pair<const char*, const char*> cases[] = {
      {"Ctrl+T", "Ctrl+T"},
      {"ctrl+shift+f5", "Ctrl+Shift+F5"},
      {"Alt+PgDn", "Alt+PgDown"},
      {"Ctrl+Alt+Del", "Ctrl+Alt+Del"},
      {"F12", "F12"},
      {"", ""},
      {"Ctrl+", ""},
      {"Hyper+T", ""},
      {"Ctrl+F99", ""},
      {"Ctrl+TT", ""},
  };
  for (const auto& [text, shortcut] : cases) EXPECT_EQ(ToolShortcutOf(text), shortcut) << text;
}

// Running a script and starting a program are replaced by recorders. The Tool menu starts with a
// Reg item and a separator, so the tests can see which items the tab adds after them.
class MacroTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.appPath = app.Path();
    host.options.toolsDir = app / "tools/";
    host.toolFiles.tool = app / "tools/tool.txt";
    host.toolFiles.menuMacro = app / "tools/menu_macro.txt";
    tab.RunTool = [this](const std::string& path) { ran.push_back(path); };
    tab.StartCommand = [this](std::string_view line) {
      started.emplace_back(line);
      return true;
    };
    TMenuItem tool;
    tool.name = "mnuTool";
    tool.caption = "Tool";
    TMenuItem reg;
    reg.name = reg.command = "mnuRegTool";
    reg.caption = "Reg";
    tool.items = {reg, MenuSeparator()};
    host.menu.SetRoots({tool});
  }
  // An entry index of -1 selects the group itself.
  void DoubleClick(int group, int entry) {
    tab.selectedGroup = group;
    tab.selectedEntry = entry;
    tab.treeMacroDblClick();
  }
  std::vector<std::string> ToolMenu() {
    std::vector<std::string> items;
    for (const TMenuItem& item : host.menu["mnuTool"].items) {
      items.push_back(Utf8(item.caption) + (item.shortcut.empty() ? "" : " " + item.shortcut));
    }
    return items;
  }

  test::TempFolder app;
  test::FakeHost host;
  TMacroTab tab{host};
  std::vector<std::string> ran, started;
};

TEST_F(MacroTabTest, DoubleClickRunsScriptsStartsProgramsAndOpensTheRest) {
  // The line before "-Tools" is dropped and the blank line shifts nothing, so group 0 holds Memo,
  // Script, Bare, Prog and Abs at entry indexes 0 to 4.
  app.Write("tools/tool.txt", Sj("|Before any group,x\r\n-Tools\r\n|Memo,notepad.exe\r\n\r\n"
                                 "|Script,sub/run.OVT\r\n|Bare\r\n|Prog,prog.sh\r\n"
                                 "|Abs, /usr/share/doc \r\n"));
  app.Write("tools/prog.sh", "#!/bin/sh\n");
  std::filesystem::permissions(app / "tools/prog.sh", std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  host.registries.ReloadToolTabs();
  ASSERT_TRUE(tab.Built());
  EXPECT_TRUE(tab.firstExpanded);

  DoubleClick(0, 0);
  DoubleClick(0, 1);
  DoubleClick(0, 2);
  DoubleClick(0, 3);
  DoubleClick(0, 4);
  DoubleClick(0, -1);  // a group runs nothing
  // Memo opens its file relative to the tools folder, Bare with no path opens the tools folder
  // itself, and Abs opens its trimmed absolute path as given. The .OVT script goes to RunTool
  // instead, and the executable prog.sh goes to StartCommand in double quotes. Each of the five
  // entries plays cue 5, and the group adds none.
  EXPECT_EQ(host.ui.shellOpened, (std::vector<std::string>{app / "tools/notepad.exe",
                                                           app / "tools/", "/usr/share/doc"}));
  EXPECT_EQ(ran, std::vector<std::string>{app / "tools/sub/run.OVT"});
  EXPECT_EQ(started, std::vector<std::string>{"\"" + app / "tools/prog.sh" + "\""});
  EXPECT_EQ(host.cues, std::vector<int>(5, 5));

  // A single click shows the selected entry's file in the status bar, and only the prefix when no
  // entry is selected.
  tab.selectedEntry = 0;
  tab.treeMacroClick();
  EXPECT_EQ(Utf8(host.status), "[マクロ] notepad.exe");
  tab.selectedEntry = -1;
  tab.treeMacroClick();
  EXPECT_EQ(Utf8(host.status), "[マクロ] ");
}

// Activating the tab builds the tree only once. A reload rereads the file, and a reload with the
// file gone keeps the tree it had.
TEST_F(MacroTabTest, TheTabBuildsItsTreeOnceAndAMissingFileKeepsIt) {
  app.Write("tools/tool.txt", "-A\r\n");
  host.registries.ToolTabActivated("tabMacro");
  app.Write("tools/tool.txt", "-A\r\n-B\r\n");
  host.registries.ToolTabActivated("tabMacro");
  EXPECT_EQ(tab.treeMacro.size(), 1u) << "activating the tab only builds a tree never built";
  host.registries.ReloadToolTabs();
  EXPECT_EQ(tab.treeMacro.size(), 2u);
  std::filesystem::remove(app / "tools/tool.txt");
  host.registries.ReloadToolTabs();
  EXPECT_EQ(tab.treeMacro.size(), 2u);
}

TEST_F(MacroTabTest, DroppedFilesAreAppendedAndShownAtOnce) {
  app.Write("tools/tool.txt", Sj("-Tools\r\n|Memo,notepad.exe\r\n\r\n"));
  host.registries.ReloadToolTabs();
  // The first drop is declined and the second accepted.
  host.ui.yesNo = {false, true};
  const std::vector<std::string> dropped = {"/home/u/a.ovt", "/home/u/b,c.txt", "/x/bad\nname"};
  tab.FileDropMacroFileDrop(dropped);
  EXPECT_EQ(tab.treeMacro[0].entries.size(), 1u) << "No registers nothing";
  tab.FileDropMacroFileDrop(dropped);
  EXPECT_EQ(host.ui.Texts("AskYesNo").back(),
            Sj("以下のファイルを、マクロとして登録します。\r\n/home/u/a.ovt\r\n/home/u/b,c.txt\r\n/"
               "x/bad\nname"));
  // The blank line at the end is gone before the new rows are appended. A comma in a file name
  // becomes a full-width comma in the caption while the path keeps it. The name holding a line
  // break is asked about but not written.
  EXPECT_EQ(
      app.Read("tools/tool.txt"),
      Sj("-Tools\r\n|Memo,notepad.exe\r\n|a.ovt,/home/u/a.ovt\r\n|b，c.txt,/home/u/b,c.txt\r\n"));
  ASSERT_EQ(tab.treeMacro[0].entries.size(), 3u);
  // Opening the new entry gives the whole path with its comma, so only the first comma ends the
  // caption.
  DoubleClick(0, 2);
  EXPECT_EQ(host.ui.shellOpened, std::vector<std::string>{"/home/u/b,c.txt"});

  // With the list file gone, the drop is answered by a message and no file is created.
  std::filesystem::remove(app / "tools/tool.txt");
  host.ui.yesNo = {true};
  tab.FileDropMacroFileDrop({"/home/u/a.ovt"});
  EXPECT_EQ(host.ui.Texts("ShowMessage"),
            std::vector<std::string>{Sj(
                "TOOLSフォルダがありません。メニューの設定より、正しいパスを指定してください。")});
  EXPECT_FALSE(app.Exists("tools/tool.txt"));
}

TEST_F(MacroTabTest, AClosedToolsFolderRegistersIntoACopyInTheDataFolder) {
  test::TempFolder data;
  app.Write("tools/tool.txt", "-Tools\r\n");
  const std::string tools = app / "tools";
  // The hook makes creating a temporary file inside the tools folder fail with 13, so writing
  // there is refused while reading still works.
  SetFileFaultHook([&](FileStep step, std::string_view path) {
    return step == FileStep::CreateTemp && path.starts_with(tools) ? 13 : 0;
  });
  host.toolFiles = ToolFilesOf(app / "tools/", data.Path());
  host.registries.ReloadToolTabs();
  EXPECT_EQ(tab.treeMacro.size(), 1u) << "read from the tools folder until first written";
  host.ui.yesNo = {true};
  tab.FileDropMacroFileDrop({"/x/new.ovt"});
  SetFileFaultHook({});
  // The tools folder's file stays as it was, the registration lands in a copy under the data
  // folder, and the tree shows the new entry.
  EXPECT_EQ(app.Read("tools/tool.txt"), "-Tools\r\n");
  EXPECT_EQ(data.Read("tools/tool.txt"), "-Tools\r\n|new.ovt,/x/new.ovt\r\n");
  EXPECT_EQ(tab.treeMacro[0].entries.size(), 1u);
}

TEST_F(MacroTabTest, ToolMenuEntriesStopAtTheFirstEmptyCaption) {
  // The first row is a heading and is skipped. An unknown shortcut leaves the item without one,
  // the quoted file is opened with its quotes, and the row with a blank caption ends the list, so
  // "never" is not added.
  app.Write(
      "tools/menu_macro.txt",
      Sj("caption,shortcut,file\r\nメモ,Ctrl+T,memo.ovt\r\nページ,nonsense,\"page one.htm\"\r\n"
         " ,,\r\nnever,,x.ovt\r\n"));
  host.registries.Started();
  EXPECT_EQ(ToolMenu(), (std::vector<std::string>{"Reg", "-", "メモ Ctrl+T", "ページ"}));
  // Items are named mnuToolItem1 upward in list order; the first runs as a script and the second
  // opens through the shell.
  ASSERT_TRUE(host.menu.Click("mnuToolItem1"));
  ASSERT_TRUE(host.menu.Click("mnuToolItem2"));
  EXPECT_EQ(ran, std::vector<std::string>{app / "tools/memo.ovt"});
  EXPECT_EQ(host.ui.shellOpened,
            std::vector<std::string>{"\"" + app / "tools/page one.htm" + "\""});

  // Each start rebuilds the items instead of adding to them, so a first row with an empty caption,
  // or a missing file, leaves only Reg and the separator.
  app.Write("tools/menu_macro.txt", "caption,shortcut,file\r\n,,\r\nlater,,x.ovt\r\n");
  host.registries.Started();
  EXPECT_EQ(ToolMenu(), (std::vector<std::string>{"Reg", "-"}));
  std::filesystem::remove(app / "tools/menu_macro.txt");
  host.registries.Started();
  EXPECT_EQ(ToolMenu(), (std::vector<std::string>{"Reg", "-"}));
}

}  // namespace
}  // namespace orv
