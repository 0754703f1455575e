/*
 * Mirrors a TMenuTree as QActions and QMenus on a target widget, rebuilding them only when the
 * tree's structure revision changes and otherwise refreshing visibility, enabled and checked state
 * when the state or command revision moves. A triggered action passes a call of tree_.Click with
 * its item's name to run_. bound_ ties each action to its item and name for ShowStates, Action and
 * ShortcutActions.
 */
#include "gui/bindings/MenuBinding.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QString>
#include <QWidget>
#include <string>

#include "forms/CommandTable.h"
#include "gui/bindings/QtUi.h"

namespace orv {

MenuBinding::MenuBinding(TMenuTree& tree, const TCommandTable& commands, QWidget* target,
                         std::function<void(const std::function<void()>&)> run, QObject* parent)
    : QObject(parent), tree_(tree), commands_(commands), target_(target), run_(std::move(run)) {}

// Returns true only when the actions were rebuilt; a state-only change refreshes them and still
// returns false.
bool MenuBinding::Show() {
  const bool rebuild = tree_.StructureRevision() != shownStructure_;
  if (rebuild) {
    Rebuild();
  } else if (tree_.StateRevision() == shownState_ && commands_.Revision() == shownCommands_) {
    return false;
  }
  ShowStates();
  return rebuild;
}

void MenuBinding::Rebuild() {
  // The old actions may be running the click that changed the tree: they go later.
  for (QAction* action : target_->actions()) target_->removeAction(action);
  // Plain actions are children of owner_, so deleting it later frees them all at once.
  if (owner_) owner_->deleteLater();
  for (QMenu* menu : menus_) menu->deleteLater();
  menus_.clear();
  owner_ = new QObject(this);
  bound_.clear();
  AddItems(target_, tree_.Roots());
  shownStructure_ = tree_.StructureRevision();
}

void MenuBinding::AddItems(QWidget* menu, const std::vector<TMenuItem>& items) {
  for (const TMenuItem& item : items) {
    QAction* action = nullptr;
    if (item.IsSeparator()) {
      action = new QAction(owner_);
      action->setSeparator(true);
    } else if (item.IsSubmenu()) {
      // Submenus are parented to target_, not owner_, so menus_ tracks them for deletion.
      auto* sub = new QMenu(ToQString(item.caption), target_);
      menus_.push_back(sub);
      sub->setObjectName(QString::fromStdString(item.name));
      AddItems(sub, item.items);
      action = sub->menuAction();
    } else {
      action = new QAction(ToQString(item.caption), owner_);
      action->setObjectName(QString::fromStdString(item.name));
      if (!item.shortcut.empty()) {
        action->setShortcut(QKeySequence::fromString(QString::fromStdString(item.shortcut),
                                                     QKeySequence::PortableText));
      }
      // The name is copied, so the handler does not point into the item.
      const std::string name = item.name;
      connect(action, &QAction::triggered, this,
              [this, name] { run_([this, &name] { tree_.Click(name); }); });
    }
    menu->addAction(action);
    // Keeps a pointer into the tree's items, which ShowStates reads.
    bound_.push_back({&item, item.name, action});
  }
}

void MenuBinding::ShowStates() {
  for (const Bound& b : bound_) {
    b.action->setVisible(b.item->visible);
    b.action->setEnabled(tree_.IsEnabled(*b.item));
    // Only plain actions are made checkable; an unchecked item is made not checkable at all.
    if (!b.action->isSeparator() && !b.action->menu()) {
      b.action->setCheckable(b.item->checked);
      b.action->setChecked(b.item->checked);
    }
  }
  shownState_ = tree_.StateRevision();
  shownCommands_ = commands_.Revision();
}

QAction* MenuBinding::Action(std::string_view name) const {
  for (const Bound& b : bound_) {
    // Unnamed entries never match, even when the name asked for is empty.
    if (!b.name.empty() && b.name == name) return b.action;
  }
  return nullptr;
}

std::vector<QAction*> MenuBinding::ShortcutActions() const {
  std::vector<QAction*> actions;
  for (const Bound& b : bound_) {
    if (!b.action->shortcut().isEmpty()) actions.push_back(b.action);
  }
  return actions;
}

}  // namespace orv
