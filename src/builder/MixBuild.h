#pragma once

// The rules of a build and its sequence, shared by the make-executable dialog and the
// headless build: the base path of the file list, the names the files are stored under, the
// checks on those names and on the output, and the build itself.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// The longest common folder of two paths, compared folder by folder (bytes, so case matters);
// empty when they share none.
std::string CommonFolder(std::string_view path, std::string_view folder);
// The folder all the files share (the dialog's base path); empty for an empty list.
std::string BasePathOf(const std::vector<std::string>& files);
// With `usePath`, each full path without as many leading bytes as the base path has (the base
// path is not compared with it); otherwise each bare file name.
std::vector<std::string> StoredNames(const std::vector<std::string>& files, bool usePath,
                                     std::string_view basePath);
// The first name that equals an earlier one ignoring case (the pack stores them upper-cased);
// nothing when all differ.
std::optional<std::size_t> FirstDuplicateName(const std::vector<std::string>& names);
// The output's file name lower-cased when it is named like a program of the installation (in
// whatever folder); nothing otherwise.
std::optional<std::string> ProtectedOutputName(std::string_view output);

struct TMixBuild {
  int kind = 0;                          // index in ExeKinds()
  std::string appPath;                   // where the bases and library scripts are
  std::string workPath;                  // where "orvedit.bak" and "tempdata.bak" go
  std::string mainText;                  // the main script (the editor's text)
  std::vector<std::string> files;        // full paths, in list order
  std::vector<std::string> storedNames;  // one per file
  std::string output;
  std::string mainFile;  // the file the main script comes from, if any: never replaced
};

struct TMixBuildResult {
  bool built = false;
  // The kind's message (with the text files converted to Shift-JIS for the pack, if any), or
  // why nothing was built.
  std::string message;
};

// Whether a packed file is a text the runtime reads as Shift-JIS (a script, a plain text), by
// its extension; other files are packed as their bytes.
bool IsPackedText(std::string_view path);

// Writes the main script to the work folder, packs the files, the script and the kind's
// library scripts, and joins the pack to the kind's base as `output`. A text file in another
// encoding is packed converted to Shift-JIS (CR LF breaks); one that Shift-JIS cannot hold
// refuses the build with the reader's message, which names it. An output that is the
// base, one of the packed files or the main script's own file is refused before anything is
// written: it would be destroyed while it is read, or the user's script lost.
TMixBuildResult BuildExecutable(const TMixBuild& build);

}  // namespace orv
