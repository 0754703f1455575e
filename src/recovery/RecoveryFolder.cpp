/*
 * Implements the journal folder on POSIX. It opens the folder through private-folder checks, then
 * does every file operation relative to its descriptor fd_, mostly with O_NOFOLLOW, so names
 * resolve only inside it. Create gives writers append-only 0600 files, and Replace renames and
 * then fsyncs the folder. Listing reads each journal's header and last bytes to tell whether it
 * ends replaced and whether its writer still runs; Orphans filters that list by document. Discard
 * moves a journal into discarded/, and Purge clears old discards, rewrites left by gone writers
 * and journals whose header never became readable.
 */
#include "recovery/RecoveryFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/PrivateFolder.h"
#include "recovery/RecoveryTexts.h"

namespace orv {

namespace {

// A rewrite in progress ends in kRewriteSuffix. Names for kSuffix skips it, because ".orvj.new"
// does not end in ".orvj".
constexpr std::string_view kSuffix = ".orvj";
constexpr std::string_view kRewriteSuffix = ".orvj.new";
constexpr char kDiscarded[] = "discarded";
// A journal without a readable header this old was cut off as it was made.
constexpr std::chrono::hours kStillborn{24};

// Closes a descriptor when it goes out of scope. A negative one, from a failed open, is left
// alone.
class OpenFd {
 public:
  explicit OpenFd(int fd) : fd_(fd) {}
  ~OpenFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFd(const OpenFd&) = delete;
  OpenFd& operator=(const OpenFd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Owns the descriptor from Create and closes it when destroyed.
class PosixJournalFile : public JournalFile {
 public:
  explicit PosixJournalFile(int fd) : fd_(fd) {}
  ~PosixJournalFile() override { ::close(fd_); }
  // Loops because write may take fewer bytes than asked. EINTR is retried, while any other error
  // returns errno at once, after some of the bytes may already be written.
  int Append(std::string_view bytes) override {
    while (!bytes.empty()) {
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
  }
  int Sync() override { return ::fdatasync(fd_) == 0 ? 0 : errno; }

 private:
  int fd_;
};

// The reader retries EINTR and otherwise reports the count read. End of file and a read error both
// come out as 0.
journal::JournalSource ReadingFd(int fd) {
  return [fd](char* out, std::size_t size) -> std::size_t {
    for (;;) {
      ssize_t n = ::read(fd, out, size);
      if (n < 0 && errno == EINTR) continue;
      return n < 0 ? 0 : static_cast<std::size_t>(n);
    }
  };
}

// The name must be strictly longer than the suffix, so a file named just ".orvj" is not taken as a
// journal.
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() > suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// For example, "/a/b" gives "/a", "/a" gives "/", and a name without a slash gives ".".
std::string ParentOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Every missing folder of `path`, made with mode 0700 as the XDG rules ask.
int MakeFolders(const std::string& path) {
  // The search starts at index 1 so that the root of an absolute path is not made. Each prefix up
  // to a slash, then the whole path, is made in turn, and one that exists already is passed over.
  for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
    std::string part = at == std::string::npos ? path : path.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (at == std::string::npos) return 0;
  }
}

// Turns a private-folder result into true, or into a Shift-JIS reason naming the path. The reason
// adds the errno text or the octal mode when the fault has one.
bool CheckPrivate(const PrivateFolderResult& result, const std::string& path, std::string* reason) {
  using namespace recovery_texts;
  std::string message;
  switch (result.Fault) {
    case PrivateFolderFault::None:
      return true;
    case PrivateFolderFault::CannotMake:
      message = kFolderUnusable + PrintablePath(path) + " (" + std::strerror(result.Errno) + ")";
      break;
    case PrivateFolderFault::NotFolder:
      message = kFolderUnusable + PrintablePath(path);
      break;
    case PrivateFolderFault::ForeignOwner:
      message = kFolderForeignOwner + PrintablePath(path);
      break;
    case PrivateFolderFault::OpenToOthers:
      message = kFolderOpenToOthers + PrintablePath(path) + " (" + OctalMode(result.Mode) + ")";
      break;
  }
  if (reason) *reason = message;
  return false;
}

// Zero-padded lowercase hex. The 17-byte buffer holds 16 digits and the terminator.
std::string Hex(std::uint64_t value, int digits) {
  char text[17];
  std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

// When XDG_STATE_HOME is unset or relative, the base is $HOME/.local/state. When HOME is unset or
// relative too, the home comes from the password entry of the effective user, or "/" without one.
std::string RecoveryFolder::DefaultPath() {
  std::string base;
  const char* state = std::getenv("XDG_STATE_HOME");
  // The XDG base directory rules say a relative value is to be ignored.
  if (state && state[0] == '/') {
    base = state;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
      const passwd* user = ::getpwuid(::geteuid());
      home = user ? user->pw_dir : "/";
    }
    base = std::string(home) + "/.local/state";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  // Trailing slashes were stripped first, so a base of "/x/" does not leave a double slash.
  return base + "/orvedit/recovery";
}

std::shared_ptr<RecoveryFolder> RecoveryFolder::Open(const std::string& path, std::string* reason) {
  std::string folder = path;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const std::string parent = ParentOf(folder);
  // Only the chain above the parent is made here; the parent and the folder itself are left to
  // OpenPrivateFolder and its checks. For example, "/h/.local/state/a/recovery" makes folders only
  // up to "/h/.local/state".
  if (int error = MakeFolders(ParentOf(parent))) {
    if (reason) {
      *reason = recovery_texts::kFolderUnusable + PrintablePath(folder) + " (" +
                std::strerror(error) + ")";
    }
    return nullptr;
  }
  PrivateFolderResult outer = OpenPrivateFolder(AT_FDCWD, parent);
  if (!CheckPrivate(outer, parent, reason)) return nullptr;
  // The parent's descriptor is needed only to open the folder relative to it, and it is closed on
  // return.
  OpenFd outerFd(outer.Fd);
  // The last component of the path: "/s/a/recovery" with the parent "/s/a" gives "recovery".
  PrivateFolderResult inner = OpenPrivateFolder(outerFd.get(), folder.substr(parent.size() + 1));
  if (!CheckPrivate(inner, folder, reason)) return nullptr;
  // The folder keeps inner.Fd for its whole life; the destructor closes it.
  return std::shared_ptr<RecoveryFolder>(new RecoveryFolder(folder, inner.Fd));
}

RecoveryFolder::~RecoveryFolder() { ::close(fd_); }

std::string RecoveryFolder::NewJournalName(std::string_view documentPath) const {
  // Atomic so that names made on different threads still get distinct counts.
  static std::atomic<unsigned> serial{0};
  // Read each time, not kept: a forked process is a writer of its own.
  const ProcessIdentity self = ProcessIdentity::Current();
  // The name takes the form: 16 hex digits of the path hash or "untitled", the first 8 characters
  // of the boot id, the pid, the process start ticks and the serial, all joined by "-".
  std::string document = documentPath.empty()
                             ? "untitled"
                             : Hex(XXH3_64bits(documentPath.data(), documentPath.size()), 16);
  const std::string boot = self.BootId.substr(0, 8);
  return document + "-" + boot + "-" + std::to_string(self.Pid) + "-" +
         std::to_string(self.StartTicks) + "-" + std::to_string(++serial) + std::string(kSuffix);
}

int RecoveryFolder::Create(const std::string& name, std::unique_ptr<JournalFile>* file) {
  // O_EXCL makes a taken name fail with EEXIST instead of reusing a file. O_NOFOLLOW refuses a
  // symbolic link under the name, and O_APPEND keeps every write at the end.
  int fd = ::openat(fd_, name.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  ::fchmod(fd, 0600);  // exactly, whatever the umask
  *file = std::make_unique<PosixJournalFile>(fd);
  return 0;
}

int RecoveryFolder::Replace(const std::string& from, const std::string& to) {
  if (::renameat(fd_, from.c_str(), fd_, to.c_str()) != 0) return errno;
  // The folder is synced after the rename so that the new name outlasts a power cut. A failure of
  // either step returns its errno.
  return ::fsync(fd_) == 0 ? 0 : errno;
}

int RecoveryFolder::Remove(const std::string& name) {
  return ::unlinkat(fd_, name.c_str(), 0) == 0 ? 0 : errno;
}

// Keeps only regular files owned by the effective user, checked without following links, and
// returns them sorted by name. A folder that cannot be read gives an empty list.
std::vector<std::string> RecoveryFolder::Names(int folderFd, std::string_view suffix) const {
  std::vector<std::string> names;
  // A descriptor of its own: a duplicate would share the reading position.
  DIR* dir = ::fdopendir(::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (!suffix.empty() && !EndsWith(name, suffix)) continue;
    struct stat info {};
    if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) names.emplace_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// Nothing when the file cannot be opened as a regular file or its header does not read.
std::optional<JournalListing> RecoveryFolder::Describe(const std::string& name) const {
  OpenFd fd(::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  std::optional<JournalHeader> header = ReadJournalHeader(ReadingFd(fd.get()));
  if (!header) return std::nullopt;
  JournalListing listing;
  listing.Name = name;
  listing.Header = std::move(*header);
  listing.Writer = PresenceOf(listing.Header.Writer);
  listing.LastWritten = info.st_mtim.tv_sec;
  // The last kClosedRecordBytes are read with pread at a fixed offset, whatever position the
  // header read left behind. A shorter file, or a short read, keeps Replaced false.
  if (static_cast<std::uint64_t>(info.st_size) >= kClosedRecordBytes) {
    std::string tail(kClosedRecordBytes, '\0');
    if (::pread(fd.get(), tail.data(), tail.size(), info.st_size - tail.size()) ==
        static_cast<ssize_t>(tail.size())) {
      listing.Replaced = EndsReplaced(tail);
    }
  }
  return listing;
}

std::vector<JournalListing> RecoveryFolder::List() const {
  std::vector<JournalListing> listings;
  for (const std::string& name : Names(fd_, kSuffix)) {
    if (std::optional<JournalListing> listing = Describe(name)) {
      listings.push_back(std::move(*listing));
    }
  }
  // Newest first. The sort is stable, so journals written in the same second keep the name order
  // that Names gave.
  std::stable_sort(listings.begin(), listings.end(),
                   [](const auto& a, const auto& b) { return a.LastWritten > b.LastWritten; });
  return listings;
}

std::vector<JournalListing> RecoveryFolder::Orphans(std::string_view documentPath) const {
  std::vector<JournalListing> orphans;
  for (JournalListing& listing : List()) {
    // The document path is compared byte for byte, so an empty path matches only untitled
    // journals.
    if (listing.Orphaned() && listing.Header.DocumentPath == documentPath) {
      orphans.push_back(std::move(listing));
    }
  }
  return orphans;
}

std::optional<JournalContents> RecoveryFolder::Read(const std::string& name,
                                                    std::string* problem) const {
  const std::string label = PrintablePath(path_ + "/" + name);
  OpenFd fd(::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) {
    if (problem)
      *problem = recovery_texts::kNotAJournal + label + " (" + std::strerror(errno) + ")";
    return std::nullopt;
  }
  return ReadJournal(ReadingFd(fd.get()), label, problem);
}

// Returns the descriptor of discarded/, which the caller must close, or -1 with a reason.
int RecoveryFolder::OpenDiscarded(std::string* reason) const {
  PrivateFolderResult folder = OpenPrivateFolder(fd_, kDiscarded);
  return CheckPrivate(folder, path_ + "/" + kDiscarded, reason) ? folder.Fd : -1;
}

bool RecoveryFolder::Discard(const std::string& name, std::string* reason) {
  OpenFd discarded(OpenDiscarded(reason));
  if (discarded.get() < 0) return false;
  // The file keeps its name inside discarded/. Both folders are under fd_, so the rename moves it
  // without copying.
  if (::renameat(fd_, name.c_str(), discarded.get(), name.c_str()) != 0) {
    if (reason) {
      *reason = recovery_texts::kCannotDiscard + PrintablePath(path_ + "/" + name) + " (" +
                std::strerror(errno) + ")";
    }
    return false;
  }
  // The week it is kept counts from now, not from its last edit.
  ::utimensat(discarded.get(), name.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
  ::unlinkat(fd_, (name + ".new").c_str(), 0);
  return true;
}

void RecoveryFolder::Purge(std::chrono::system_clock::time_point now, std::chrono::seconds keep) {
  auto olderThan = [&](int folderFd, const std::string& name, std::chrono::seconds age) {
    struct stat info {};
    if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
    auto written = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec);
    // Strictly older: a file exactly `age` old is kept.
    return written + age < now;
  };
  OpenFd discarded(OpenDiscarded(nullptr));
  if (discarded.get() >= 0) {
    for (const std::string& name : Names(discarded.get(), "")) {
      if (olderThan(discarded.get(), name, keep)) ::unlinkat(discarded.get(), name.c_str(), 0);
    }
  }
  for (const std::string& name : Names(fd_, kRewriteSuffix)) {
    OpenFd fd(::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    std::optional<JournalHeader> header =
        fd.get() < 0 ? std::nullopt : ReadJournalHeader(ReadingFd(fd.get()));
    // A rewrite whose header reads is removed once its writer is gone. One without a readable
    // header is removed only after kStillborn, since its writer may still be writing that header.
    const bool gone = header ? PresenceOf(header->Writer) == ProcessPresence::Gone
                             : olderThan(fd_, name, kStillborn);
    if (gone) ::unlinkat(fd_, name.c_str(), 0);
  }
  for (const std::string& name : Names(fd_, kSuffix)) {
    // Such a journal is moved to discarded/ rather than deleted, so it stays for the keep period
    // before a later Purge removes it.
    if (!Describe(name) && olderThan(fd_, name, kStillborn)) Discard(name, nullptr);
  }
}

}  // namespace orv
