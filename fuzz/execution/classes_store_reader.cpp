// The classes store as the launcher reads it, on any bytes: no crash, the runtime's path is
// always a piece of the command value, and associating then removing on top of any store
// leaves none of the association's keys.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "execution/FileAssociation.h"
#include "platform/ClassesStore.h"

namespace {

void CheckProgram(std::string_view command) {
  const std::optional<std::string> program = orv::CommandProgram(command);
  if (!program) return;
  if (command.find(*program) == std::string_view::npos) __builtin_trap();
  const std::size_t first = command.find_first_not_of(" \t");
  if (first != std::string_view::npos && command[first] == '"' &&
      program->find('"') != std::string::npos) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  orv::TClassesStore store = orv::TClassesStore::FromText(text);
  const std::vector<orv::TRegistryValue> values =
      orv::OvtAssociationValues("/opt/Program Files/Edit/", "orvedit");
  for (const orv::TRegistryValue& value : values) {
    (void)store.KeyExists(value.key);
    if (const std::optional<std::string> data = store.ReadValue(value.key, value.name)) {
      CheckProgram(*data);
    }
  }
  CheckProgram(text);

  for (const orv::TRegistryValue& value : values) store.WriteValue(value);
  for (const orv::TRegistryValue& value : values) {
    if (store.ReadValue(value.key, value.name) != value.data) __builtin_trap();
  }
  const std::optional<std::string> open =
      store.ReadValue("ovtFile\\shell\\open\\command", orv::kUnnamedValue);
  if (!open || orv::CommandProgram(*open) != "/opt/Program Files/Edit/orvanta.exe") {
    __builtin_trap();
  }
  store.DeleteKeyTree(".ovt");
  store.DeleteKeyTree("ovtFile");
  if (store.KeyExists(".ovt") || store.KeyExists("ovtFile")) __builtin_trap();
  return 0;
}
