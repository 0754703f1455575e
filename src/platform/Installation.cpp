/*
 * Walks up from a folder checking each level for the package marker; a writable folder under no
 * marker may take program files.
 */
#include "platform/Installation.h"

#include <string>

#include "foundation/files.h"
#include "foundation/paths.h"

namespace orv {

bool InPackagedInstallation(std::string_view folder) {
  std::string at = ExcludeTrailingPathDelimiter(folder);
  while (!at.empty()) {
    if (FileExists(at + PathDelim + kPackagedMarker)) return true;
    const std::size_t delimiter = at.rfind(PathDelim);
    if (delimiter == std::string::npos) break;
    // Drops the last component: "/a/b" becomes "/a", then "" ends the loop.
    at.resize(delimiter);
  }
  return false;
}

bool FolderForProgramFiles(std::string_view folder) {
  return FolderWritable(folder) && !InPackagedInstallation(folder);
}

}  // namespace orv
