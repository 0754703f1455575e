#include "foundation/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>
#include <utility>

#include "foundation/cp932.h"
#include "foundation/error.h"
#include "foundation/sjis.h"
#include "foundation/systemError.h"

namespace orv {

namespace {

FileFaultHook& FaultHook() {
  static FileFaultHook hook;
  return hook;
}

int Fault(FileStep step, const std::string& osPath) {
  const FileFaultHook& hook = FaultHook();
  return hook ? hook(step, osPath) : 0;
}

std::string Reason(int error) { return SystemErrorText(error); }

[[noreturn]] void Fail(std::string_view before, std::string_view path, std::string_view after,
                       int error) {
  throw Error(Sjis(before) + std::string(path) + Sjis(after) + Reason(error));
}

class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }
  // Closes and gives 0 or the errno of a failed close (a late write error on some systems).
  int Close() {
    int result = ::close(std::exchange(fd_, -1));
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

int WriteAt(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return 0;
}

using Pieces = std::span<const std::string_view>;

// A long write goes in parts of this size, each asked of the fault hook and reported.
constexpr std::size_t kWritePart = std::size_t{4} << 20;

std::uint64_t TotalSize(Pieces pieces) {
  std::uint64_t total = 0;
  for (std::string_view piece : pieces) total += piece.size();
  return total;
}

// Writes the pieces from the file's start through the fault hook: an injected failure writes
// half of its part first, as a full disk would.
int WriteChecked(int fd, Pieces pieces, const std::string& osPath, const FileProgress& progress) {
  const std::uint64_t total = TotalSize(pieces);
  if (total == 0) return Fault(FileStep::Write, osPath);
  off_t offset = 0;
  for (std::string_view piece : pieces) {
    while (!piece.empty()) {
      const std::string_view part = piece.substr(0, kWritePart);
      if (int error = Fault(FileStep::Write, osPath)) {
        WriteAt(fd, part.substr(0, part.size() / 2), offset);
        return error;
      }
      if (int error = WriteAt(fd, part, offset)) return error;
      offset += static_cast<off_t>(part.size());
      piece.remove_prefix(part.size());
      if (progress) progress(static_cast<std::uint64_t>(offset), total);
    }
  }
  return 0;
}

int SyncChecked(int fd, const std::string& osPath) {
  if (int error = Fault(FileStep::Sync, osPath)) return error;
  return ::fsync(fd) == 0 ? 0 : errno;
}

int ReadAll(int fd, std::string& out) {
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

// The path with "?" for each bad character: a raw bad byte would cut the message short
// (a zero byte) or swallow the character behind it (a lone lead byte).
std::string Printable(std::string_view path) {
  std::string shown;
  for (std::size_t i = 0, length; i < path.size(); i += length) {
    length = CharLengthAt(path, i);
    std::string_view character = path.substr(i, length);
    bool good = character[0] != '\0' && Cp932ToUtf8Strict(character).has_value();
    shown += good ? character : std::string_view("?");
  }
  return shown;
}

std::optional<std::string> TryOsPath(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) return std::nullopt;
  return Cp932ToUtf8Strict(path);
}

std::string FolderOf(const std::string& osPath) {
  std::size_t slash = osPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : osPath.substr(0, slash);
}

// The file a path finally names, following symbolic links (also one that points to a file
// not yet there). Gives 0 or an errno.
int ResolveLinks(std::string& osPath) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(osPath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    ssize_t length = ::readlink(osPath.c_str(), target.data(), target.size());
    if (length < 0) return errno;
    target.resize(static_cast<std::size_t>(length));
    osPath = target.starts_with('/') ? target : FolderOf(osPath) + "/" + target;
  }
  return ELOOP;
}

struct StepError {
  FileStep step;
  int error;
};

// The temporaries of a document are named ".<name>.orvtmp-<host>-<process>-<n>": the host and
// the process tell whether their writer may still be at work.
constexpr std::string_view kTempMark = ".orvtmp-";

std::string HostName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
  std::string host = name;
  for (char& c : host) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_';
    if (!plain) c = '_';  // "-" separates the fields of the name
  }
  return host;
}

// The start of the names of a document's temporaries in its folder, this host's.
std::string TempPrefix(const std::string& target) {
  static const std::string host = HostName();
  const std::size_t slash = target.rfind('/');
  // Shortened so that a name near the file system's limit still leaves room for ours.
  const std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1, 150);
  return "." + name + std::string(kTempMark) + host + "-";
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.size() <= 10 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Removes what saves of the document cut short left behind: its temporaries made on this host
// by a process that no longer runs, owned by this user. Anything else is left alone.
void RemoveStaleTemporaries(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string prefix = TempPrefix(target);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    const std::string_view rest = name.substr(prefix.size());  // "<process>-<n>"
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash)) ||
        !AllDigits(rest.substr(dash + 1))) {
      continue;
    }
    const long process = std::stol(std::string(rest.substr(0, dash)));
    if (process <= 0 || process == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH) continue;  // may be at work
    struct stat st;
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
      continue;
    }
    ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// Creates a new file beside target whose name nobody else uses; the umask applies to it as
// to any new file.
int CreateTemp(const std::string& target, std::string& tempPath, int& fd) {
  static std::atomic<unsigned> counter{0};
  if (int error = Fault(FileStep::CreateTemp, target)) return error;
  const std::string base = FolderOf(target) + "/" + TempPrefix(target) + std::to_string(::getpid());
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = base + "-" + std::to_string(counter++);
    fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

std::optional<StepError> ReplaceViaTemp(const std::string& target, Pieces pieces,
                                        const struct stat* old, const FileProgress& progress) {
  RemoveStaleTemporaries(target);
  std::string tempPath;
  int rawFd = -1;
  if (int error = CreateTemp(target, tempPath, rawFd))
    return StepError{FileStep::CreateTemp, error};
  FileHandle fd(rawFd);
  auto fail = [&](FileStep step, int error) {
    ::unlink(tempPath.c_str());
    return StepError{step, error};
  };
  if (int error = WriteChecked(fd.get(), pieces, tempPath, progress)) {
    return fail(FileStep::Write, error);
  }
  if (old) {
    // Owner first: changing it clears the set-user-ID bit that the mode then restores.
    if (::fchown(fd.get(), old->st_uid, old->st_gid) != 0) {
      [[maybe_unused]] int ignored = ::fchown(fd.get(), static_cast<uid_t>(-1), old->st_gid);
    }
    if (::fchmod(fd.get(), old->st_mode & 07777) != 0) return fail(FileStep::Write, errno);
  }
  if (int error = SyncChecked(fd.get(), tempPath)) return fail(FileStep::Sync, error);
  if (int error = fd.Close()) return fail(FileStep::Sync, error);
  // The replaced file's blocks are freed when its last name and descriptor go, tens of
  // milliseconds for a large file: held open across the rename, it is let go of by a thread of
  // its own, and the save does not wait for that.
  const bool onlyName = old && S_ISREG(old->st_mode) && old->st_nlink == 1;
  FileHandle replaced(onlyName ? ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC) : -1);
  int error = Fault(FileStep::Rename, target);
  if (error == 0 && ::rename(tempPath.c_str(), target.c_str()) != 0) error = errno;
  if (error) return fail(FileStep::Rename, error);
  FileHandle folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.ok()) ::fsync(folder.get());  // the rename itself reaches the disk
  if (replaced.ok()) {
    try {
      std::thread([fd = replaced.get()] { ::close(fd); }).detach();
      replaced.release();
    } catch (const std::system_error&) {
      // No thread to be had: the descriptor is closed here, and the save waits for it.
    }
  }
  return std::nullopt;
}

// For a folder that allows no new file. The old bytes are kept in memory and written back
// if the new ones cannot all be written.
void RewriteInPlace(std::string_view path, const std::string& target, Pieces pieces,
                    const FileProgress& progress) {
  static constexpr std::string_view kBefore = "ファイル「";
  static constexpr std::string_view kAfter = "」を保存できません: ";
  FileHandle fd(::open(target.c_str(), O_RDWR | O_CLOEXEC));
  if (!fd.ok()) Fail(kBefore, path, kAfter, errno);
  std::string old;
  if (int error = ReadAll(fd.get(), old)) Fail(kBefore, path, kAfter, error);
  const std::uint64_t size = TotalSize(pieces);
  if (size > old.size()) {
    // Claim the space first, so that a full disk is found before anything is overwritten.
    int error = ::posix_fallocate(fd.get(), static_cast<off_t>(old.size()),
                                  static_cast<off_t>(size - old.size()));
    if (error != 0 && error != EOPNOTSUPP && error != EINVAL) Fail(kBefore, path, kAfter, error);
  }
  int error = WriteChecked(fd.get(), pieces, target, progress);
  if (error == 0 && ::ftruncate(fd.get(), static_cast<off_t>(size)) != 0) error = errno;
  if (error == 0) error = SyncChecked(fd.get(), target);
  if (error == 0) error = fd.Close();
  if (error == 0) return;
  bool restored = WriteAt(fd.get(), old, 0) == 0 &&
                  ::ftruncate(fd.get(), static_cast<off_t>(old.size())) == 0 &&
                  ::fsync(fd.get()) == 0;
  Fail(kBefore, path, restored ? kAfter : "」を保存できず、元の内容も戻せませんでした: ", error);
}

}  // namespace

std::string ToOsPath(std::string_view path) {
  std::optional<std::string> osPath = TryOsPath(path);
  if (!osPath) {
    throw Error(Sjis("ファイル名「") + Printable(path) + Sjis("」に使えない文字があります。"));
  }
  return *osPath;
}

std::optional<std::string> FromOsPath(std::string_view osPath) { return Utf8ToCp932(osPath); }

std::string ReadFileBytes(std::string_view path) {
  FileReader file(path);
  std::string bytes(file.Size(), '\0');
  std::size_t got = file.Read(bytes.data(), bytes.size());
  bytes.resize(got);
  if (got == file.Size()) {
    // Whatever the size said (a file still growing, or no regular file), read to the end.
    char chunk[65536];
    while (std::size_t more = file.Read(chunk, sizeof chunk)) bytes.append(chunk, more);
  }
  return bytes;
}

namespace {
constexpr std::string_view kReadBefore = "ファイル「", kReadAfter = "」を読み込めません: ";
}  // namespace

FileReader::FileReader(std::string_view path) : path_(path) {
  const std::string osPath = ToOsPath(path);
  fd_ = ::open(osPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) Fail(kReadBefore, path, kReadAfter, errno);
  struct stat st;
  int error = ::fstat(fd_, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
  if (error) {
    ::close(fd_);
    Fail(kReadBefore, path, kReadAfter, error);
  }
  if (S_ISREG(st.st_mode)) size_ = static_cast<std::size_t>(st.st_size);
}

FileReader::~FileReader() { ::close(fd_); }

std::size_t FileReader::Read(char* out, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd_, out + done, size - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(kReadBefore, path_, kReadAfter, errno);
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void WriteFileBytes(std::string_view path, std::string_view bytes) {
  const std::string osPath = ToOsPath(path);
  static constexpr std::string_view kBefore = "ファイル「", kAfter = "」に書き込めません: ";
  FileHandle fd(::open(osPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!fd.ok()) Fail(kBefore, path, kAfter, errno);
  const std::string_view pieces[] = {bytes};
  if (int error = WriteChecked(fd.get(), pieces, osPath, {})) Fail(kBefore, path, kAfter, error);
  if (int error = fd.Close()) Fail(kBefore, path, kAfter, error);
}

void SaveFileSafely(std::string_view path, std::string_view bytes) {
  const std::string_view pieces[] = {bytes};
  SaveFileSafely(path, pieces);
}

void SaveFileSafely(std::string_view path, std::span<const std::string_view> pieces,
                    const FileProgress& progress) {
  static constexpr std::string_view kBefore = "ファイル「", kAfter = "」を保存できません: ";
  std::string target = ToOsPath(path);
  if (int error = ResolveLinks(target)) Fail(kBefore, path, kAfter, error);
  struct stat st;
  bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) Fail(kBefore, path, kAfter, EISDIR);
  std::optional<StepError> failure =
      ReplaceViaTemp(target, pieces, exists ? &st : nullptr, progress);
  if (!failure) return;
  bool folderClosed = failure->step == FileStep::CreateTemp &&
                      (failure->error == EACCES || failure->error == EPERM);
  if (exists && folderClosed) return RewriteInPlace(path, target, pieces, progress);
  Fail(kBefore, path, kAfter, failure->error);
}

bool FileExists(std::string_view path) {
  std::optional<std::string> osPath = TryOsPath(path);
  struct stat st;
  return osPath && ::stat(osPath->c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
  std::optional<std::string> osPath = TryOsPath(path);
  struct stat st;
  return osPath && ::stat(osPath->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FolderWritable(std::string_view folder) {
  std::optional<std::string> osPath = TryOsPath(folder);
  if (!osPath || !DirectoryExists(folder)) return false;
  if (Fault(FileStep::CreateTemp, *osPath) != 0) return false;
  return ::access(osPath->c_str(), W_OK | X_OK) == 0;
}

bool DeleteFileAt(std::string_view path) {
  std::optional<std::string> osPath = TryOsPath(path);
  return osPath && ::unlink(osPath->c_str()) == 0;
}

bool ForceDirectories(std::string_view path) {
  std::optional<std::string> osPath = TryOsPath(path);
  if (!osPath || osPath->empty()) return false;
  for (std::size_t slash = osPath->find('/', 1); slash != std::string::npos;
       slash = osPath->find('/', slash + 1)) {
    ::mkdir(osPath->substr(0, slash).c_str(), 0777);
  }
  ::mkdir(osPath->c_str(), 0777);
  return DirectoryExists(path);
}

void SetFileFaultHook(FileFaultHook hook) { FaultHook() = std::move(hook); }

}  // namespace orv
