#pragma once

// The window role of the main window: activation and the focus by control name, the tool tabs,
// where an editor's caret is on the screen, the command table, the menu bar, and the registries
// through which the subsystems take part in the window's moments.

#include <optional>
#include <string>
#include <string_view>

namespace orv {

class TCommandTable;
class TEditorEx;
class THostRegistries;
class TMenuTree;

// Where on the screen an editor's caret stands: the top-left of its cell and the row height,
// in screen pixels (a popup opens under the word).
struct TScreenCaret {
  int left = 0;
  int top = 0;
  int rowHeight = 0;
  int charWidth = 0;
};

class TWindowHost {
 public:
  virtual ~TWindowHost() = default;

  virtual void ActivateWindow() = 0;
  // Expands a collapsed tool panel and makes the tab of that control name active.
  virtual void ShowToolTab(std::string_view tab) = 0;
  virtual void SetFocus(std::string_view control) = 0;  // by control name ("edtMain", ...)
  virtual const std::string& FocusedControl() const = 0;
  // Where the editor's caret is on the screen; nothing while no window shows it.
  virtual std::optional<TScreenCaret> CaretOnScreen(TEditorEx& editor) = 0;
  // Every command of the menus, the toolbar and the subsystems; a subsystem registers its own
  // and runs another's by name.
  virtual TCommandTable& Commands() = 0;
  // The menu bar (a subsystem fills a submenu of its own at run time: the Tool menu).
  virtual TMenuTree& MainMenu() = 0;
  virtual THostRegistries& Registries() = 0;
};

}  // namespace orv
