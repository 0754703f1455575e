/*
 * Implements the tree and list models. Each Add or Clear bumps the revision the views watch, and
 * Clear also resets the selection to -1.
 */
#include "reference/ViewModels.h"

#include "foundation/cp932.h"

namespace orv {

int TTreeNodes::Add(int parent, std::string caption, int image, int selectedImage) {
  // A parent index that is not an existing node makes a top-level node. This is what keeps parents
  // before their children.
  nodes_.push_back({std::move(caption), image, selectedImage, Valid(parent) ? parent : -1});
  ++revision_;
  return Count() - 1;
}

void TTreeNodes::Clear() {
  nodes_.clear();
  Selected = -1;
  ++revision_;
}

// A linear scan over all nodes; -1 gives the top-level ones.
std::vector<int> TTreeNodes::Children(int parent) const {
  std::vector<int> children;
  for (int i = 0; i < Count(); ++i) {
    if (nodes_[static_cast<std::size_t>(i)].parent == parent) children.push_back(i);
  }
  return children;
}

void TListItems::Add(std::string caption, int image) {
  items_.push_back({std::move(caption), image});
  ++revision_;
}

void TListItems::Clear() {
  items_.clear();
  Selected = -1;
  ++revision_;
}

TMenuItem PopupItem(const char* name, const char* utf8Caption) {
  TMenuItem item;
  // The name doubles as the command name, so choosing the item runs the command of the same name.
  item.name = item.command = name;
  item.caption = Sjis(utf8Caption);
  return item;
}

}  // namespace orv
