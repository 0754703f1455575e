#include "shell/ProgramEnvironment.h"

#include <filesystem>
#include <system_error>

#include "foundation/files.h"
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
    // The document's name is a full path: relative to the folder the program started in.
    std::string osArg = argv[i];
    if (!osArg.empty() && !osArg.starts_with('/') && !ec) {
      osArg = cwd + (cwd.ends_with('/') ? "" : "/") + osArg;
    }
    std::optional<std::string> arg = FromOsPath(osArg);
    if (!arg) {
      // Read as Shift-JIS its bytes would name another file ("é.ovt" would open "ﾃｩ.ovt").
      env.refusedArg = NameNotShiftJisMessage(osArg);
      break;
    }
    env.args.push_back(std::move(*arg));
  }
  return env;
}

}  // namespace orv
