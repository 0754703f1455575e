/*
 * Writes packs and joins files for the builder. TFileMixWriter collects entries, each from a file
 * or from memory. WritePack lays out a header, a table of fixed-size records and then the
 * contents, enciphering the entries whose flag asks for it; the header's total is written last.
 * JoinFiles writes a base program followed by a pack into a temporary file beside the target, then
 * renames it over the target, so the target is either replaced whole or left as it was.
 */
#include "builder/FileMixWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <limits>

#include "builder/Cipher.h"
#include "builder/PackFormat.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/sjis.h"
#include "platform/IpcSocket.h"

namespace orv {

namespace {

// Appends the whole content of the open file `from` to `to`. Throws Error when `from` cannot
// be read.
bool CopyAll(FileReader& from, int to) {
  // Copying in 1 MiB chunks means no file is ever held whole in memory; a read of zero bytes ends
  // the loop.
  static constexpr std::size_t kChunk = 1 << 20;
  std::string buffer(kChunk, '\0');
  while (const std::size_t got = from.Read(buffer.data(), buffer.size())) {
    if (WriteAll(to, std::string_view(buffer.data(), got)) != 0) return false;
  }
  return true;
}

std::optional<std::string> OsPath(const std::string& path) {
  // An embedded NUL would cut the name short in open, so such a path is refused.
  if (path.find('\0') != std::string::npos) return std::nullopt;
  try {
    // A failed conversion becomes nullopt, so callers only report false.
    return ToOsPath(path);
  } catch (...) {
    return std::nullopt;
  }
}

// The file a symbolic link finally names, so that the result replaces that file.
std::string ThroughLinks(const std::string& osPath) {
  std::error_code error;
  // Only a link is resolved; when resolving fails, the path is used as given.
  if (!std::filesystem::is_symlink(osPath, error)) return osPath;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(osPath, error);
  return error ? osPath : resolved.string();
}

std::string FolderOf(const std::string& osPath) {
  const std::size_t slash = osPath.rfind('/');
  // Examples: "out.exe" gives ".", "/out.exe" gives "/", and "/a/b.exe" gives "/a".
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : osPath.substr(0, slash);
}

// A new file beside `target` that nobody else uses; its descriptor, or -1.
int CreateBeside(const std::string& target, std::string& tempPath) {
  // The process id and the shared counter make each name new within a run; O_EXCL makes the open
  // fail rather than reuse an existing file.
  static std::atomic<unsigned> counter{0};
  const std::size_t slash = target.rfind('/');
  const std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1, 200);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = FolderOf(target) + "/." + name + ".orvtmp" + std::to_string(::getpid()) + "-" +
               std::to_string(counter++);
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // Only a name clash retries; any other error ends at once with -1.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

void TFileMixWriter::AddEntry(std::string source, std::string storedName, std::uint8_t flag) {
  entries_.push_back({std::move(source), std::move(storedName), flag, std::nullopt});
}

void TFileMixWriter::AddContent(std::string source, std::string content, std::string storedName,
                                std::uint8_t flag) {
  entries_.push_back({std::move(source), std::move(storedName), flag, std::move(content)});
}

bool TFileMixWriter::WritePack(const std::string& target) const {
  // Refused before the target is opened, so the target is left untouched.
  if (entries_.size() > kMaxPackEntries) return false;
  const std::optional<std::string> osTarget = OsPath(target);
  if (!osTarget) return false;
  // The target is a work file under a fixed name: a link or a file of another account planted
  // there is never written through, nor a file with other names.
  UniqueFd fd(
      ::open(osTarget->c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
  struct stat st {};
  // Truncation comes only after every check passes, so a file that fails one is never emptied; it
  // also drops an older, longer pack.
  if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_uid != ::geteuid() || st.st_nlink != 1 || ::ftruncate(fd.Get(), 0) != 0) {
    return false;
  }
  const auto count = static_cast<std::uint16_t>(entries_.size());
  // A header with total 0 and zeroed records reserves the table; the real header is written at the
  // end, so a build that fails midway leaves total 0.
  std::string head = PackHeader(count, 0);
  head.append(kPackRecordSize * count, '\0');
  if (WriteAllAt(fd.Get(), head, 0) != 0) return false;

  // Entry data starts right after the record table.
  std::uint64_t position = PackDataAt(count);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const TMixEntry& entry = entries_[i];
    std::string content;
    // Reading is capped at 2^32 - 1 bytes; a larger file or a read error makes the whole pack
    // fail.
    try {
      // A pack holds less than 4 GiB: an entry may be as large, never larger.
      content = entry.content
                    ? *entry.content
                    : ReadFileBytes(entry.source, std::numeric_limits<std::uint32_t>::max());
    } catch (...) {
      return false;
    }
    if (entry.flag == kFlagEnciphered) CryptStream(content);
    const std::uint64_t end = position + content.size();
    // Offsets are 32-bit: for example, an entry at 0xFFFFFF00 of 0x200 bytes would end past 2^32
    // and fails the pack.
    if (end > std::numeric_limits<std::uint32_t>::max()) return false;
    const std::string record =
        PackRecord(ToUpperMb(entry.storedName), static_cast<std::uint32_t>(position),
                   static_cast<std::uint32_t>(content.size()), entry.flag);
    if (WriteAllAt(fd.Get(), record, PackRecordAt(i)) != 0 ||
        WriteAllAt(fd.Get(), content, position) != 0) {
      return false;
    }
    position = end;
  }
  return WriteAllAt(fd.Get(), PackHeader(count, static_cast<std::uint32_t>(position)), 0) == 0;
}

bool JoinFiles(const std::string& target, const std::string& first, const std::string& second) {
  const std::optional<std::string> osTarget = OsPath(target);
  const std::optional<std::string> osFirst = OsPath(first);
  struct stat firstStat {};
  // The first file's status is read so that the result can take its permissions.
  if (!osTarget || !osFirst || ::stat(osFirst->c_str(), &firstStat) != 0) return false;
  std::optional<FileReader> firstFile, secondFile;
  try {
    firstFile.emplace(first);
    secondFile.emplace(second);
  } catch (const Error&) {
    return false;
  }

  // Resolving links first makes the rename replace the file a link names rather than the link
  // itself.
  const std::string finalPath = ThroughLinks(*osTarget);
  std::string tempPath;
  UniqueFd out(CreateBeside(finalPath, tempPath));
  if (!out.Valid()) return false;
  // Keeps the first file's permission bits but drops set-user and set-group id; for example, 04755
  // becomes 0755.
  const mode_t mode = firstStat.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID);
  bool written = false;
  try {
    // The fsync makes the new content durable before it takes the target's name.
    written = CopyAll(*firstFile, out.Get()) && CopyAll(*secondFile, out.Get()) &&
              ::fchmod(out.Get(), mode) == 0 && ::fsync(out.Get()) == 0;
  } catch (const Error&) {
    written = false;
  }
  out.Reset();
  // On any failure the temporary file is removed and the target keeps its old content.
  if (!written || ::rename(tempPath.c_str(), finalPath.c_str()) != 0) {
    ::unlink(tempPath.c_str());
    return false;
  }
  return true;
}

}  // namespace orv
