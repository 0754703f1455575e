#include "shell/ProgramEnvironment.h"

#include "foundation/files.h"
#include "platform/FileOps.h"

namespace orv {

TOrveditEnvironment ProgramEnvironment(int argc, const char* const* argv, std::string homePage) {
  TOrveditEnvironment env;
  env.appPath = ProgramFolder();
  env.dataPath = WritableDataFolder(env.appPath);
  env.homePage = std::move(homePage);
  for (int i = 1; i < argc; ++i) {
    env.args.push_back(FromOsPath(argv[i]).value_or(argv[i]));
  }
  return env;
}

}  // namespace orv
