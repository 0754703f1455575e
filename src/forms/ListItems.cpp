/*
 * Appends captioned items and clears the list, bumping the revision each time so the view
 * rebuilds; Clear also resets the selection to none.
 */
#include "forms/ListItems.h"

namespace orv {

void TListItems::Add(std::string caption, int image) {
  items_.push_back({std::move(caption), image});
  ++revision_;
}

void TListItems::Clear() {
  items_.clear();
  Selected = -1;
  ++revision_;
}

}  // namespace orv
