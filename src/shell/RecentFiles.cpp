#include "shell/RecentFiles.h"

#include <algorithm>

#include "foundation/sjis.h"

namespace orv {

void TRecentFiles::LoadStored(std::string_view stored) {
  entries_.clear();
  // Only the newest seven are ever shown; the list is cut from the end before it is split, so
  // a settings file with a list of any length is read at once.
  std::size_t begin = stored.size();
  for (std::size_t kept = 0; begin > 0;) {
    const std::size_t semicolon = stored.rfind(';', begin - 1);
    const std::size_t from = semicolon == std::string_view::npos ? 0 : semicolon + 1;
    if (from < begin) {  // a non-empty piece
      if (kept == kMaxEntries) break;
      ++kept;
    }
    begin = semicolon == std::string_view::npos ? 0 : semicolon;
  }
  for (std::string& piece : SplitByChar(';', stored.substr(begin))) {
    if (!piece.empty()) entries_.push_back(std::move(piece));
  }
}

bool TRecentFiles::Storable(std::string_view name) {
  return name.find_first_of(std::string_view(";\r\n\0", 4)) == std::string_view::npos;
}

std::string TRecentFiles::Stored() const {
  std::string stored;
  for (const std::string& entry : entries_) stored += entry + ";";
  return stored;
}

bool TRecentFiles::Add(std::string_view name) {
  if (name.empty() || !Storable(name)) return false;
  for (const std::string& entry : entries_) {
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
