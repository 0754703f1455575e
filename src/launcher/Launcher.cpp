/*
 * Finds a runtime for the program and starts it. RunLauncher gathers the program's own path, the
 * working folder, the command registered for the file type and PATH; CandidateFolders orders
 * folders from them, and TryRunIn starts the first runtime file found, passing the runtime switch,
 * the program's own path and the remaining arguments. When no folder has one, OfferDownload asks
 * about the download and the launcher returns kNothingRan.
 */
#include "launcher/Launcher.h"

#include <cstdlib>
#include <filesystem>

#include "foundation/cp932.h"
#include "launcher/DownloadPrompt.h"
#include "platform/ClassesStore.h"
#include "platform/DesktopAssociation.h"
#include "platform/Process.h"
#include "platform/RuntimeSearch.h"

namespace orv::launcher {

namespace {

std::string OwnPath() {
  std::error_code error;
  // An unreadable link gives "", which leaves the program's own folder empty in the candidate
  // list.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.string();
}

std::string CurrentDir() {
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  return error ? std::string() : current.string();
}

}  // namespace

std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  // The folder keeps its trailing slash so a name can be appended directly: "/opt/a/prog" gives
  // "/opt/a/"; a path without a slash gives "".
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string ParentFolder(std::string_view folder) {
  if (folder.size() < 2) return {};
  // The search starts before the trailing slash: "/opt/app/" finds the slash at 4 and gives
  // "/opt/". "/" and "" give "".
  const std::size_t slash = folder.rfind('/', folder.size() - 2);
  return slash == std::string_view::npos ? std::string() : std::string(folder.substr(0, slash + 1));
}

std::string RegisteredRuntimeFolder(std::string_view command) {
  std::string_view program = command;
  // A quoted command runs to the closing quote: "\"/opt/rt/run\" %1" gives "/opt/rt/". Unquoted,
  // the folder is cut at the last slash of the whole command.
  if (program.starts_with('"')) {
    program.remove_prefix(1);
    program = program.substr(0, program.find('"'));
  }
  return FolderOf(program);
}

// Tried in this order, the first runnable runtime winning: own folder, working folder, the system
// folders, own bin/, own parent, the registered command's folder, then each PATH folder. Repeated
// folders stay in the list.
std::vector<std::string> CandidateFolders(const TLaunchPlace& place) {
  const std::string own = FolderOf(place.ownPath);
  std::vector<std::string> folders = {own, place.currentDir};
  folders.insert(folders.end(), std::begin(kSystemRuntimeFolders), std::end(kSystemRuntimeFolders));
  folders.push_back(own + "bin/");
  folders.push_back(ParentFolder(own));
  if (place.registeredCommand) folders.push_back(RegisteredRuntimeFolder(*place.registeredCommand));
  if (place.searchPath) {
    for (std::string& folder : SearchPathFolders(*place.searchPath)) folders.push_back(folder);
  }
  return folders;
}

std::vector<std::string> RuntimeArguments(const std::string& runtime, const std::string& ownPath,
                                          const std::vector<std::string>& args) {
  std::vector<std::string> argv = {runtime, kRuntimeSwitch, ownPath};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

std::optional<std::string> ReadRegisteredCommand() {
  try {
    const TClassesStore store(ClassesStorePath(DefaultDesktopFolders().dataHome));
    const std::optional<std::string> value =
        store.ReadValue("ovtFile\\shell\\open\\command", kUnnamedValue);
    // An over-long value is refused before conversion; any exception from reading the store also
    // ends in no registered command.
    if (!value || value->size() > kLongestCommand) return std::nullopt;
    return Cp932ToUtf8Strict(*value);
  } catch (...) {
    return std::nullopt;
  }
}

bool TryRunIn(std::string_view folder, const std::string& ownPath,
              const std::vector<std::string>& args) {
  const std::string runtime = PathIn(folder, kRuntimeName);
  if (!IsRunnableFile(runtime)) return false;
  // Started directly (a runtime may be a script with a "#!" line), never through a shell.
  return SpawnProcess(RuntimeArguments(runtime, ownPath, args)).has_value();
}

int RunLauncher(int argc, char** argv) {
  // Skips the program's own name; with argc 0 the list is empty.
  const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  TLaunchPlace place;
  place.ownPath = OwnPath();
  place.currentDir = CurrentDir();
  place.registeredCommand = ReadRegisteredCommand();
  if (const char* path = std::getenv("PATH")) place.searchPath = path;
  for (const std::string& folder : CandidateFolders(place)) {
    // Returns as soon as a runtime process starts, without waiting for it or looking at how it
    // ends.
    if (TryRunIn(folder, place.ownPath, args)) return 0;
  }
  OfferDownload(place.searchPath.value_or(""));
  return kNothingRan;
}

}  // namespace orv::launcher
