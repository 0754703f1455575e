#pragma once

// A list of captions with pictures as a list view shows it (the icons of the command list),
// with the selected item. The view rebuilds its widgets when the revision grows.

#include <cstdint>
#include <string>
#include <vector>

namespace orv {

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

}  // namespace orv
