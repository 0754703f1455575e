#include "builder/FileMixWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <utility>

#include "builder/Cipher.h"
#include "builder/PackFormat.h"
#include "foundation/files.h"
#include "foundation/sjis.h"

namespace orv {

namespace {

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

bool WriteAt(int fd, std::string_view bytes, std::uint64_t offset) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += static_cast<std::uint64_t>(written);
  }
  return true;
}

// Appends the whole content of the open file `from` to `to`.
bool CopyAll(int from, int to) {
  static constexpr std::size_t kChunk = 1 << 20;
  std::string buffer(kChunk, '\0');
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    std::string_view chunk(buffer.data(), static_cast<std::size_t>(got));
    while (!chunk.empty()) {
      const ssize_t written = ::write(to, chunk.data(), chunk.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      chunk.remove_prefix(static_cast<std::size_t>(written));
    }
  }
}

std::optional<std::string> OsPath(const std::string& path) {
  if (path.find('\0') != std::string::npos) return std::nullopt;
  try {
    return ToOsPath(path);
  } catch (...) {
    return std::nullopt;
  }
}

// The file a symbolic link finally names, so that the result replaces that file.
std::string ThroughLinks(const std::string& osPath) {
  std::error_code error;
  if (!std::filesystem::is_symlink(osPath, error)) return osPath;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(osPath, error);
  return error ? osPath : resolved.string();
}

std::string FolderOf(const std::string& osPath) {
  const std::size_t slash = osPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : osPath.substr(0, slash);
}

// A new file beside `target` that nobody else uses; its descriptor, or -1.
int CreateBeside(const std::string& target, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  const std::size_t slash = target.rfind('/');
  const std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1, 200);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = FolderOf(target) + "/." + name + ".orvtmp" + std::to_string(::getpid()) + "-" +
               std::to_string(counter++);
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

void TFileMixWriter::AddEntry(std::string source, std::string storedName, std::uint8_t flag) {
  entries_.push_back({std::move(source), std::move(storedName), flag});
}

bool TFileMixWriter::WritePack(const std::string& target) const {
  if (entries_.size() > kMaxPackEntries) return false;
  const std::optional<std::string> osTarget = OsPath(target);
  if (!osTarget) return false;
  Fd fd(::open(osTarget->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!fd.ok()) return false;
  const auto count = static_cast<std::uint16_t>(entries_.size());
  std::string head = PackHeader(count, 0);
  head.append(kPackRecordSize * count, '\0');
  if (!WriteAt(fd.get(), head, 0)) return false;

  std::uint64_t position = PackDataAt(count);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const TMixEntry& entry = entries_[i];
    std::string content;
    try {
      content = ReadFileBytes(entry.source);
    } catch (...) {
      return false;
    }
    if (entry.flag == kFlagEnciphered) CryptStream(content);
    const std::uint64_t end = position + content.size();
    if (end > std::numeric_limits<std::uint32_t>::max()) return false;
    const std::string record =
        PackRecord(ToUpperMb(entry.storedName), static_cast<std::uint32_t>(position),
                   static_cast<std::uint32_t>(content.size()), entry.flag);
    if (!WriteAt(fd.get(), record, PackRecordAt(i)) || !WriteAt(fd.get(), content, position))
      return false;
    position = end;
  }
  if (!WriteAt(fd.get(), PackHeader(count, static_cast<std::uint32_t>(position)), 0)) return false;
  return fd.Close();
}

bool JoinFiles(const std::string& target, const std::string& first, const std::string& second) {
  const std::optional<std::string> osTarget = OsPath(target);
  const std::optional<std::string> osFirst = OsPath(first);
  const std::optional<std::string> osSecond = OsPath(second);
  if (!osTarget || !osFirst || !osSecond) return false;
  Fd firstFd(::open(osFirst->c_str(), O_RDONLY | O_CLOEXEC));
  Fd secondFd(::open(osSecond->c_str(), O_RDONLY | O_CLOEXEC));
  struct stat firstStat {};
  if (!firstFd.ok() || !secondFd.ok() || ::fstat(firstFd.get(), &firstStat) != 0) return false;

  const std::string finalPath = ThroughLinks(*osTarget);
  std::string tempPath;
  Fd out(CreateBeside(finalPath, tempPath));
  if (!out.ok()) return false;
  const mode_t mode = firstStat.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID);
  const bool written = CopyAll(firstFd.get(), out.get()) && CopyAll(secondFd.get(), out.get()) &&
                       ::fchmod(out.get(), mode) == 0 && ::fsync(out.get()) == 0 && out.Close();
  if (!written || ::rename(tempPath.c_str(), finalPath.c_str()) != 0) {
    ::unlink(tempPath.c_str());
    return false;
  }
  return true;
}

}  // namespace orv
