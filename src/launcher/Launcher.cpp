#include "launcher/Launcher.h"

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "foundation/cp932.h"
#include "launcher/DownloadPrompt.h"
#include "platform/ClassesStore.h"
#include "platform/DesktopAssociation.h"

extern char** environ;

namespace orv::launcher {

namespace {

std::string WithDelimiter(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string OwnPath() {
  std::error_code error;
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
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string ParentFolder(std::string_view folder) {
  if (folder.size() < 2) return {};
  const std::size_t slash = folder.rfind('/', folder.size() - 2);
  return slash == std::string_view::npos ? std::string() : std::string(folder.substr(0, slash + 1));
}

std::string RegisteredRuntimeFolder(std::string_view command) {
  std::string_view program = command;
  if (program.starts_with('"')) {
    program.remove_prefix(1);
    program = program.substr(0, program.find('"'));
  }
  return FolderOf(program);
}

std::vector<std::string> SearchPathFolders(std::string_view searchPath) {
  std::vector<std::string> folders;
  while (!searchPath.empty()) {
    const std::size_t colon = searchPath.find(':');
    const std::string_view element = searchPath.substr(0, colon);
    if (element.empty()) break;
    folders.emplace_back(element);
    if (colon == std::string_view::npos) break;
    searchPath.remove_prefix(colon + 1);
  }
  return folders;
}

std::vector<std::string> CandidateFolders(const TLaunchPlace& place) {
  const std::string own = FolderOf(place.ownPath);
  std::vector<std::string> folders = {own, place.currentDir};
  folders.insert(folders.end(), std::begin(kSystemFolders), std::end(kSystemFolders));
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
    if (!value || value->size() > kLongestCommand) return std::nullopt;
    return Cp932ToUtf8Strict(*value);
  } catch (...) {
    return std::nullopt;
  }
}

bool TryRunIn(std::string folder, const std::string& ownPath,
              const std::vector<std::string>& args) {
  const std::string runtime = WithDelimiter(std::move(folder)) + kRuntimeName;
  struct stat st {};
  if (::stat(runtime.c_str(), &st) != 0) return false;
  std::vector<std::string> argv = RuntimeArguments(runtime, ownPath, args);
  std::vector<char*> pointers;
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  // Started directly (a runtime may be a script with a "#!" line), never through a shell.
  pid_t pid = 0;
  [[maybe_unused]] const int started =
      ::posix_spawn(&pid, runtime.c_str(), nullptr, nullptr, pointers.data(), environ);
  return true;
}

int RunLauncher(int argc, char** argv) {
  const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  TLaunchPlace place;
  place.ownPath = OwnPath();
  place.currentDir = CurrentDir();
  place.registeredCommand = ReadRegisteredCommand();
  if (const char* path = std::getenv("PATH")) place.searchPath = path;
  for (const std::string& folder : CandidateFolders(place)) {
    if (TryRunIn(folder, place.ownPath, args)) return 0;
  }
  OfferDownload(place.searchPath.value_or(""));
  return 0;
}

}  // namespace orv::launcher
