#include "foundation/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

#include "foundation/cp932.h"
#include "foundation/error.h"
#include "foundation/sjis.h"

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

std::string Reason(int error) {
  std::string text = std::generic_category().message(error);
  return Utf8ToCp932(text).value_or("errno " + std::to_string(error));
}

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

// Writes through the fault hook: an injected failure writes half the bytes first, as a
// full disk would.
int WriteChecked(int fd, std::string_view bytes, const std::string& osPath) {
  if (int error = Fault(FileStep::Write, osPath)) {
    WriteAt(fd, bytes.substr(0, bytes.size() / 2), 0);
    return error;
  }
  return WriteAt(fd, bytes, 0);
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

// Creates a new file beside target whose name nobody else uses; the umask applies to it as
// to any new file.
int CreateTemp(const std::string& target, std::string& tempPath, int& fd) {
  static std::atomic<unsigned> counter{0};
  if (int error = Fault(FileStep::CreateTemp, target)) return error;
  std::string folder = FolderOf(target);
  std::size_t slash = target.rfind('/');
  // Shortened so that a name near the file system's limit still leaves room for ours.
  std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1, 200);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = folder + "/." + name + ".orvtmp" + std::to_string(::getpid()) + "-" +
               std::to_string(counter++);
    fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

std::optional<StepError> ReplaceViaTemp(const std::string& target, std::string_view bytes,
                                        const struct stat* old) {
  std::string tempPath;
  int rawFd = -1;
  if (int error = CreateTemp(target, tempPath, rawFd))
    return StepError{FileStep::CreateTemp, error};
  FileHandle fd(rawFd);
  auto fail = [&](FileStep step, int error) {
    ::unlink(tempPath.c_str());
    return StepError{step, error};
  };
  if (int error = WriteChecked(fd.get(), bytes, tempPath)) return fail(FileStep::Write, error);
  if (old) {
    // Owner first: changing it clears the set-user-ID bit that the mode then restores.
    if (::fchown(fd.get(), old->st_uid, old->st_gid) != 0) {
      [[maybe_unused]] int ignored = ::fchown(fd.get(), static_cast<uid_t>(-1), old->st_gid);
    }
    if (::fchmod(fd.get(), old->st_mode & 07777) != 0) return fail(FileStep::Write, errno);
  }
  if (int error = SyncChecked(fd.get(), tempPath)) return fail(FileStep::Sync, error);
  if (int error = fd.Close()) return fail(FileStep::Sync, error);
  int error = Fault(FileStep::Rename, target);
  if (error == 0 && ::rename(tempPath.c_str(), target.c_str()) != 0) error = errno;
  if (error) return fail(FileStep::Rename, error);
  FileHandle folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.ok()) ::fsync(folder.get());  // the rename itself reaches the disk
  return std::nullopt;
}

// For a folder that allows no new file. The old bytes are kept in memory and written back
// if the new ones cannot all be written.
void RewriteInPlace(std::string_view path, const std::string& target, std::string_view bytes) {
  static constexpr std::string_view kBefore = "ファイル「";
  static constexpr std::string_view kAfter = "」を保存できません: ";
  FileHandle fd(::open(target.c_str(), O_RDWR | O_CLOEXEC));
  if (!fd.ok()) Fail(kBefore, path, kAfter, errno);
  std::string old;
  if (int error = ReadAll(fd.get(), old)) Fail(kBefore, path, kAfter, error);
  if (bytes.size() > old.size()) {
    // Claim the space first, so that a full disk is found before anything is overwritten.
    int error = ::posix_fallocate(fd.get(), static_cast<off_t>(old.size()),
                                  static_cast<off_t>(bytes.size() - old.size()));
    if (error != 0 && error != EOPNOTSUPP && error != EINVAL) Fail(kBefore, path, kAfter, error);
  }
  int error = WriteChecked(fd.get(), bytes, target);
  if (error == 0 && ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0) error = errno;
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
  const std::string osPath = ToOsPath(path);
  static constexpr std::string_view kBefore = "ファイル「", kAfter = "」を読み込めません: ";
  FileHandle fd(::open(osPath.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.ok()) Fail(kBefore, path, kAfter, errno);
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) Fail(kBefore, path, kAfter, errno);
  if (S_ISDIR(st.st_mode)) Fail(kBefore, path, kAfter, EISDIR);
  std::string bytes;
  if (S_ISREG(st.st_mode)) bytes.reserve(static_cast<std::size_t>(st.st_size));
  if (int error = ReadAll(fd.get(), bytes)) Fail(kBefore, path, kAfter, error);
  return bytes;
}

void WriteFileBytes(std::string_view path, std::string_view bytes) {
  const std::string osPath = ToOsPath(path);
  static constexpr std::string_view kBefore = "ファイル「", kAfter = "」に書き込めません: ";
  FileHandle fd(::open(osPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!fd.ok()) Fail(kBefore, path, kAfter, errno);
  if (int error = WriteChecked(fd.get(), bytes, osPath)) Fail(kBefore, path, kAfter, error);
  if (int error = fd.Close()) Fail(kBefore, path, kAfter, error);
}

void SaveFileSafely(std::string_view path, std::string_view bytes) {
  static constexpr std::string_view kBefore = "ファイル「", kAfter = "」を保存できません: ";
  std::string target = ToOsPath(path);
  if (int error = ResolveLinks(target)) Fail(kBefore, path, kAfter, error);
  struct stat st;
  bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) Fail(kBefore, path, kAfter, EISDIR);
  std::optional<StepError> failure = ReplaceViaTemp(target, bytes, exists ? &st : nullptr);
  if (!failure) return;
  bool folderClosed = failure->step == FileStep::CreateTemp &&
                      (failure->error == EACCES || failure->error == EPERM);
  if (exists && folderClosed) return RewriteInPlace(path, target, bytes);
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
