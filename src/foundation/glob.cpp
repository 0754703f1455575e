/*
 * Lists one folder and collects files from a folder tree. TGlob splits its pattern into a folder
 * and a name mask, and ListFolder reads that folder with opendir. Each name is matched against the
 * mask with fnmatch, converted to Shift-JIS (names that do not convert are dropped), sorted into
 * folders and other entries, and the two lists are sorted. CollectFiles builds on TGlob, listing
 * each folder twice: once for matching files and once to find the sub-folders it then enters.
 */
#include "foundation/glob.h"

#include <dirent.h>
#include <fnmatch.h>
#include <locale.h>
#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <memory>

#include "foundation/files.h"
#include "foundation/paths.h"

namespace orv {

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

enum class EntryKind { kFolder, kLinkToFolder, kOther };

// Some file systems report DT_UNKNOWN, so lstat decides; an entry lstat cannot read counts as
// kOther. A link is followed with stat only to recognise a link to a folder; a link to a file, or
// a broken link, stays kOther and is listed as a file.
EntryKind KindOf(const std::string& osFolder, const dirent& entry) {
  unsigned char type = entry.d_type;
  const std::string osPath = osFolder + entry.d_name;
  if (type == DT_UNKNOWN) {
    struct stat info {};
    if (lstat(osPath.c_str(), &info) != 0) return EntryKind::kOther;
    if (S_ISDIR(info.st_mode)) return EntryKind::kFolder;
    type = S_ISLNK(info.st_mode) ? DT_LNK : DT_REG;
  }
  if (type == DT_DIR) return EntryKind::kFolder;
  if (type == DT_LNK) {
    struct stat target {};
    if (stat(osPath.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) {
      return EntryKind::kLinkToFolder;
    }
  }
  return EntryKind::kOther;
}

// Names on the file system are UTF-8: "?" has to take one character, not one byte, whatever
// locale the program runs in.
bool NameMatches(const std::string& osMask, const char* osName) {
  // The locale is made once and kept for the life of the program; if C.UTF-8 cannot be made, the
  // match runs in the thread's current locale, which is restored afterwards.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  const locale_t previous = utf8 != nullptr ? uselocale(utf8) : nullptr;
  const bool matches = fnmatch(osMask.c_str(), osName, FNM_NOESCAPE) == 0;
  if (previous != nullptr) uselocale(previous);
  return matches;
}

void ListFolder(const std::string& folder, const std::string& mask, std::vector<std::string>& dirs,
                std::vector<std::string>& files) {
  const std::string osFolder = folder.empty() ? std::string("./") : ToOsPath(folder);
  const std::string osMask = ToOsPath(mask);
  std::unique_ptr<DIR, DirCloser> dir(opendir(osFolder.c_str()));
  // A folder that cannot be opened lists nothing.
  if (!dir) return;
  while (const dirent* entry = readdir(dir.get())) {
    if (!NameMatches(osMask, entry->d_name)) continue;
    std::optional<std::string> name = FromOsPath(entry->d_name);
    if (!name) continue;
    switch (KindOf(osFolder, *entry)) {
      case EntryKind::kFolder:
        // The leading-dot rule also leaves out "." and "..", so CollectFiles never walks back up
        // the tree or loops.
        if ((*name)[0] != '.') dirs.push_back(std::move(*name));
        break;
      case EntryKind::kLinkToFolder:
        break;
      case EntryKind::kOther:
        files.push_back(std::move(*name));
        break;
    }
  }
  std::sort(dirs.begin(), dirs.end());
  std::sort(files.begin(), files.end());
}

void CollectFiles(const std::string& folder, const std::string& mask,
                  std::vector<std::string>& found) {
  const TGlob matching(folder + mask);
  for (const std::string& name : matching.Files) found.push_back(matching.Dir() + name);
  const TGlob all(folder + "*");
  for (const std::string& name : all.Dirs) {
    CollectFiles(all.Dir() + name + PathDelim, mask, found);
  }
}

}  // namespace

TGlob::TGlob(std::string pattern) {
  if (!pattern.empty() && ExtractFileName(pattern).empty()) pattern += '*';
  Path = ExtractFilePath(pattern);
  try {
    ListFolder(Path, ExtractFileName(pattern), Dirs, Files);
  } catch (const std::exception&) {
    // A path that cannot reach the file system lists nothing.
    Dirs.clear();
    Files.clear();
  }
}

std::string TGlob::Dir() const { return ExtractFilePath(Path); }

std::optional<std::vector<std::string>> FindFiles(std::string_view folderAndMask) {
  try {
    std::vector<std::string> found;
    // Any exception while collecting gives nullopt rather than the files found so far.
    CollectFiles(ExtractFilePath(folderAndMask), ExtractFileName(folderAndMask), found);
    return found;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace orv
