#include "shell/RecentFiles.h"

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
    if (SameTextMb(entry, name)) return false;
  }
  entries_.emplace_back(name);
  if (entries_.size() > kMaxEntries) entries_.erase(entries_.begin());
  return true;
}

void TRecentFiles::MoveToEnd(std::size_t index) {
  if (index >= entries_.size()) return;
  std::string entry = std::move(entries_[index]);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  entries_.push_back(std::move(entry));
}

}  // namespace orv
