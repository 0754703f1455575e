/*
 * Presents an INI file as a registry-like store of keys and values, where each INI section is one
 * key and its lines are that key's values. Reads and writes go straight to the TIniFileEx member.
 * Key lookups and deletions first gather the matching sections through KeyTree, which matches
 * whole key paths without regard to case. Two free helpers name the store's file and take the
 * program part out of a command value.
 */
#include "platform/ClassesStore.h"

#include "foundation/charClass.h"
#include "foundation/paths.h"

namespace orv {

namespace {

// Both names pass through AsciiLowerMb, and a match must be equal or be followed by a backslash.
// For key "ovtfile", "ovtFile\shell\open" matches but "ovtFileX" does not.
bool IsKeyOrSubKey(std::string_view section, std::string_view key) {
  const std::string name = AsciiLowerMb(section);
  const std::string wanted = AsciiLowerMb(key);
  return name == wanted || name.starts_with(wanted + "\\");
}

}  // namespace

TClassesStore::TClassesStore(std::string path) : file_(std::move(path)) {}

TClassesStore TClassesStore::FromText(std::string_view text) {
  return TClassesStore(TIniFileEx::FromText(text));
}

std::vector<std::string> TClassesStore::KeyTree(std::string_view key) const {
  std::vector<std::string> keys;
  // An empty key would otherwise match sections that begin with a backslash, so it yields nothing;
  // KeyExists and DeleteKeyTree then give false.
  if (key.empty()) return keys;
  for (const std::string& section : file_.ReadSections()) {
    if (IsKeyOrSubKey(section, key)) keys.push_back(section);
  }
  return keys;
}

bool TClassesStore::KeyExists(std::string_view key) const { return !KeyTree(key).empty(); }

std::optional<std::string> TClassesStore::ReadValue(std::string_view key,
                                                    std::string_view name) const {
  // ReadString's default is "", so without this check an existing empty value could not be told
  // apart from a missing one.
  if (!file_.ValueExists(key, name)) return std::nullopt;
  return file_.ReadString(key, name, "");
}

void TClassesStore::WriteValue(const TRegistryValue& value) {
  file_.WriteString(value.key, value.name, value.data);
}

bool TClassesStore::DeleteKeyTree(std::string_view key) {
  const std::vector<std::string> keys = KeyTree(key);
  // Returns false without touching the file when no section matches.
  if (keys.empty()) return false;
  file_.BeginUpdate();
  for (const std::string& section : keys) file_.EraseSection(section);
  file_.EndUpdate();
  return true;
}

bool TClassesStore::Empty() const { return file_.ReadSections().empty(); }

std::string ClassesStorePath(const std::string& dataHome) {
  // `dataHome` must already end in a delimiter; PathDelim separates the folder from the file name.
  return dataHome + "orvedit" + PathDelim + "classes.ini";
}

std::optional<std::string> CommandProgram(std::string_view command) {
  std::size_t i = command.find_first_not_of(" \t");
  if (i == std::string_view::npos) return std::nullopt;
  // A quoted program runs to the next quotation mark. When that mark is missing, everything after
  // the opening mark is taken, so "\"a b" gives "a b".
  if (command[i] == '"') {
    const std::size_t close = command.find('"', i + 1);
    if (close == std::string_view::npos) return std::string(command.substr(i + 1));
    return std::string(command.substr(i + 1, close - i - 1));
  }
  const std::size_t end = command.find_first_of(" \t", i);
  // When the program is unquoted it ends at the first blank or tab, so "prog -x" gives "prog".
  // With no blank, `end` is npos and substr takes the rest of the text.
  return std::string(command.substr(i, end == std::string_view::npos ? end : end - i));
}

}  // namespace orv
