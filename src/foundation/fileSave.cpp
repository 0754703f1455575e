// Replacing files: documents (SaveFileSafely) and the files the program keeps under fixed names
// (SaveOwnFile).

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>
#include <thread>

#include "foundation/cp932.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/filesInternal.h"

namespace orv {

using namespace files_internal;

namespace {

constexpr std::string_view kBefore = "ファイル「", kAfter = "」を保存できません: ";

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
  std::uint64_t offset = 0;
  for (std::string_view piece : pieces) {
    while (!piece.empty()) {
      const std::string_view part = piece.substr(0, kWritePart);
      if (int error = Fault(FileStep::Write, osPath)) {
        WriteAllAt(fd, part.substr(0, part.size() / 2), offset);
        return error;
      }
      if (int error = WriteAllAt(fd, part, offset)) return error;
      offset += part.size();
      piece.remove_prefix(part.size());
      if (progress) progress(offset, total);
    }
  }
  return 0;
}

int SyncChecked(int fd, const std::string& osPath) {
  if (int error = Fault(FileStep::Sync, osPath)) return error;
  return ::fsync(fd) == 0 ? 0 : errno;
}

// The mode bits a new file gets from the process's umask. Read, not set and put back, so that
// no other thread ever sees a changed umask.
mode_t NewFileMode() {
  mode_t mask = 022;
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
      unsigned value = 0;
      if (std::sscanf(line, "Umask: %o", &value) == 1) {
        mask = static_cast<mode_t>(value);
        break;
      }
    }
    std::fclose(status);
  }
  return 0666 & ~mask;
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

// Creates a new file beside target whose name nobody else uses, open to this user alone: the
// text is not for other eyes before the final mode is given to the whole file.
int CreateTemp(const std::string& target, std::string& tempPath, int& fd) {
  static std::atomic<unsigned> counter{0};
  if (int error = Fault(FileStep::CreateTemp, target)) return error;
  const std::string base = FolderOf(target) + "/" + TempPrefix(target) + std::to_string(::getpid());
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = base + "-" + std::to_string(counter++);
    fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// Gives the temporary the replaced file's owner and mode, or a new file's mode.
int ApplyFinalMode(int fd, const struct stat* old, mode_t newMode) {
  if (!old) return ::fchmod(fd, newMode) == 0 ? 0 : errno;
  // Owner first: changing it clears the set-user-ID bit that the mode then restores.
  if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
    [[maybe_unused]] int ignored = ::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
  }
  return ::fchmod(fd, old->st_mode & 07777) == 0 ? 0 : errno;
}

std::optional<StepError> ReplaceViaTemp(const std::string& target, Pieces pieces,
                                        const struct stat* old, mode_t newMode,
                                        const FileProgress& progress) {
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
  if (int error = ApplyFinalMode(fd.get(), old, newMode)) return fail(FileStep::Write, error);
  if (int error = SyncChecked(fd.get(), tempPath)) return fail(FileStep::Sync, error);
  if (int error = fd.Close()) return fail(FileStep::Sync, error);
  // The replaced file's blocks are freed when its last name and descriptor go, tens of
  // milliseconds for a large file: held open across the rename, it is let go of by a thread of
  // its own, and the save does not wait for that.
  const bool onlyName = old && S_ISREG(old->st_mode) && old->st_nlink == 1;
  FileHandle replaced(
      onlyName ? ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC) : -1);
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

// Writes the new bytes over the open file. The old bytes are kept in memory and written back
// if the new ones cannot all be written.
void RewriteInPlace(std::string_view path, FileHandle& fd, const std::string& target, Pieces pieces,
                    const FileProgress& progress) {
  std::string old;
  if (int error = ReadAll(fd.get(), old, std::numeric_limits<std::size_t>::max())) {
    Fail(kBefore, path, kAfter, error);
  }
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
  bool restored = WriteAllAt(fd.get(), old, 0) == 0 &&
                  ::ftruncate(fd.get(), static_cast<off_t>(old.size())) == 0 &&
                  ::fsync(fd.get()) == 0;
  Fail(kBefore, path, restored ? kAfter : "」を保存できず、元の内容も戻せませんでした: ", error);
}

// A temporary that could not be made (the folder allows no new file) or put in place (the
// sticky bit keeps another user's file) leaves rewriting in place.
bool MayRewriteInPlace(const StepError& failure) {
  const bool refused = failure.error == EACCES || failure.error == EPERM;
  return refused && (failure.step == FileStep::CreateTemp || failure.step == FileStep::Rename);
}

// The reasons a fixed name is not written through.
constexpr int kForeignOwner = 0x7FFD;
constexpr int kOtherNames = 0x7FFC;

std::string OwnFileReason(int error) {
  if (error == kForeignOwner) return Sjis("他のユーザーのファイルです");
  if (error == kOtherNames) return Sjis("ほかの名前 (ハードリンク) もあるファイルです");
  return Reason(error);
}

[[noreturn]] void FailOwn(std::string_view path, int error) {
  throw Error(Sjis(kBefore) + std::string(path) + Sjis(kAfter) + OwnFileReason(error));
}

// Whether an existing name may be written as a file of the program's own: 0, or the reason.
int OwnFileRefusal(const struct stat& st) {
  if (st.st_uid != ::geteuid()) return kForeignOwner;
  if (S_ISLNK(st.st_mode)) return 0;  // replaced by the rename, never followed
  if (!S_ISREG(st.st_mode)) return kNotRegularFile;
  return 0;
}

}  // namespace

void SaveFileSafely(std::string_view path, std::string_view bytes) {
  const std::string_view pieces[] = {bytes};
  SaveFileSafely(path, pieces);
}

void SaveFileSafely(std::string_view path, std::span<const std::string_view> pieces,
                    const FileProgress& progress) {
  std::string target = ToOsPath(path);
  if (int error = ResolveLinks(target)) Fail(kBefore, path, kAfter, error);
  struct stat st;
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    Fail(kBefore, path, kAfter, S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile);
  }
  // Rewritten in place when it is opened; false with `error` when it cannot be.
  const auto inPlace = [&](int& error) {
    struct stat opened;
    FileHandle fd(OpenRegular(target, O_RDWR, opened, error));
    if (!fd.ok()) return false;
    RewriteInPlace(path, fd, target, pieces, progress);
    return true;
  };
  // Another name of the file would keep the old text, and another user's file would become
  // ours: such a file is written into, unless it is closed to this user.
  int error = 0;
  const bool keepFile =
      exists && (st.st_nlink > 1 || (st.st_uid != ::geteuid() && ::geteuid() != 0));
  if (keepFile && (inPlace(error) || (error != EACCES && error != EPERM))) {
    if (error) Fail(kBefore, path, kAfter, error);
    return;
  }
  std::optional<StepError> failure =
      ReplaceViaTemp(target, pieces, exists ? &st : nullptr, NewFileMode(), progress);
  if (!failure) return;
  if (!exists || !MayRewriteInPlace(*failure)) Fail(kBefore, path, kAfter, failure->error);
  if (!inPlace(error)) Fail(kBefore, path, kAfter, error);
}

void SaveFile(SaveTarget target, std::string_view path, std::span<const std::string_view> pieces,
              const FileProgress& progress) {
  if (target == SaveTarget::FixedName) return SaveOwnFile(path, pieces, progress);
  SaveFileSafely(path, pieces, progress);
}

void SaveOwnFile(std::string_view path, std::string_view bytes) {
  const std::string_view pieces[] = {bytes};
  SaveOwnFile(path, pieces);
}

void SaveOwnFile(std::string_view path, std::span<const std::string_view> pieces,
                 const FileProgress& progress) {
  const std::string target = ToOsPath(path);
  struct stat st;
  const bool exists = ::lstat(target.c_str(), &st) == 0;
  if (exists) {
    if (int refusal = OwnFileRefusal(st)) FailOwn(path, refusal);
  }
  const bool regular = exists && S_ISREG(st.st_mode);
  // New files of the program's own are this user's alone, as a run copy of a private
  // document must be.
  std::optional<StepError> failure =
      ReplaceViaTemp(target, pieces, regular ? &st : nullptr, 0600, progress);
  if (!failure) return;
  if (!regular || failure->step != FileStep::CreateTemp || !MayRewriteInPlace(*failure)) {
    FailOwn(path, failure->error);
  }
  // The folder allows no new file: the file itself, checked again on its descriptor.
  struct stat opened;
  int error = 0;
  FileHandle fd(OpenRegular(target, O_RDWR | O_NOFOLLOW, opened, error));
  if (!fd.ok()) FailOwn(path, error == ELOOP ? kNotRegularFile : error);
  if (opened.st_uid != ::geteuid()) FailOwn(path, kForeignOwner);
  if (opened.st_nlink > 1) FailOwn(path, kOtherNames);
  RewriteInPlace(path, fd, target, pieces, progress);
}

}  // namespace orv
