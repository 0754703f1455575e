/*
 * Finds items by name with a depth-first search through the nested item vectors. The check,
 * enabled and visible setters reach items through Item(), which throws for an unknown name, and
 * they bump stateRevision_ only when the value actually changes. SetRoots and SetItems always bump
 * structureRevision_; SetTag bumps neither counter. Click resolves an item and runs its command
 * through the command table.
 */
#include "forms/MenuModel.h"

#include <stdexcept>

#include "forms/CommandTable.h"
#include "foundation/cp932.h"

namespace orv {

namespace {

template <typename Item>
Item* FindIn(std::vector<Item>& items, std::string_view name) {
  for (Item& item : items) {
    if (item.name == name) return &item;
    if (Item* found = FindIn(item.items, name)) return found;
  }
  return nullptr;
}

}  // namespace

TMenuItem MenuSeparator() {
  TMenuItem item;
  item.caption = "-";
  return item;
}

TMenuItem PopupItem(const char* name, const char* utf8Caption) {
  TMenuItem item;
  item.name = item.command = name;
  item.caption = Sjis(utf8Caption);
  return item;
}

void TMenuTree::SetRoots(std::vector<TMenuItem> roots) {
  roots_ = std::move(roots);
  ++structureRevision_;
}

void TMenuTree::SetItems(std::string_view name, std::vector<TMenuItem> items) {
  Item(name).items = std::move(items);
  ++structureRevision_;
}

const TMenuItem* TMenuTree::Find(std::string_view name) const {
  // An empty name returns null; otherwise it would match the first separator, whose name is empty.
  return name.empty() ? nullptr : FindIn(const_cast<std::vector<TMenuItem>&>(roots_), name);
}

const TMenuItem& TMenuTree::operator[](std::string_view name) const {
  const TMenuItem* item = Find(name);
  if (!item) throw std::out_of_range("no menu item " + std::string(name));
  return *item;
}

// The const_cast only reaches items that roots_ of this non-const tree owns.
TMenuItem& TMenuTree::Item(std::string_view name) { return const_cast<TMenuItem&>((*this)[name]); }

void TMenuTree::SetChecked(std::string_view name, bool checked) {
  TMenuItem& item = Item(name);
  // No bump for an unchanged value, so repeated refreshes make the view rebuild nothing.
  if (item.checked == checked) return;
  item.checked = checked;
  ++stateRevision_;
}

void TMenuTree::SetEnabled(std::string_view name, bool enabled) {
  TMenuItem& item = Item(name);
  if (item.enabled == enabled) return;
  item.enabled = enabled;
  ++stateRevision_;
}

void TMenuTree::SetVisible(std::string_view name, bool visible) {
  TMenuItem& item = Item(name);
  if (item.visible == visible) return;
  item.visible = visible;
  ++stateRevision_;
}

// A tag change bumps no revision, since the view shows no tag.
void TMenuTree::SetTag(std::string_view name, int tag) { Item(name).tag = tag; }

bool TMenuTree::IsEnabled(const TMenuItem& item) const {
  if (!item.enabled) return false;
  // A submenu counts as usable without any command.
  if (item.IsSubmenu()) return true;
  // Without a command table, no leaf item is usable.
  return commands_ && commands_->Has(item.command);
}

bool TMenuTree::Click(std::string_view name) {
  const TMenuItem* item = Find(name);
  // An unknown name gives false here instead of the throw of operator[]. IsEnabled passing also
  // guarantees commands_ is set below.
  if (!item || item->IsSubmenu() || !IsEnabled(*item)) return false;
  // The command may rebuild this very menu (the recent files): what it needs is copied first.
  const std::string command = item->command;
  const int tag = item->tag;
  return commands_->Run(command, tag);
}

}  // namespace orv
