#pragma once

// Menus, the toolbar and popup menus as data: the Qt layer walks these trees to build its
// actions, and a click runs the item's command from the command table, the same handler a
// test runs. An item whose command is not registered yet is shown disabled.
//
// Every change goes through the tree, which counts it: a change of the items themselves
// (added, removed, captions) grows StructureRevision, a change of a check, enabled or visible
// state grows StateRevision. A view rebuilds only what a grown counter says has changed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class TCommandTable;

struct TMenuItem {
  std::string name;      // control name ("mnuNew"); empty for a separator
  std::string caption;   // Shift-JIS, with "&" before the access key; "-" for a separator
  std::string shortcut;  // key name as the Qt layer parses it ("Ctrl+N", "Shift+F9"), or ""
  std::string command;   // the command a click runs; empty for a submenu or a separator
  bool checked = false;
  bool enabled = true;  // the item's own state; it also needs its command to be usable
  bool visible = true;
  std::vector<TMenuItem> items;  // a submenu when not empty (or when `submenu` is set)
  bool submenu = false;          // a submenu that may be empty (filled at run time)
  int tag = 0;                   // handed to a tagged command (which recent file, which mode)

  bool IsSeparator() const { return caption == "-"; }
  bool IsSubmenu() const { return submenu || !items.empty(); }
};

TMenuItem MenuSeparator();
// An item that runs the command of its own name (the items of a tab's popup menu); the caption
// is written readable and held in Shift-JIS.
TMenuItem PopupItem(const char* name, const char* utf8Caption);

// A tree of menu items with look-up by control name.
class TMenuTree {
 public:
  // The commands the items run; without a table no item can be clicked.
  explicit TMenuTree(const TCommandTable* commands = nullptr) : commands_(commands) {}

  const std::vector<TMenuItem>& Roots() const { return roots_; }
  void SetRoots(std::vector<TMenuItem> roots);
  // Replaces the children of an item (a submenu filled at run time).
  void SetItems(std::string_view name, std::vector<TMenuItem> items);

  const TMenuItem* Find(std::string_view name) const;
  // Throws std::out_of_range for an unknown name: a typo is a programming error.
  const TMenuItem& operator[](std::string_view name) const;

  void SetChecked(std::string_view name, bool checked);
  void SetEnabled(std::string_view name, bool enabled);
  void SetVisible(std::string_view name, bool visible);
  void SetTag(std::string_view name, int tag);

  // Whether a click on the item runs something: enabled, and its command registered.
  bool IsEnabled(const TMenuItem& item) const;
  bool IsEnabled(std::string_view name) const { return IsEnabled((*this)[name]); }
  // Presses an item as the user would: only a usable item runs. False when nothing ran.
  bool Click(std::string_view name);

  std::uint64_t StructureRevision() const { return structureRevision_; }
  std::uint64_t StateRevision() const { return stateRevision_; }

 private:
  TMenuItem& Item(std::string_view name);

  const TCommandTable* commands_;
  std::vector<TMenuItem> roots_;
  std::uint64_t structureRevision_ = 0;
  std::uint64_t stateRevision_ = 0;
};

struct TToolButton {
  std::string name;          // "btnNew"; empty for a separator
  std::string hint;          // Shift-JIS
  int imageIndex = -1;       // index in the main image list
  std::string dropDownMenu;  // the popup shown by the arrow ("popHistory"), or ""
  std::string command;       // the command it shares with its menu item ("mnuNew")
};

}  // namespace orv
