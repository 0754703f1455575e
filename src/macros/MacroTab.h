#pragma once

// The user's tools: the macro tree of the tool tab "ﾏｸﾛ", filled from "tool.txt", and the Tool
// menu's entries from "menu_macro.txt". A double click on an entry or a click on a menu entry
// runs the tool: an Orvanta script through the runtime (RunTool), an executable file directly,
// anything else through the desktop's "open". Files dropped on the tree are added to
// "tool.txt".

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "shell/host/Host.h"

namespace orv {

// A node of the macro tree: a group with its entries, or an entry. `line` is the index of the
// line of "tool.txt" it was made from.
struct TMacroNode {
  std::string caption;
  int line = -1;
  std::vector<TMacroNode> entries;
};

// The tree of the lines of "tool.txt": a line starting with "-" is a group, any other line an
// entry of the group above it (none above: ignored); blank lines are ignored.
std::vector<TMacroNode> ParseToolList(const std::vector<std::string>& lines);

// A shortcut as "menu_macro.txt" writes it ("Ctrl+T", "Shift+F5", "Ctrl+Alt+Del") in the form
// the menus take; "" when it is empty or not recognised.
std::string ToolShortcutOf(std::string_view text);

class TMacroTab {
 public:
  // Takes part in the window's start-up (the Tool menu), its tool-tab reloads and the tab's
  // activation, and registers the command of the Tool menu's entries.
  explicit TMacroTab(const THost& host);
  TMacroTab(const TMacroTab&) = delete;
  TMacroTab& operator=(const TMacroTab&) = delete;

  std::vector<TMacroNode> treeMacro;
  bool firstExpanded = false;  // the first group is shown open with everything below it
  int selectedGroup = -1;      // the selected node: a group, or an entry of it
  int selectedEntry = -1;      // -1: the group itself

  bool Built() const { return built_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  const std::vector<std::string>& ToolFileList() const { return toolFiles_; }
  // Grows with every change of the tree (the view shows it again).
  std::uint64_t Revision() const { return revision_; }

  void BuildMacroTree();
  void treeMacroClick();
  void treeMacroDblClick();
  void FileDropMacroFileDrop(const std::vector<std::string>& paths);
  void BuildToolMenu();
  void ToolMenuItemClick(int tag);

  // Runs an Orvanta script with the runtime; set by whoever runs programs.
  std::function<void(const std::string& path)> RunTool;
  // Starts a command line without waiting (RunCommand); a seam for tests.
  std::function<bool(std::string_view commandLine)> StartCommand;

 private:
  const TMacroNode* SelectedNode() const;
  std::string SelectedLine() const;
  void Open(const std::string& path, bool quoted);

  THost host_;
  std::vector<std::string> lines_;
  std::vector<std::string> toolFiles_;
  bool built_ = false;
  std::uint64_t revision_ = 0;
};

}  // namespace orv
