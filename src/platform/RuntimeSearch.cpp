/*
 * Builds the ordered list of folders in which a runtime is sought and finds the first runnable
 * file of a name in them. RuntimeFolders orders the folders as own folder, system folders, then
 * PATH. FindProgram and LookUpRuntime walk that order and keep the first hit. LookUpRuntime probes
 * with file-system bytes but reports Shift-JIS texts.
 */
#include "platform/RuntimeSearch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "foundation/error.h"
#include "foundation/files.h"

namespace orv {

// For example, "/usr/bin::/bin" gives {"/usr/bin"}, "/a:" gives {"/a"}, and ":/bin" or "" give
// nothing.
std::vector<std::string> SearchPathFolders(std::string_view searchPath) {
  std::vector<std::string> folders;
  while (!searchPath.empty()) {
    const std::size_t colon = searchPath.find(':');
    const std::string_view element = searchPath.substr(0, colon);
    if (element.empty()) break;
    folders.emplace_back(element);
    if (colon == std::string_view::npos) break;
    searchPath.remove_prefix(colon + 1);
  }
  return folders;
}

std::vector<std::string> RuntimeFolders(std::string_view ownFolder,
                                        std::optional<std::string_view> searchPath) {
  std::vector<std::string> folders = {std::string(ownFolder)};
  folders.insert(folders.end(), std::begin(kSystemRuntimeFolders), std::end(kSystemRuntimeFolders));
  if (searchPath) {
    for (std::string& folder : SearchPathFolders(*searchPath)) folders.push_back(std::move(folder));
  }
  return folders;
}

// For example, PathIn("/usr/lib/orvanta/", "x") and PathIn("/usr/lib/orvanta", "x") both give
// "/usr/lib/orvanta/x"; an empty folder gives the bare name.
std::string PathIn(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  return path + std::string(name);
}

bool IsRunnableFile(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links; access checks execute permission for the real user id.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> FindProgram(std::string_view name,
                                       const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    std::string path = PathIn(folder, name);
    if (IsRunnableFile(path)) return path;
  }
  return std::nullopt;
}

TRuntimeLookup LookUpRuntime(std::string_view appPath, std::string_view name) {
  std::optional<std::string> ownFolder;
  try {
    ownFolder = ToOsPath(appPath);
  } catch (const Error&) {
  }
  const char* searchPath = std::getenv("PATH");
  std::vector<std::string> osFolders =
      RuntimeFolders(ownFolder.value_or(""),
                     searchPath ? std::optional<std::string_view>(searchPath) : std::nullopt);
  // A folder that failed conversion is dropped rather than searched as "", which would probe
  // relative to the current folder.
  if (!ownFolder) osFolders.erase(osFolders.begin());
  const std::string osName = ToOsPath(name);
  TRuntimeLookup lookup;
  for (const std::string& folder : osFolders) {
    const std::optional<std::string> sjis = FromOsPath(folder);
    // A folder Shift-JIS cannot hold is neither listed nor searched.
    if (!sjis) continue;
    lookup.folders.push_back(*sjis);
    // Only the first hit is kept, but later folders are still listed.
    if (!lookup.path && IsRunnableFile(PathIn(folder, osName))) {
      lookup.path = PathIn(*sjis, name);
    }
  }
  return lookup;
}

}  // namespace orv
