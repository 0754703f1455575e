#pragma once

// The setting files of the tool tabs, and where the two that the program writes itself
// ("tool.txt" and "clipbrd.txt") go when the tools folder allows no new file (an installation
// owned by another user): into the "tools" folder of the data folder, where the program writes
// its other files. Until the program first writes one there, it is read from the tools folder.

#include <string>

namespace orv {

struct TToolFiles {
  std::string command, tool, gui, menuMacro, clipbrd, prop;  // full paths
  // The tools folder's own "tool.txt" and "clipbrd.txt" when `tool` and `clipbrd` name copies
  // in the data folder; empty when they are the same files.
  std::string toolOrigin, clipbrdOrigin;
};

// The files of `toolsDir` (ending in the delimiter); `dataPath` is the data folder.
TToolFiles ToolFilesOf(const std::string& toolsDir, const std::string& dataPath);

// The file to read a written tool file from: the file itself once it exists, else its origin.
std::string ToolFileToRead(const std::string& file, const std::string& origin);
// Before the program writes a tool file: for a copy in the data folder, makes its folder and,
// the first time, copies the origin there, so that from then on the copy is read and written.
// False when the file's folder is not there.
bool PrepareToolFileWrite(const std::string& file, const std::string& origin);

}  // namespace orv
