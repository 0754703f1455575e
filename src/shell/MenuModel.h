#pragma once

// Menus, the toolbar and popup menus as data: the Qt layer walks these tables to build its
// actions and calls the same handlers a test calls. An item whose handler is not built yet
// is present and disabled.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct TMenuItem {
  std::string name;      // control name ("mnuNew"); empty for a separator
  std::string caption;   // Shift-JIS, with "&" before the access key; "-" for a separator
  std::string shortcut;  // key name as the Qt layer parses it ("Ctrl+N", "Shift+F9"), or ""
  bool checked = false;
  bool enabled = true;
  bool visible = true;
  std::function<void()> onClick;
  std::vector<TMenuItem> items;  // a submenu when not empty (or when `submenu` is set)
  bool submenu = false;          // a submenu that may be empty (filled at run time)
  int tag = 0;                   // a number the handler reads (the recent-file index)

  bool IsSeparator() const { return caption == "-"; }
};

TMenuItem MenuSeparator();

// A tree of menu items with look-up by control name.
class TMenuTree {
 public:
  std::vector<TMenuItem> roots;

  TMenuItem* Find(std::string_view name);
  const TMenuItem* Find(std::string_view name) const;
  // Throws std::out_of_range for an unknown name: a typo is a programming error.
  TMenuItem& operator[](std::string_view name);
  const TMenuItem& operator[](std::string_view name) const;
  // Presses an item as the user would: only an enabled item with a handler runs.
  // False when nothing ran.
  bool Click(std::string_view name);
};

struct TToolButton {
  std::string name;          // "btnNew"; empty for a separator
  std::string hint;          // Shift-JIS
  int imageIndex = -1;       // index in the main image list
  std::string dropDownMenu;  // the popup shown by the arrow ("popHistory"), or ""
  std::function<void()> onClick;
  bool enabled = true;
};

}  // namespace orv
