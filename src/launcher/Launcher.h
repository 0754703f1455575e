#pragma once

// The launcher stub's search for the Orvanta runtime ("orvanta.exe") and how it starts it.
// Paths here are the file system's bytes (UTF-8 on Linux), not Shift-JIS.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::launcher {

inline constexpr const char* kRuntimeName = "orvanta.exe";
inline constexpr const char* kRuntimeSwitch = "-runtime";
// The exit code when no runtime was started (the download prompt was shown instead).
inline constexpr int kNothingRan = 1;
// A registered command longer than this counts as unreadable.
inline constexpr std::size_t kLongestCommand = 1023;

// The path without its last component, ending in "/"; empty when it has no "/".
std::string FolderOf(std::string_view path);
// The folder above a folder that ends in "/": the text up to and including the "/" before the
// final one; empty for the root folder (and a folder text without one).
std::string ParentFolder(std::string_view folder);
// The folder of the runtime a registered open command names: after a leading double quote
// the text up to the next one (or the end), otherwise the whole value (the path may hold
// blanks); then its folder.
std::string RegisteredRuntimeFolder(std::string_view command);
struct TLaunchPlace {
  std::string ownPath;                           // the running mini executable
  std::string currentDir;                        // ending in "/" or not
  std::optional<std::string> registeredCommand;  // the store's open command, readable
  std::optional<std::string> searchPath;         // $PATH
};

// The folders tried in order: its own folder, the current folder, the system folders where a
// packaged runtime lives (in place of the Windows folders), its own folder + "bin/", the
// parent folder, the registered runtime's folder, the search path (platform/RuntimeSearch.h).
std::vector<std::string> CandidateFolders(const TLaunchPlace& place);
// The runtime's argument vector: the runtime, "-runtime", the stub's path, its arguments.
std::vector<std::string> RuntimeArguments(const std::string& runtime, const std::string& ownPath,
                                          const std::vector<std::string>& args);

// The unnamed value of "ovtFile\shell\open\command" in the file-type store of the user, in the
// file system's encoding; nothing when it cannot be read or is too long.
std::optional<std::string> ReadRegisteredCommand();

// Starts the runtime found in `folder` without waiting; false when the folder holds no runnable
// file of that name (a folder, a file without an execute bit) or the start fails, so that the
// search goes on to the next folder.
bool TryRunIn(std::string_view folder, const std::string& ownPath,
              const std::vector<std::string>& args);

// The whole stub: the search, then the download prompt when nothing was started. 0 when a
// runtime was started, kNothingRan otherwise.
int RunLauncher(int argc, char** argv);

}  // namespace orv::launcher
