#pragma once

// Models of the small controls the forms hold; the Qt views show them and write them back.

#include <string>
#include <vector>

namespace orv {

struct TListModel {
  std::vector<std::string> items;
  int itemIndex = -1;  // the selected item, -1 for none
};

struct TComboModel {
  std::vector<std::string> items;
  std::string text;  // the shown text: an item or whatever was typed
};

}  // namespace orv
