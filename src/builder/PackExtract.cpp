// Extracting a pack: every entry is written into a new folder of its own, and only when all of
// them are whole are they moved to where they belong.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <set>
#include <system_error>

#include "builder/PackReader.h"
#include "foundation/cp932.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "foundation/sjis.h"
#include "platform/IpcSocket.h"

namespace orv {

namespace {

std::string Reason(int error) {
  return Utf8ToCp932(std::generic_category().message(error)).value_or(std::to_string(error));
}

[[noreturn]] void Refuse(const std::string& shown, std::string_view why) {
  throw Error("\"" + shown + "\"" + Sjis(why));
}

[[noreturn]] void Failed(const std::string& shown, std::string_view what, int error) {
  throw Error("\"" + shown + "\"" + Sjis(what) + Reason(error));
}

struct Planned {
  const TPackEntry* entry;
  std::vector<std::string> osParts;  // below the folder; the last is the file's name
  std::string shown;                 // the path for messages, Shift-JIS
};

std::string Joined(const std::vector<std::string>& parts, std::size_t count) {
  std::string joined;
  for (std::size_t i = 0; i < count; ++i) joined += parts[i] + "/";
  return joined;
}

// Every entry's place, checked before anything is written: inside the folder, within the size
// an extraction may write, and no file where another entry needs a folder.
std::vector<Planned> Plan(const TPack& pack, const std::string& folder) {
  std::vector<Planned> planned;
  std::set<std::string> files, folders;
  std::uint64_t total = 0;
  for (const TPackEntry& entry : pack.Entries()) {
    Planned place{&entry, {}, IncludeTrailingPathDelimiter(folder) + entry.name};
    for (const std::string& part : EntryPathParts(entry.name)) {
      place.osParts.push_back(ToOsPath(part));
    }
    total += entry.size;
    if (total > kMaxExtractedBytes) Refuse(folder, "に展開するには、パックの中身が大きすぎます。");
    for (std::size_t n = 1; n < place.osParts.size(); ++n) {
      folders.insert(Joined(place.osParts, n));
    }
    files.insert(Joined(place.osParts, place.osParts.size()));
    planned.push_back(std::move(place));
  }
  for (const Planned& place : planned) {
    if (folders.count(Joined(place.osParts, place.osParts.size()))) {
      Refuse(place.shown, "はほかの項目のフォルダと重なるので、展開できません。");
    }
  }
  return planned;
}

// The folder that holds the file of `place` below `root`, opened without following a link;
// made when `make`, otherwise an invalid descriptor when it is not there.
UniqueFd OpenParent(int root, const Planned& place, bool make) {
  UniqueFd parent(::dup(root));
  for (std::size_t p = 0; p + 1 < place.osParts.size(); ++p) {
    const char* part = place.osParts[p].c_str();
    if (make && ::mkdirat(parent.Get(), part, 0777) != 0 && errno != EEXIST) {
      Failed(place.shown, "を作れません: ", errno);
    }
    const int next = ::openat(parent.Get(), part, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) {
      if (!make && errno == ENOENT) return UniqueFd();
      Failed(place.shown, "を開けません: ", errno);
    }
    parent.Reset(next);
  }
  return parent;
}

void WriteEntries(const TPack& pack, const std::vector<Planned>& planned, int root) {
  for (const Planned& place : planned) {
    const UniqueFd parent = OpenParent(root, place, true);
    const UniqueFd file(::openat(parent.Get(), place.osParts.back().c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file.Valid()) Failed(place.shown, "に書き込めません: ", errno);
    if (const int error = WriteAll(file.Get(), pack.Content(*place.entry))) {
      Failed(place.shown, "に書き込めません: ", error);
    }
  }
}

// Before anything moves into an existing folder: no entry's place there is a symbolic link,
// a folder, or anything but a regular file that may be replaced.
void CheckPlaces(const std::vector<Planned>& planned, int target) {
  for (const Planned& place : planned) {
    const UniqueFd parent = OpenParent(target, place, false);
    if (!parent.Valid()) continue;
    struct stat st {};
    if (::fstatat(parent.Get(), place.osParts.back().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(st.st_mode)) {
      Refuse(place.shown, "は普通のファイルではないので、展開で置き換えません。");
    }
  }
}

void MoveEntries(const std::vector<Planned>& planned, int from, int target) {
  for (const Planned& place : planned) {
    const UniqueFd source = OpenParent(from, place, false);
    const UniqueFd parent = OpenParent(target, place, true);
    const char* name = place.osParts.back().c_str();
    if (!source.Valid() || ::renameat(source.Get(), name, parent.Get(), name) != 0) {
      Failed(place.shown, "に書き込めません: ", errno);
    }
  }
}

// A new folder inside `parent` named after `name`, open to this user's umask like any new one.
std::string MakeWorkFolder(const std::string& parent, const std::string& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = parent + "/." + name + ".orvextract-" + std::to_string(::getpid()) +
                             "-" + std::to_string(counter++);
    if (::mkdir(path.c_str(), 0777) == 0) return path;
    if (errno != EEXIST) return {};
  }
  return {};
}

class WorkFolder {
 public:
  explicit WorkFolder(std::string path) : path_(std::move(path)) {}
  ~WorkFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const std::string& Path() const { return path_; }
  // Moved into place as a whole: nothing is left to remove.
  void Placed() { path_.clear(); }

 private:
  std::string path_;
};

UniqueFd OpenFolder(const std::string& osPath, const std::string& shown) {
  UniqueFd fd(::open(osPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid()) Failed(shown, "を開けません: ", errno);
  return fd;
}

}  // namespace

void ExtractPack(const TPack& pack, const std::string& folder) {
  const std::vector<Planned> planned = Plan(pack, folder);
  const std::string whole = ExcludeTrailingPathDelimiter(folder);
  const bool existed = DirectoryExists(whole);
  // The work folder lies inside an existing folder, or beside a new one: on its file system.
  const std::string parent = existed ? whole : ExcludeTrailingPathDelimiter(ExtractFilePath(whole));
  if (!existed && !parent.empty() && !ForceDirectories(parent)) Refuse(folder, "を作れません。");
  const std::string osFolder = ToOsPath(whole);
  WorkFolder work(MakeWorkFolder(parent.empty() ? "." : ToOsPath(parent),
                                 existed ? std::string() : ToOsPath(ExtractFileName(whole))));
  if (work.Path().empty()) Failed(folder, "を作れません: ", errno);
  {
    const UniqueFd root = OpenFolder(work.Path(), folder);
    WriteEntries(pack, planned, root.Get());
  }
  if (!existed && ::rename(work.Path().c_str(), osFolder.c_str()) == 0) {
    work.Placed();
    return;
  }
  const UniqueFd target = OpenFolder(osFolder, folder);
  const UniqueFd from = OpenFolder(work.Path(), folder);
  CheckPlaces(planned, target.Get());
  MoveEntries(planned, from.Get(), target.Get());
}

}  // namespace orv
