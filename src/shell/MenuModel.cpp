/*
 * Finds menu items by control name with a depth-first walk over the roots and their submenus, and
 * presses them the way a click would.
 */
#include "shell/MenuModel.h"

#include <stdexcept>

namespace orv {

namespace {

template <typename Item>
Item* FindIn(std::vector<Item>& items, std::string_view name) {
  for (Item& item : items) {
    // An item is checked before its submenu, and earlier roots before later ones, so with
    // duplicate names the first found wins.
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

TMenuItem* TMenuTree::Find(std::string_view name) {
  // An empty name returns nullptr, so separators, which have no name, are never found.
  return name.empty() ? nullptr : FindIn(roots, name);
}

const TMenuItem* TMenuTree::Find(std::string_view name) const {
  // The lookup changes nothing, so the const overloads reuse the mutable ones.
  return const_cast<TMenuTree*>(this)->Find(name);
}

TMenuItem& TMenuTree::operator[](std::string_view name) {
  TMenuItem* item = Find(name);
  if (!item) throw std::out_of_range("no menu item " + std::string(name));
  return *item;
}

const TMenuItem& TMenuTree::operator[](std::string_view name) const {
  return const_cast<TMenuTree&>(*this)[name];
}

bool TMenuTree::Click(std::string_view name) {
  TMenuItem* item = Find(name);
  if (!item || !item->enabled || !item->onClick) return false;
  // The handler may rebuild this very menu (the recent files), so it runs from a copy.
  const std::function<void()> handler = item->onClick;
  handler();
  return true;
}

}  // namespace orv
