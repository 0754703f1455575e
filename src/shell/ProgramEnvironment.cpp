#include "shell/ProgramEnvironment.h"

#include <filesystem>
#include <system_error>

#include "foundation/files.h"
#include "foundation/paths.h"
#include "platform/FileOps.h"
#include "recovery/RecoveryFolder.h"

namespace orv {

TOrveditEnvironment ProgramEnvironment(int argc, const char* const* argv) {
  TOrveditEnvironment env;
  env.appPath = ProgramFolder();
  env.dataPath = WritableDataFolder(env.appPath);
  env.recoveryPath = RecoveryFolder::DefaultPath();
  std::error_code ec;
  const std::string cwd = std::filesystem::current_path(ec).string();
  for (int i = 1; i < argc; ++i) {
    std::string arg = FromOsPath(argv[i]).value_or(argv[i]);
    // The document's name is a full path: relative to the folder the program started in.
    if (!arg.empty() && !IsAbsolutePath(arg) && !ec) {
      arg = IncludeTrailingPathDelimiter(FromOsPath(cwd).value_or(cwd)) + arg;
    }
    env.args.push_back(std::move(arg));
  }
  return env;
}

}  // namespace orv
