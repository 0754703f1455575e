#pragma once

// A tree as a tree view shows it, with the selected node. The view rebuilds its widgets when
// the revision grows.

#include <cstdint>
#include <string>
#include <vector>

namespace orv {

struct TTreeNode {
  std::string caption;  // Shift-JIS
  int image = -1;       // index in the image list of the view
  int selectedImage = -1;
  int parent = -1;  // the index of the parent node; -1 for a top-level node
};

// Nodes in the order they were added: a parent always stands before its children.
class TTreeNodes {
 public:
  int Add(int parent, std::string caption, int image, int selectedImage);
  void Clear();
  int Count() const { return static_cast<int>(nodes_.size()); }
  const TTreeNode& operator[](int index) const { return nodes_[static_cast<std::size_t>(index)]; }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  std::vector<int> Children(int parent) const;  // -1: the top-level nodes

  int Selected = -1;
  std::uint64_t Revision() const { return revision_; }

 private:
  std::vector<TTreeNode> nodes_;
  std::uint64_t revision_ = 0;
};

}  // namespace orv
