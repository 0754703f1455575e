#pragma once

// The recent documents, oldest first, at most seven. Entries compare without regard to letter
// case when a name is added; entries read from the settings file are kept as they are.

#include <string>
#include <string_view>
#include <vector>

namespace orv {

class TRecentFiles {
 public:
  static constexpr std::size_t kMaxEntries = 7;

  const std::vector<std::string>& Entries() const { return entries_; }

  // The stored form: each path followed by ";". Reading splits at ";" and keeps every
  // non-empty piece.
  void LoadStored(std::string_view stored);
  std::string Stored() const;

  // Appends a name that is not yet listed (ASCII letters compared without case), dropping the
  // oldest entry past seven. A listed name keeps its place. False when nothing changed.
  bool Add(std::string_view name);
  // Moves the entry of the name (the same bytes, else the same without ASCII case) to the end
  // (most recent). False when the name is not listed.
  bool MoveToEnd(std::string_view name);

 private:
  std::vector<std::string> entries_;
};

}  // namespace orv
