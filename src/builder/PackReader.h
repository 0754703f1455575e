#pragma once

// Reading a pack back: finding it at the end of a file, listing its records, deciphering an
// entry and extracting them all into a folder. A pack is outside input: every offset and size
// is checked against the file, and extraction keeps every name inside its folder. Errors are
// orv::Error with a message for the user.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct TPackEntry {
  std::string name;          // the stored name, Shift-JIS, up to its first zero byte
  std::uint32_t offset = 0;  // from the pack's first byte
  std::uint32_t size = 0;
  std::uint8_t flag = 0;
};

class TPack {
 public:
  // The pack at the end of the bytes: the last "fMix" whose pack size equals the number of
  // bytes from it to the end (a full executable's base, the runtime, holds the literal too).
  static TPack Find(std::string bytes);
  static TPack ReadFile(const std::string& path);  // Shift-JIS path

  std::size_t Start() const { return start_; }  // where the pack begins in the file
  const std::vector<TPackEntry>& Entries() const { return entries_; }
  // The entry of that stored name (compared as stored, upper-case); null when there is none.
  const TPackEntry* FindEntry(std::string_view name) const;
  // The content as it was packed (deciphered when its flag is 1).
  std::string Content(const TPackEntry& entry) const;

 private:
  TPack(std::string bytes, std::size_t start);

  std::string bytes_;
  std::size_t start_ = 0;
  std::vector<TPackEntry> entries_;
};

// Where an entry goes below a folder: its name's parts, split at "\" and "/" (stepping
// Shift-JIS characters), without empty and "." parts. Throws orv::Error for a name that would
// leave the folder (an absolute name or a ".." part), that names nothing, or that holds bytes
// that are no CP932 character.
std::vector<std::string> EntryPathParts(std::string_view name);

// Writes every entry, deciphered, below `folder` (made when missing), a "\" or "/" in a name
// making sub-folders. Every name is checked before anything is written; a symbolic link met on
// the way is never followed.
void ExtractPack(const TPack& pack, const std::string& folder);

}  // namespace orv
