#pragma once

// The setting files of the tool tabs, and where the two that the program writes itself
// ("tool.txt" and "clipbrd.txt") go when the tools folder allows no new file (an installation
// owned by another user): into the "tools" folder of the data folder, where the program writes
// its other files. Until the program first writes one there, it is read from the tools folder.

#include <string>

#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "platform/Installation.h"

namespace orv {

struct TToolFiles {
  std::string command, tool, gui, menuMacro, clipbrd, prop;  // full paths
  // The tools folder's own "tool.txt" and "clipbrd.txt" when `tool` and `clipbrd` name copies
  // in the data folder; empty when they are the same files.
  std::string toolOrigin, clipbrdOrigin;
};

// The files of `toolsDir` (ending in the delimiter); `dataPath` is the data folder.
inline TToolFiles ToolFilesOf(const std::string& toolsDir, const std::string& dataPath) {
  TToolFiles files;
  files.command = toolsDir + "command.txt";
  files.tool = toolsDir + "tool.txt";
  files.gui = toolsDir + "gui.txt";
  files.menuMacro = toolsDir + "menu_macro.txt";
  files.clipbrd = toolsDir + "clipbrd.txt";
  files.prop = toolsDir + "prop.txt";
  const std::string dataTools = dataPath + "tools" + PathDelim;
  if (dataTools != toolsDir && !FolderForProgramFiles(toolsDir)) {
    files.toolOrigin = files.tool;
    files.clipbrdOrigin = files.clipbrd;
    files.tool = dataTools + "tool.txt";
    files.clipbrd = dataTools + "clipbrd.txt";
  }
  return files;
}

// The file to read a written tool file from: the file itself once it exists, else its origin.
inline std::string ToolFileToRead(const std::string& file, const std::string& origin) {
  return origin.empty() || FileExists(file) ? file : origin;
}

// Before the program writes a tool file: for a copy in the data folder, makes its folder and,
// the first time, copies the origin there, so that from then on the copy is read and written.
// False when the file's folder is not there.
inline bool PrepareToolFileWrite(const std::string& file, const std::string& origin) {
  const std::string folder = ExtractFilePath(file);
  // The tools folder itself is never made: without it there is nothing to keep.
  if (origin.empty()) return DirectoryExists(folder);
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
