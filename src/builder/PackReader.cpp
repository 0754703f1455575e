/*
 * Locates a pack at the end of a byte source, a string in memory or a file, and parses its header
 * and records into entries. FindPackStart scans backwards for a magic whose stored size reaches
 * exactly to the end. The constructor then checks version, record table bounds, every entry's
 * span, and that entries neither overlap nor share a key. Contents are read lazily through the
 * shared source and deciphered on request. EntryPathParts turns a stored name into safe path parts
 * for extraction.
 */
#include "builder/PackReader.h"

#include <algorithm>
#include <bitset>
#include <limits>
#include <set>
#include <utility>

#include "builder/Cipher.h"
#include "builder/PackFormat.h"
#include "foundation/cp932.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/sjis.h"

namespace orv {

// TPack keeps its source through a shared pointer, so copies of a pack read from the same bytes.
class TPack::Source {
 public:
  virtual ~Source() = default;
  virtual std::uint64_t Size() const = 0;
  // `size` bytes from `offset`, fewer only past the end. Throws Error.
  virtual std::string Read(std::uint64_t offset, std::size_t size) const = 0;
};

namespace {

[[noreturn]] void Broken(std::string_view why) {
  throw Error(Sjis("パックが壊れています: ") + Sjis(why));
}

class MemorySource final : public TPack::Source {
 public:
  explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  std::string Read(std::uint64_t offset, std::size_t size) const override {
    // substr would throw for an offset past the end; asking there gives no bytes instead.
    if (offset >= bytes_.size()) return {};
    return bytes_.substr(static_cast<std::size_t>(offset), size);
  }

 private:
  std::string bytes_;
};

class FileSource final : public TPack::Source {
 public:
  explicit FileSource(const std::string& path) : file_(path) {}
  std::uint64_t Size() const override { return file_.Size(); }
  std::string Read(std::uint64_t offset, std::size_t size) const override {
    std::string bytes(size, '\0');
    // The string is cut to what ReadAt returned, so a read near the end of the file yields fewer
    // bytes.
    bytes.resize(file_.ReadAt(bytes.data(), size, offset));
    return bytes;
  }

 private:
  FileReader file_;
};

// The start of the last "fMix" whose pack size reaches exactly to the end, read from the end
// backwards a part at a time.
std::optional<std::uint64_t> FindPackStart(const TPack::Source& source) {
  constexpr std::uint64_t kPart = std::uint64_t{1} << 20;
  constexpr std::uint64_t kLongestPack = std::numeric_limits<std::uint32_t>::max();
  const std::uint64_t size = source.Size();
  // The pack size is a 32-bit field, so no valid pack can start before the file's last 2^32-1
  // bytes.
  const std::uint64_t earliest = size > kLongestPack ? size - kLongestPack : 0;
  for (std::uint64_t end = size; end > earliest;) {
    const std::uint64_t begin = std::max(end > kPart ? end - kPart : 0, earliest);
    // Three bytes more, for a magic that begins in this part and ends in the one after.
    const std::uint64_t readEnd = std::min(end + kPackMagic.size() - 1, size);
    const std::string part = source.Read(begin, static_cast<std::size_t>(readEnd - begin));
    for (std::size_t at = part.rfind(kPackMagic); at != std::string::npos;
         at = at == 0 ? std::string::npos : part.rfind(kPackMagic, at - 1)) {
      const std::uint64_t start = begin + at;
      // A magic starting at or after `end` lies in the overlap already searched in the later part.
      // One too close to the end cannot hold a header.
      if (start >= end || size - start < kPackHeaderSize) continue;
      const std::string header = source.Read(start, kPackHeaderSize);
      // Only a stored size that equals the distance to the end is accepted. A 3,000-byte file with
      // "fMix" at 2,000 needs a size field of 1,000.
      if (header.size() == kPackHeaderSize && GetLe32(header, kPackSizeAt) == size - start) {
        return start;
      }
    }
    end = begin;
  }
  return std::nullopt;
}

}  // namespace

std::string PackEntryKey(std::string_view name) {
  std::bitset<256> delimiters;
  delimiters.set('\\');
  delimiters.set('/');
  std::string key;
  for (std::size_t cursor = 0; cursor < name.size();) {
    const std::string part = ReadUntilAny(delimiters, name, cursor);
    // Empty and "." parts are dropped and each kept part ends in "/": "a\.\b" and "A/B" both give
    // "A/B/".
    if (part.empty() || part == ".") continue;
    key += ToUpperMb(part) + "/";
  }
  return key;
}

namespace {

void RefuseOverlapsAndDuplicates(const std::vector<TPackEntry>& entries) {
  // Empty entries are left out: they occupy no bytes, so several may share an offset.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;  // [begin, end) of non-empty ones
  std::set<std::string> keys;
  for (const TPackEntry& entry : entries) {
    if (!keys.insert(PackEntryKey(entry.name)).second) {
      Broken("同じ名前の項目が二つあります。");
    }
    if (entry.size > 0) spans.emplace_back(entry.offset, std::uint64_t{entry.offset} + entry.size);
  }
  // Once sorted by start, any overlap shows between neighbours, because spans that clear their
  // predecessor are disjoint from all earlier ones.
  std::sort(spans.begin(), spans.end());
  for (std::size_t i = 1; i < spans.size(); ++i) {
    if (spans[i].first < spans[i - 1].second) Broken("項目の中身が重なっています。");
  }
}

}  // namespace

TPack::TPack(std::shared_ptr<const Source> source, std::uint64_t start)
    : source_(std::move(source)), start_(start) {
  const std::uint64_t packSize = source_->Size() - start_;
  const std::string header = source_->Read(start_, kPackHeaderSize);
  // FindPackStart has already ensured the header is 11 bytes long, so indexing byte 4 (the
  // version) is in range.
  if (static_cast<unsigned char>(header[4]) != kPackVersion) Broken("版が違います。");
  const std::uint16_t count = GetLe16(header, kPackCountAt);
  // The record table ends where the contents begin: two entries give 11 + 2×265 = 541.
  const std::uint64_t dataAt = PackDataAt(count);
  if (dataAt > packSize) Broken("目録がパックの外にはみ出しています。");
  const std::string records =
      source_->Read(start_ + kPackHeaderSize, static_cast<std::size_t>(dataAt - kPackHeaderSize));
  if (records.size() != dataAt - kPackHeaderSize) Broken("目録を読み切れません。");
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::string_view record =
        std::string_view(records).substr(kPackRecordSize * i, kPackRecordSize);
    const std::size_t nameEnd = record.substr(0, kPackNameField).find('\0');
    if (nameEnd == std::string_view::npos) Broken("名前が終わっていません。");
    TPackEntry entry{std::string(record.substr(0, nameEnd)), GetLe32(record, kRecordOffsetAt),
                     GetLe32(record, kRecordSizeAt),
                     static_cast<std::uint8_t>(record[kRecordFlagAt])};
    // The end is summed in 64 bits so a large offset plus size cannot wrap past the check. An
    // offset below dataAt would point into the header or records.
    if (entry.offset < dataAt || std::uint64_t{entry.offset} + entry.size > packSize) {
      Broken("中身の位置がパックの外を指しています。");
    }
    entries_.push_back(std::move(entry));
  }
  RefuseOverlapsAndDuplicates(entries_);
}

TPack TPack::FindIn(std::shared_ptr<const Source> source) {
  const std::optional<std::uint64_t> start = FindPackStart(*source);
  if (!start) throw Error(Sjis("パックが見つかりません。"));
  return TPack(std::move(source), *start);
}

TPack TPack::Find(std::string bytes) {
  return FindIn(std::make_shared<MemorySource>(std::move(bytes)));
}

TPack TPack::ReadFile(const std::string& path) {
  return FindIn(std::make_shared<FileSource>(path));
}

// Compares stored names byte for byte, not by PackEntryKey.
const TPackEntry* TPack::FindEntry(std::string_view name) const {
  for (const TPackEntry& entry : entries_) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

std::string TPack::Content(const TPackEntry& entry) const {
  std::string content = source_->Read(start_ + entry.offset, entry.size);
  // The bounds were checked when the pack was read, but a file may since have shrunk, so a short
  // read is still refused.
  if (content.size() != entry.size) Broken("中身を読み切れません。");
  if (entry.flag == kFlagEnciphered) CryptStream(content);
  return content;
}

std::vector<std::string> EntryPathParts(std::string_view name) {
  const auto refuse = [name] {
    throw Error(Sjis("パックの項目名\"") + std::string(name) +
                Sjis("\"は展開先のフォルダの外を指すので、展開できません。"));
  };
  if (name.empty() || name.front() == '\\' || name.front() == '/') refuse();
  std::bitset<256> delimiters;
  delimiters.set('\\');
  delimiters.set('/');
  std::vector<std::string> parts;
  for (std::size_t cursor = 0; cursor < name.size();) {
    std::string part = ReadUntilAny(delimiters, name, cursor);
    // ".." is refused before empty parts are skipped, so "a/../b" is refused even though its end
    // stays inside the folder.
    if (part == "..") refuse();
    if (part.empty() || part == ".") continue;
    ToOsPath(part);  // throws for bytes that are no CP932 character (a lead byte before "/")
    parts.push_back(std::move(part));
  }
  // A name of only delimiters and "." parts, such as "./", names nothing and is refused.
  if (parts.empty()) refuse();
  return parts;
}

}  // namespace orv
