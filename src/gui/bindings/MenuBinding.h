#pragma once

// One menu tree of a form shown as Qt actions: the menu bar, a popup menu or a drop-down. The
// actions are built anew only when the tree's items changed (its structure revision grew);
// when only checks, enabled or visible states changed, or commands were registered, the
// existing actions take the new states. A triggered action clicks the item in the tree.

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/MenuModel.h"

class QAction;
class QMenu;
class QWidget;

namespace orv {

class TCommandTable;

class MenuBinding : public QObject {
  Q_OBJECT

 public:
  // `target` receives the actions (a QMenuBar or a QMenu); `run` runs a click the way the
  // window runs every user action.
  MenuBinding(TMenuTree& tree, const TCommandTable& commands, QWidget* target,
              std::function<void(const std::function<void()>&)> run, QObject* parent);

  // Shows the tree as it is now: rebuilds or refreshes states, whichever its revisions ask.
  // True when the actions were built anew.
  bool Show();
  // The action of an item (or the menu action of a submenu) by its control name.
  QAction* Action(std::string_view name) const;
  // The actions that carry a shortcut.
  std::vector<QAction*> ShortcutActions() const;

 private:
  struct Bound {
    const TMenuItem* item;  // valid while the structure revision is the one shown
    std::string name;
    QAction* action;
  };

  void Rebuild();
  void AddItems(QWidget* menu, const std::vector<TMenuItem>& items);
  void ShowStates();

  TMenuTree& tree_;
  const TCommandTable& commands_;
  QWidget* target_;
  std::function<void(const std::function<void()>&)> run_;
  QObject* owner_ = nullptr;   // owns the actions of the current build
  std::vector<QMenu*> menus_;  // its submenus (children of the target)
  std::vector<Bound> bound_;
  std::uint64_t shownStructure_ = ~std::uint64_t{0};
  std::uint64_t shownState_ = ~std::uint64_t{0};
  std::uint64_t shownCommands_ = ~std::uint64_t{0};
};

}  // namespace orv
