// The pack reader on any bytes: it finds a pack or refuses with an error, never reads past the
// file, every entry it accepts lies inside the pack, deciphering keeps an entry's size, and no
// name it accepts for extraction can leave the folder.

#include <cstddef>
#include <cstdint>
#include <string>

#include "builder/PackReader.h"
#include "foundation/error.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckName(const std::string& name) {
  try {
    for (const std::string& part : orv::EntryPathParts(name)) {
      Check(!part.empty() && part != "." && part != "..");
      Check(part.find('/') == std::string::npos);
    }
    Check(!name.empty() && name.front() != '/' && name.front() != '\\');
  } catch (const orv::Error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    const orv::TPack pack = orv::TPack::Find(bytes);
    const std::size_t packSize = size - pack.Start();
    for (const orv::TPackEntry& entry : pack.Entries()) {
      Check(std::uint64_t{entry.offset} + entry.size <= packSize);
      Check(pack.Content(entry).size() == entry.size);
      CheckName(entry.name);
    }
  } catch (const orv::Error&) {
  }
  CheckName(bytes.substr(0, 300));
  return 0;
}
