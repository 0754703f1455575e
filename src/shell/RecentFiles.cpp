/*
 * Keeps the recent-document list as a vector, oldest first, and converts it to and from the
 * ";"-joined settings string. Add and MoveToEnd are the two ways an entry becomes newest. Add caps
 * the list at kMaxEntries by dropping the front entry, while LoadStored keeps every stored piece
 * without a cap.
 */
#include "shell/RecentFiles.h"

#include <algorithm>

#include "foundation/sjis.h"

namespace orv {

void TRecentFiles::LoadStored(std::string_view stored) {
  entries_.clear();
  for (std::string& piece : SplitByChar(';', stored)) {
    if (!piece.empty()) entries_.push_back(std::move(piece));
  }
}

std::string TRecentFiles::Stored() const {
  std::string stored;
  for (const std::string& entry : entries_) stored += entry + ";";
  return stored;
}

bool TRecentFiles::Add(std::string_view name) {
  if (name.empty()) return false;
  for (const std::string& entry : entries_) {
    // A match that differs only in ASCII case counts as already listed, so adding "A.txt" after
    // "a.txt" changes nothing and returns false.
    if (SameTextMb(entry, name)) return false;
  }
  entries_.emplace_back(name);
  if (entries_.size() > kMaxEntries) entries_.erase(entries_.begin());
  return true;
}

bool TRecentFiles::MoveToEnd(std::string_view name) {
  auto found = std::find(entries_.begin(), entries_.end(), name);
  if (found == entries_.end()) {
    found = std::find_if(entries_.begin(), entries_.end(),
                         [name](const std::string& entry) { return SameTextMb(entry, name); });
  }
  if (found == entries_.end()) return false;
  std::string entry = std::move(*found);
  entries_.erase(found);
  entries_.push_back(std::move(entry));
  return true;
}

}  // namespace orv
