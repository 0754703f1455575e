#pragma once

// Writing a pack of named files, and joining it to a base program. Neither ever throws: both
// report failure as false, and the caller says so to the user.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv {

struct TMixEntry {
  std::string source;      // the file whose content is stored (Shift-JIS path)
  std::string storedName;  // as given; the pack holds it upper-cased
  std::uint8_t flag = 0;   // 1: enciphered
  // The content itself, when it is not the source file's bytes (a text converted for the pack).
  std::optional<std::string> content;
};

class TFileMixWriter {
 public:
  // Appends an entry; nothing is looked at yet.
  void AddEntry(std::string source, std::string storedName, std::uint8_t flag);
  // Appends an entry that stores `content` in place of the bytes of `source`.
  void AddContent(std::string source, std::string content, std::string storedName,
                  std::uint8_t flag);
  const std::vector<TMixEntry>& Entries() const { return entries_; }

  // Writes the pack of all entries, in order, to `target` (created or truncated; a work file,
  // so a symbolic link, a file of another account or one with other names there is refused)
  // in one pass:
  // each entry is read whole, enciphered when its flag says so, and its record is patched in
  // place as its content is written. False when anything failed (a source missing or
  // unreadable, more than 65,535 entries, a pack of 4 GiB or more, the target not writable);
  // what was written until then stays.
  bool WritePack(const std::string& target) const;

 private:
  std::vector<TMixEntry> entries_;
};

// Makes `target` the whole content of `first` followed by the whole content of `second`. The
// result is written to a new file beside `target` and renamed over it, so a failure leaves an
// existing target as it was; it takes the permission bits of `first` (a program stays
// runnable) without set-user-ID and set-group-ID. A symbolic link at `target` is written
// through. False on any failure.
bool JoinFiles(const std::string& target, const std::string& first, const std::string& second);

}  // namespace orv
