#pragma once

// One-folder listing and recursive file collection. Names are Shift-JIS; a name that
// Shift-JIS cannot hold is left out. Entries come sorted by name, and a symbolic link to a
// folder is never entered (nor listed).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class TGlob {
 public:
  // pattern: a folder path followed by a file-name pattern ("*" and "?"); a pattern ending in
  // the path delimiter lists the whole folder. Listing never fails: a missing folder or a
  // pattern that matches nothing gives empty lists.
  explicit TGlob(std::string pattern);

  // The folder of the listing, ending in the delimiter; full paths are Dir() + name.
  std::string Dir() const;

  std::string Path;                // the folder part of the pattern, with its delimiter
  std::vector<std::string> Dirs;   // matching folders, except names beginning with "."
  std::vector<std::string> Files;  // every other matching entry
};

// Full paths of the files matching the mask (the last component of the argument) in the
// folder and, depth first, in all its sub-folders; nothing on any failure.
std::optional<std::vector<std::string>> FindFiles(std::string_view folderAndMask);

}  // namespace orv
