#pragma once

// The clipboard history list: newest first, at most twenty single-line entries.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class TClipHistory {
 public:
  static constexpr std::size_t kMaxEntries = 20;
  static constexpr std::size_t kMaxTextBytes = 1024;

  const std::vector<std::string>& Entries() const { return entries_; }
  void Assign(std::vector<std::string> entries) {
    entries_ = std::move(entries);
    ++revision_;
  }
  void Clear() {
    entries_.clear();
    ++revision_;
  }
  // Grows with every change of the list (the clipboard tab shows it again).
  std::uint64_t Revision() const { return revision_; }

  // A text already listed (compared without letter case, before trimming) moves to the top;
  // otherwise its lines go on top in order. Texts longer than 1024 bytes are cut first.
  void Add(std::string_view text);

  // The history file, one entry a line, newest first. Loading a missing file leaves the list
  // unchanged and takes every line of an existing one; saving writes only into an existing
  // folder. False when nothing was read or written.
  bool LoadFromFile(std::string_view path);
  bool SaveToFile(std::string_view path) const;
  // The same without the checks: throw orv::Error, with the system's reason, when the file
  // cannot be read or written.
  void ReadFromFile(std::string_view path);
  void WriteToFile(std::string_view path) const;

 private:
  std::vector<std::string> entries_;
  std::uint64_t revision_ = 0;
};

}  // namespace orv
