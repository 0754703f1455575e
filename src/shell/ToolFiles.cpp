/*
 * Works out the full paths of the tool-tab files and, for the two the program writes, whether they
 * live in the tools folder or in a copy under the data folder. ToolFileToRead and
 * PrepareToolFileWrite use the origin path set here to choose between the copy and the original.
 */
#include "shell/ToolFiles.h"

#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "platform/Installation.h"

namespace orv {

TToolFiles ToolFilesOf(const std::string& toolsDir, const std::string& dataPath) {
  TToolFiles files;
  files.command = toolsDir + "command.txt";
  files.tool = toolsDir + "tool.txt";
  files.gui = toolsDir + "gui.txt";
  files.menuMacro = toolsDir + "menu_macro.txt";
  files.clipbrd = toolsDir + "clipbrd.txt";
  files.prop = toolsDir + "prop.txt";
  // dataPath must end in the delimiter. Example: toolsDir "/opt/a/tools/" and dataPath
  // "/home/u/.config/orvedit/" move tool.txt and clipbrd.txt to "/home/u/.config/orvedit/tools/",
  // keeping the originals as origins.
  const std::string dataTools = dataPath + "tools" + PathDelim;
  if (dataTools != toolsDir && !FolderForProgramFiles(toolsDir)) {
    files.toolOrigin = files.tool;
    files.clipbrdOrigin = files.clipbrd;
    files.tool = dataTools + "tool.txt";
    files.clipbrd = dataTools + "clipbrd.txt";
  }
  return files;
}

std::string ToolFileToRead(const std::string& file, const std::string& origin) {
  return origin.empty() || FileExists(file) ? file : origin;
}

bool PrepareToolFileWrite(const std::string& file, const std::string& origin) {
  const std::string folder = ExtractFilePath(file);
  // The tools folder itself is never made: without it there is nothing to keep.
  if (origin.empty()) return DirectoryExists(folder);
  // Unlike the case without an origin, the data folder's tools folder is created here when it is
  // missing.
  if (!DirectoryExists(folder) && !ForceDirectories(folder)) return false;
  if (!FileExists(file) && FileExists(origin)) {
    try {
      WriteFileBytes(file, ReadFileBytes(origin));
    } catch (const Error&) {
      // The write that follows puts the whole file there anyway.
    }
  }
  return true;
}

}  // namespace orv
