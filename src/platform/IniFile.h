#pragma once

// A Windows-style initialisation file ("[section]" lines, then "key=value" lines; Shift-JIS),
// read and written like the platform's profile functions: section and key names compare
// without regard to ASCII case, the first of two equal keys wins, blanks around names and
// values are trimmed, and every write goes to the file at once with section and key order
// (and any lines it does not understand) kept.

#include <string>
#include <string_view>
#include <vector>

namespace orv {

class Ui;

// The placement of a window as the settings file keeps it. `state`: 0 normal, 1 minimised,
// 2 maximised. The bounds are those of the normal (restored) window.
struct TFormPlacement {
  std::string name;  // the section: the window's name
  int top = 0;
  int left = 0;
  int height = 0;
  int width = 0;
  int state = 0;
};

class TIniFileEx {
 public:
  // Reads the file when it exists; a missing or unreadable file is an empty one.
  explicit TIniFileEx(std::string path);
  // An in-memory file with the given content that is never written anywhere.
  static TIniFileEx FromText(std::string_view text);

  const std::string& FileName() const { return path_; }

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  // A value that is not a number reads as the default.
  int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

  // Throw orv::Error when the file cannot be written; the change stays in memory. A section,
  // key or value with a line break (or a key with "=") cannot be one line: it is refused with
  // orv::Error and changes nothing.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

  bool SectionExists(std::string_view section) const;  // a section with at least one key
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(std::string_view section) const;  // its keys
  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view key);

  std::string Text() const;  // the file's content as it is written

  // Between BeginUpdate and EndUpdate the writes stay in memory and EndUpdate writes the file
  // once (throwing orv::Error when it cannot), so that writing every key at exit does not
  // rewrite the file once per key. Calls nest.
  void BeginUpdate() { ++updating_; }
  void EndUpdate();

  void LoadFormPos(TFormPlacement& form) const;
  // Writes `state`, then the normal bounds: the window is put in the normal state and pending
  // messages run first, as the platform only knows the normal bounds of a normal window.
  void SaveFormPos(TFormPlacement& form, Ui* ui);

 private:
  struct Line {
    std::string key;  // empty for a line that is not "key=value"
    std::string value;
    std::string raw;  // the line as read, for the lines that are not "key=value"
  };
  struct Section {
    std::string name;
    std::string rawHeader;  // empty for the lines before the first section
    std::vector<Line> lines;
  };

  TIniFileEx() = default;
  void Parse(std::string_view text);
  const Section* FindSection(std::string_view name) const;
  Section* FindSection(std::string_view name);
  const Line* FindKey(const Section& section, std::string_view key) const;
  void Flush() const;

  std::string path_;
  bool inMemory_ = false;
  int updating_ = 0;
  mutable bool dirty_ = false;
  std::vector<Section> sections_;
};

// Delphi's StrToIntDef as the settings reader uses it: an optional sign and decimal digits, or
// hexadecimal after "$" or "0x"; anything else, or a number out of range, gives the default.
int StrToIntDef(std::string_view text, int defaultValue);
// Removes blanks and control characters (bytes up to 0x20) at both ends.
std::string Trim(std::string_view text);

}  // namespace orv
