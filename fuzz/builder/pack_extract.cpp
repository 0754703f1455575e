// Pack extraction on any bytes, into a fresh folder each time: either every entry is there with
// its content and nothing else is, or the extraction is refused and leaves nothing at all (no
// partial files, no work folder). Nothing is ever written outside the folder.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "builder/PackReader.h"
#include "foundation/error.h"
#include "foundation/files.h"

namespace {

namespace fs = std::filesystem;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// A folder of this process, below which each run extracts into "out" and must leave nothing
// else.
const fs::path& Base() {
  static const fs::path base = [] {
    std::string pattern =
        (fs::exists("/dev/shm") ? "/dev/shm" : "/tmp") + std::string("/orv-fuzz-extract-XXXXXX");
    Check(::mkdtemp(pattern.data()) != nullptr);
    return fs::path(pattern);
  }();
  return base;
}

std::size_t CountFiles(const fs::path& folder) {
  std::size_t count = 0;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file()) ++count;
  }
  return count;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& base = Base();
  const fs::path out = base / "out";
  std::optional<orv::TPack> pack;
  try {
    pack.emplace(orv::TPack::Find(std::string(reinterpret_cast<const char*>(data), size)));
  } catch (const orv::Error&) {
    return 0;
  }
  bool extracted = true;
  try {
    orv::ExtractPack(*pack, out.string());
  } catch (const orv::Error&) {
    extracted = false;
  }
  if (extracted) {
    Check(CountFiles(out) == pack->Entries().size());
    for (const orv::TPackEntry& entry : pack->Entries()) {
      fs::path file = out;
      for (const std::string& part : orv::EntryPathParts(entry.name)) file /= orv::ToOsPath(part);
      Check(Read(file) == pack->Content(entry));
    }
  } else {
    Check(!fs::exists(out));
  }
  Check(std::distance(fs::directory_iterator(base), fs::directory_iterator()) ==
        (extracted ? 1 : 0));
  std::error_code ignored;
  fs::remove_all(out, ignored);
  return 0;
}
