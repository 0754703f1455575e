#pragma once

// The tree and list models of the reference tabs: what a tree view or a list view shows, with
// the selected node or item. The Qt views rebuild their widgets when a model's revision grows.

#include <cstdint>
#include <string>
#include <vector>

#include "shell/MenuModel.h"

namespace orv {

struct TTreeNode {
  std::string caption;  // Shift-JIS
  int image = -1;       // index in the tool tabs' image list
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

struct TListItem {
  std::string caption;  // Shift-JIS
  int image = -1;
};

class TListItems {
 public:
  void Add(std::string caption, int image);
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }
  const TListItem& operator[](int index) const { return items_[static_cast<std::size_t>(index)]; }
  bool Valid(int index) const { return index >= 0 && index < Count(); }

  int Selected = -1;
  std::uint64_t Revision() const { return revision_; }

 private:
  std::vector<TListItem> items_;
  std::uint64_t revision_ = 0;
};

// An item of a tab's popup menu that runs the command of its own name.
TMenuItem PopupItem(const char* name, const char* utf8Caption);

}  // namespace orv
