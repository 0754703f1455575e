#include "execution/SecurityRecord.h"

#include "foundation/files.h"
#include "foundation/paths.h"
#include "platform/FileOps.h"
#include "platform/IniFile.h"

namespace orv {

namespace {

// The document's folder, or the user's private folder when the document's belongs to another
// account: there anyone may have planted "orvedit.bak" or "security.ini".
std::string RunFolder(const std::string& fileName, const std::string& dataPath) {
  const std::string name = fileName.empty() ? std::string() : ExtractFilePath(fileName);
  const std::string folder = IsAbsolutePath(name) ? name : dataPath + name;
  // A folder that is not there fails the write with its own message.
  if (!DirectoryExists(folder) || FolderOwnedByUser(folder)) return folder;
  const std::optional<std::string> own = PrivateFolder();
  if (!own) return folder;  // the fixed-name writes refuse what they must
  const std::string runs = *own + "run" + PathDelim;
  return ForceDirectories(runs) ? runs : folder;
}

}  // namespace

std::string RunCopyPath(const std::string& fileName, const std::string& dataPath) {
  return RunFolder(fileName, dataPath) + kRunCopyName;
}

std::string SecurityFilePath(const std::string& fileName, const std::string& dataPath) {
  return RunFolder(fileName, dataPath) + kSecurityFileName;
}

void RecordRunSecurity(const std::string& fileName, const std::string& dataPath,
                       const std::string& level) {
  const std::string path = SecurityFilePath(fileName, dataPath);
  if (level == "mid" && !FileExists(path)) return;
  TIniFileEx file(path);
  file.WriteString(kRunCopyName, kSecurityKey, level);
}

}  // namespace orv
