#pragma once

// The command tab: the command definition file as a tree of groups and subgroups with the
// commands of the selected one in a list, the two name tables (commands, GUI properties) that
// every word is looked up in, and the word information line in the status bar. Commands are
// inserted from here in the call form of the current language, and the arguments of a typed
// command are completed.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "forms/ListItems.h"
#include "forms/MenuModel.h"
#include "forms/TreeNodes.h"
#include "foundation/csvDB.h"
#include "foundation/hash.h"
#include "shell/host/Host.h"

namespace orv {

class TCommandTab {
 public:
  explicit TCommandTab(const THost& host);
  TCommandTab(const TCommandTab&) = delete;
  TCommandTab& operator=(const TCommandTab&) = delete;

  // ------------------------------------------------------------------ the tables
  // Reads command.txt of the tools folder (or of the application folder) into the table, the
  // tree and the command names, and prop.txt into the property names. Replaces what was there.
  void LoadCommandTables();
  bool Loaded() const { return loaded_; }
  const TCsvDb& CommandTable() const { return table_; }
  const THash& CommandNames() const { return commandNames_; }
  const THash& PropertyNames() const { return propertyNames_; }

  // The record of a word: a property of that exact name first, then a command whatever
  // okurigana it is written with; a topic particle "は" at its end is ignored. Null when
  // nothing describes it.
  const THashNode* FindWord(std::string_view word) const;
  // Sets the status bar to the word's information line, or clears it.
  void ShowWordInfo(std::string_view word);

  // ------------------------------------------------------------------ the tab's handlers
  void treeCmdChange(int node);
  void treeCmdKeyDown(int& key);
  void viewCmdChange(int item);
  void viewCmdKeyPress(std::string& key);
  void viewCmdEnter() { CommandListFocused = true; }
  void viewCmdExit() { CommandListFocused = false; }
  // Inserts the command of the word information line at the active editor's caret.
  void viewCmdDblClick();
  // The text a drag of the selected command carries (its call form); nothing without one.
  std::optional<std::string> DraggedCommand() const;

  // ------------------------------------------------------------------ menu commands
  void mnuWriteCmdArgClick();
  void mnuArgDelimClick();

  TTreeNodes treeCmd;
  TListItems viewCmd;
  TMenuTree popCommand;
  bool CommandListFocused = false;
  // The completion flag: set while word completion's popup is open, cleared when it closes or
  // an argument completion ends it. While it is set, the popup takes the characters typed.
  bool CompletionOpen = false;

 private:
  void LoadPropertyNames();

  THost host_;
  TCsvDb table_;
  THash commandNames_;
  THash propertyNames_;
  bool loaded_ = false;
};

// A word without a topic particle "は" at its end.
std::string WithoutTopicParticle(std::string_view word);

// The tree of the command table's groups ("+") and subgroups ("-") in one batch, and a record
// in `names` for every entry ("|"); a later entry of the same name replaces an earlier one.
void BuildCommandTree(const TCsvDb& table, TTreeNodes& tree, THash& names);
// The property list (prop.txt, tab-separated): one record per line. Throws Error when the
// file cannot be read.
void LoadPropertyList(std::string_view path, THash& names);

}  // namespace orv
