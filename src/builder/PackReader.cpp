#include "builder/PackReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bitset>
#include <cerrno>
#include <system_error>
#include <utility>

#include "builder/Cipher.h"
#include "builder/FileWrites.h"
#include "builder/PackFormat.h"
#include "foundation/cp932.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "foundation/sjis.h"
#include "platform/IpcSocket.h"

namespace orv {

namespace {

[[noreturn]] void Broken(std::string_view why) {
  throw Error(Sjis("パックが壊れています: ") + Sjis(why));
}

std::string Reason(int error) {
  return Utf8ToCp932(std::generic_category().message(error)).value_or(std::to_string(error));
}

void WriteEntry(int fd, std::string_view bytes, const std::string& shownPath) {
  if (!WriteAll(fd, bytes)) {
    throw Error("\"" + shownPath + "\"" + Sjis("に書き込めません: ") + Reason(errno));
  }
}

// Opens (making it when missing) the sub-folder `part` of the open folder, refusing a symbolic
// link or anything else that is not a folder.
int OpenSubFolder(int parent, const std::string& osPart, const std::string& shownPath) {
  if (::mkdirat(parent, osPart.c_str(), 0777) != 0 && errno != EEXIST) {
    throw Error("\"" + shownPath + "\"" + Sjis("を作れません: ") + Reason(errno));
  }
  const int fd = ::openat(parent, osPart.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) throw Error("\"" + shownPath + "\"" + Sjis("を開けません: ") + Reason(errno));
  return fd;
}

}  // namespace

TPack::TPack(std::string bytes, std::size_t start) : bytes_(std::move(bytes)), start_(start) {
  const std::string_view pack = std::string_view(bytes_).substr(start_);
  if (static_cast<unsigned char>(pack[4]) != kPackVersion) Broken("版が違います。");
  const std::uint16_t count = GetLe16(pack, kPackCountAt);
  const std::uint64_t dataAt = PackDataAt(count);
  if (dataAt > pack.size()) Broken("目録がパックの外にはみ出しています。");
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::string_view record = pack.substr(PackRecordAt(i), kPackRecordSize);
    const std::size_t nameEnd = record.substr(0, kPackNameField).find('\0');
    if (nameEnd == std::string_view::npos) Broken("名前が終わっていません。");
    TPackEntry entry{std::string(record.substr(0, nameEnd)), GetLe32(record, kRecordOffsetAt),
                     GetLe32(record, kRecordSizeAt),
                     static_cast<std::uint8_t>(record[kRecordFlagAt])};
    if (entry.offset < dataAt ||
        std::uint64_t{entry.offset} + entry.size > static_cast<std::uint64_t>(pack.size())) {
      Broken("中身の位置がパックの外を指しています。");
    }
    entries_.push_back(std::move(entry));
  }
}

TPack TPack::Find(std::string bytes) {
  const std::string_view all(bytes);
  for (std::size_t at = all.rfind(kPackMagic); at != std::string_view::npos;
       at = at == 0 ? std::string_view::npos : all.rfind(kPackMagic, at - 1)) {
    if (all.size() - at >= kPackHeaderSize && GetLe32(all, at + kPackSizeAt) == all.size() - at) {
      return TPack(std::move(bytes), at);
    }
  }
  throw Error(Sjis("パックが見つかりません。"));
}

TPack TPack::ReadFile(const std::string& path) { return Find(ReadFileBytes(path)); }

const TPackEntry* TPack::FindEntry(std::string_view name) const {
  for (const TPackEntry& entry : entries_) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

std::string TPack::Content(const TPackEntry& entry) const {
  std::string content = bytes_.substr(start_ + entry.offset, entry.size);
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
    if (part == "..") refuse();
    if (part.empty() || part == ".") continue;
    ToOsPath(part);  // throws for bytes that are no CP932 character (a lead byte before "/")
    parts.push_back(std::move(part));
  }
  if (parts.empty()) refuse();
  return parts;
}

void ExtractPack(const TPack& pack, const std::string& folder) {
  std::vector<std::vector<std::string>> osParts;
  for (const TPackEntry& entry : pack.Entries()) {
    std::vector<std::string> parts;
    for (const std::string& part : EntryPathParts(entry.name)) parts.push_back(ToOsPath(part));
    osParts.push_back(std::move(parts));
  }
  if (!ForceDirectories(folder)) {
    throw Error("\"" + folder + "\"" + Sjis("を作れません。"));
  }
  const UniqueFd root(::open(ToOsPath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (root.Get() < 0) throw Error("\"" + folder + "\"" + Sjis("を開けません: ") + Reason(errno));

  for (std::size_t i = 0; i < osParts.size(); ++i) {
    const std::string shown = IncludeTrailingPathDelimiter(folder) + pack.Entries()[i].name;
    const std::vector<std::string>& parts = osParts[i];
    std::vector<UniqueFd> opened;
    int parent = root.Get();
    for (std::size_t p = 0; p + 1 < parts.size(); ++p) {
      opened.emplace_back(OpenSubFolder(parent, parts[p], shown));
      parent = opened.back().Get();
    }
    const UniqueFd file(::openat(parent, parts.back().c_str(),
                                 O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.Get() < 0)
      throw Error("\"" + shown + "\"" + Sjis("に書き込めません: ") + Reason(errno));
    WriteEntry(file.Get(), pack.Content(pack.Entries()[i]), shown);
  }
}

}  // namespace orv
