#pragma once

// Reading a pack back: finding it at the end of a file, listing its records, deciphering an
// entry and extracting them all into a folder. A pack is outside input: every offset and size
// is checked against the file, entries may neither overlap nor share a name, and extraction
// keeps every name inside its folder. Errors are orv::Error with a message for the user.

#include <cstdint>
#include <memory>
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
  // Where a pack's bytes come from: memory or an open file.
  class Source;

  // The pack at the end of the bytes: the last "fMix" whose pack size equals the number of
  // bytes from it to the end (a full executable's base, the runtime, holds the literal too).
  static TPack Find(std::string bytes);
  // The same at the end of a file (Shift-JIS path), of which only the pack's header and
  // records are read; contents are read when asked for. A pack is less than 4 GiB long, so
  // nothing before the file's last 4 GiB is looked at.
  static TPack ReadFile(const std::string& path);

  std::uint64_t Start() const { return start_; }  // where the pack begins in the file
  const std::vector<TPackEntry>& Entries() const { return entries_; }
  // The entry of that stored name (compared as stored, upper-case); null when there is none.
  const TPackEntry* FindEntry(std::string_view name) const;
  // The content as it was packed (deciphered when its flag is 1). Throws Error when the file
  // can no longer be read.
  std::string Content(const TPackEntry& entry) const;

 private:
  TPack(std::shared_ptr<const Source> source, std::uint64_t start);
  static TPack FindIn(std::shared_ptr<const Source> source);

  std::shared_ptr<const Source> source_;
  std::uint64_t start_ = 0;
  std::vector<TPackEntry> entries_;
};

// A name as the file it becomes: "\\" and "/" alike, empty and "." parts gone, letters in one
// case. A pack whose entries share a key is refused, and the builder never writes one.
std::string PackEntryKey(std::string_view name);

// The most bytes one extraction writes: a pack cannot hold more than 4 GiB of content, but a
// folder of that size is no script's.
inline constexpr std::uint64_t kMaxExtractedBytes = std::uint64_t{1} << 30;

// Where an entry goes below a folder: its name's parts, split at "\" and "/" (stepping
// Shift-JIS characters), without empty and "." parts. Throws orv::Error for a name that would
// leave the folder (an absolute name or a ".." part), that names nothing, or that holds bytes
// that are no CP932 character.
std::vector<std::string> EntryPathParts(std::string_view name);

// Writes every entry, deciphered, below `folder` (made when missing), a "\" or "/" in a name
// making sub-folders. Every name is checked before anything is written, the entries are
// written into a new folder of their own first and only moved into `folder` once all of them
// are whole, so a failed extraction leaves nothing behind. A symbolic link met in `folder` is
// never followed, and an existing folder never gives way to a file.
void ExtractPack(const TPack& pack, const std::string& folder);

}  // namespace orv
