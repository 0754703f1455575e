#include "execution/SecurityRecord.h"

#include "foundation/files.h"
#include "foundation/paths.h"
#include "platform/IniFile.h"

namespace orv {

namespace {

std::string DocumentFolder(const std::string& fileName, const std::string& dataPath) {
  const std::string folder = fileName.empty() ? std::string() : ExtractFilePath(fileName);
  return IsAbsolutePath(folder) ? folder : dataPath + folder;
}

}  // namespace

std::string RunCopyPath(const std::string& fileName, const std::string& dataPath) {
  return DocumentFolder(fileName, dataPath) + kRunCopyName;
}

std::string SecurityFilePath(const std::string& fileName, const std::string& dataPath) {
  return DocumentFolder(fileName, dataPath) + kSecurityFileName;
}

void RecordRunSecurity(const std::string& fileName, const std::string& dataPath,
                       const std::string& level) {
  const std::string path = SecurityFilePath(fileName, dataPath);
  if (level == "mid" && !FileExists(path)) return;
  TIniFileEx file(path);
  file.WriteString(kRunCopyName, kSecurityKey, level);
}

}  // namespace orv
