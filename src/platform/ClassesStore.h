#pragma once

// The file-type store of Linux in the shape of the Windows classes registry, which the launcher
// reads to find the Orvanta runtime: $XDG_DATA_HOME/orvedit/classes.ini. A section is a key,
// named by its path below the classes root ("ovtFile\shell\open\command"); its lines are the
// key's values, "@" naming the key's unnamed value. docs/file-association.md states the format.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IniFile.h"

namespace orv {

inline constexpr const char* kUnnamedValue = "@";

struct TRegistryValue {
  std::string key;   // path below the classes root, "\" between the parts
  std::string name;  // kUnnamedValue for the key's unnamed value
  std::string data;
};

class TClassesStore {
 public:
  // Reads the store when it exists (a missing file is an empty store).
  explicit TClassesStore(std::string path);
  // A store read from text, never written (the launcher's reader and the fuzz target).
  static TClassesStore FromText(std::string_view text);

  const std::string& Path() const { return file_.FileName(); }

  // A key exists when it or one of its sub-keys is in the store. Keys compare without regard
  // to ASCII case, as the registry's do.
  bool KeyExists(std::string_view key) const;
  std::optional<std::string> ReadValue(std::string_view key, std::string_view name) const;
  // Creates the key when it is missing. Throws orv::Error when the store cannot be written.
  void WriteValue(const TRegistryValue& value);
  // Deletes the key with all its sub-keys; false when there was none. Throws orv::Error when
  // the store cannot be written.
  bool DeleteKeyTree(std::string_view key);
  bool Empty() const;

 private:
  explicit TClassesStore(TIniFileEx file) : file_(std::move(file)) {}
  std::vector<std::string> KeyTree(std::string_view key) const;

  TIniFileEx file_;
};

// Where the classes store of the user is: `dataHome` ($XDG_DATA_HOME, see
// DefaultDesktopFolders) + "orvedit/classes.ini".
std::string ClassesStorePath(const std::string& dataHome);

// The program of a command value such as "\"/opt/orvedit/orvanta.exe\" \"%1\" %*": the text
// in its first pair of double quotation marks, or its first blank-delimited word without
// them. Nothing for an empty command.
std::optional<std::string> CommandProgram(std::string_view command);

}  // namespace orv
