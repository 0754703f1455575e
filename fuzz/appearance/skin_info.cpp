// The skin loader's reading of a skin folder on any "info.ini": no crash, icon sides only in
// the range a strip of icons can have (a huge side would blow up the toolbar), and the skin
// list takes the folder.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "appearance/SkinInfo.h"

namespace {

namespace fs = std::filesystem;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// An installation folder of this process with one skin, "s".
const std::string& AppPath() {
  static const std::string app = [] {
    std::string pattern =
        (fs::exists("/dev/shm") ? "/dev/shm" : "/tmp") + std::string("/orv-fuzz-skin-XXXXXX");
    Check(::mkdtemp(pattern.data()) != nullptr);
    fs::create_directories(pattern + "/skin/s");
    return pattern + "/";
  }();
  return app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& app = AppPath();
  const std::string folder = orv::SkinFolder(app, "s");
  {
    std::ofstream info(folder + "info.ini", std::ios::binary | std::ios::trunc);
    info.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const orv::TSkinInfo info = orv::ReadSkinInfo(folder);
  Check(info.menuSize >= 1 && info.menuSize <= 256);
  Check(info.tabSize >= 1 && info.tabSize <= 256);
  Check(orv::ListSkins(app) == std::vector<std::string>{"s"});
  return 0;
}
