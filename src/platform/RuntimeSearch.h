#pragma once

// Where the language runtimes ("orvanta.exe", "vlumi.exe", "glumi.exe", "clumi.exe") are
// looked for: the program's own folder, then the folders a packaged runtime installs into,
// then each folder of the search path. The editor and the launcher stub share these rules;
// the stub tries a few folders of its own in between. Paths here are the file system's bytes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// Where a runtime installed from a package lives on Linux.
inline constexpr const char* kSystemRuntimeFolders[] = {"/usr/local/lib/orvanta/",
                                                        "/usr/lib/orvanta/"};

// The elements of a search path in order, split at ":"; an empty element ends the list (a
// search path never reaches the current folder by accident).
std::vector<std::string> SearchPathFolders(std::string_view searchPath);

// The program's own folder, the system folders, then the search path's folders.
std::vector<std::string> RuntimeFolders(std::string_view ownFolder,
                                        std::optional<std::string_view> searchPath);

// `folder` + `name` ("" or a folder with or without its final "/").
std::string PathIn(std::string_view folder, std::string_view name);

// Whether the path names a regular file (after symbolic links) that the user may execute.
// A folder or a file without an execute bit is not a runtime.
bool IsRunnableFile(const std::string& path);

// The program `name` (a runtime, or a tool such as zenity) in the first of `folders` that
// holds it as a runnable file.
std::optional<std::string> FindProgram(std::string_view name,
                                       const std::vector<std::string>& folders);

// The editor's search for a runtime, in Shift-JIS: the folders of RuntimeFolders for the
// application folder and $PATH (a folder whose name Shift-JIS cannot hold is left out), and
// the runtime found in them.
struct TRuntimeLookup {
  std::vector<std::string> folders;
  std::optional<std::string> path;
};
TRuntimeLookup LookUpRuntime(std::string_view appPath, std::string_view name);

}  // namespace orv
