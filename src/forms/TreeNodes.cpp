/*
 * Stores nodes in one vector in the order they were added, each holding its parent's index. Add
 * returns the new node's index and turns an invalid parent into a top-level node, which keeps each
 * parent ahead of its children. Children scans every node each call.
 */
#include "forms/TreeNodes.h"

namespace orv {

int TTreeNodes::Add(int parent, std::string caption, int image, int selectedImage) {
  // An invalid parent becomes -1: parent 5 in a tree of 3 nodes adds a top-level node.
  nodes_.push_back({std::move(caption), image, selectedImage, Valid(parent) ? parent : -1});
  ++revision_;
  return Count() - 1;
}

void TTreeNodes::Clear() {
  nodes_.clear();
  Selected = -1;
  ++revision_;
}

std::vector<int> TTreeNodes::Children(int parent) const {
  std::vector<int> children;
  for (int i = 0; i < Count(); ++i) {
    if (nodes_[static_cast<std::size_t>(i)].parent == parent) children.push_back(i);
  }
  return children;
}

}  // namespace orv
