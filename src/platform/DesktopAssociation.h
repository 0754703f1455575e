#pragma once

// The desktop's own file-type store on Linux (freedesktop.org): a shared-mime-info package
// that names "*.ovt", a desktop entry that runs a script with the Orvanta runtime and one that
// opens it in the editor, and the run entry as the type's default application. Everything is
// written below the user's data and configuration folders and removed again exactly.

#include <string>
#include <string_view>

namespace orv {

class Ui;

inline constexpr const char* kOvtMimeType = "text/x-orvanta";
inline constexpr const char* kMimePackageName = "orvedit-ovt.xml";
inline constexpr const char* kRunEntryName = "orvedit-ovt-run.desktop";
inline constexpr const char* kEditEntryName = "orvedit-ovt-edit.desktop";

// Where the user's files go: Shift-JIS paths ending in the delimiter.
struct TDesktopFolders {
  std::string dataHome;    // $XDG_DATA_HOME, or ~/.local/share
  std::string configHome;  // $XDG_CONFIG_HOME, or ~/.config
};

// From the environment. Throws orv::Error when a folder cannot be named (no home folder, or a
// name Shift-JIS cannot hold).
TDesktopFolders DefaultDesktopFolders();

// An argument of a desktop entry's Exec line: in double quotation marks, with the characters
// the format reserves escaped, written as the file holds it (UTF-8 in, UTF-8 out).
std::string DesktopExecArgument(std::string_view utf8);

// The files' contents (UTF-8). `runtime` and `editor` are Shift-JIS program paths.
std::string MimePackageText();
std::string RunEntryText(std::string_view runtime, std::string_view icon);
std::string EditEntryText(std::string_view editor, std::string_view icon);

// The [Default Applications] line of mimeapps.list added or taken away; the rest of the file
// stays as it is. Remove takes the line only while it still names the run entry, drops the
// section header when nothing is left under it, and gives "" when the file holds nothing else.
std::string AddDefaultApplication(std::string_view mimeapps);
std::string RemoveDefaultApplication(std::string_view mimeapps);

// A program of a desktop entry and the picture the entry shows (Shift-JIS paths).
struct TEntryProgram {
  std::string program;
  std::string icon;
};

class TDesktopAssociation {
 public:
  TDesktopAssociation(Ui& ui, TDesktopFolders folders);

  // Throw orv::Error when a file cannot be written or removed.
  void Install(const TEntryProgram& runtime, const TEntryProgram& editor);
  // True when something was removed.
  bool Remove();
  // Runs update-mime-database and update-desktop-database on the user's folders when they are
  // on PATH; a missing tool is no error.
  void Refresh();

 private:
  std::string MimePackagePath() const;
  std::string EntryPath(const char* name) const;
  std::string MimeAppsPath() const;

  Ui& ui_;
  TDesktopFolders folders_;
};

}  // namespace orv
