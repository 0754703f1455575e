/*
 * Produces the text of the freedesktop files that tie *.ovt to this program and writes, removes
 * and refreshes them for one user. The free functions only build strings: a MIME package, two
 * desktop entries whose Shift-JIS paths become UTF-8, and edits to mimeapps.list that keep every
 * other line byte for byte. TDesktopAssociation adds paths below TDesktopFolders to that text.
 * Install creates the folders, then writes the package, the entries and mimeapps.list. Remove
 * deletes the same files and any folders left empty. Refresh then runs the database tools through
 * the Ui, which must outlive the object.
 */
#include "platform/DesktopAssociation.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "platform/Process.h"
#include "platform/RuntimeSearch.h"
#include "platform/Ui.h"

namespace orv {

namespace {

constexpr std::string_view kDefaultSection = "[Default Applications]";

// The names the desktop shows (its files are UTF-8).
constexpr const char* kRunName = "おるばんた";
constexpr const char* kEditName = "おるばんたエディタ";
constexpr const char* kTypeComment = "おるばんたプログラム";

// For example, "text/x-orvanta=orvedit-ovt-run.desktop;".
std::string DefaultLine() { return std::string(kOvtMimeType) + "=" + kRunEntryName + ";"; }

// Strips spaces, tabs and carriage returns from both ends, so CRLF files compare the same. A line
// of only blanks gives an empty view.
std::string_view TrimBlanks(std::string_view line) {
  const std::size_t begin = line.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  return line.substr(begin, line.find_last_not_of(" \t\r") - begin + 1);
}

// Splits text at '\n' and records whether the last line ended with one, so Join rebuilds the input
// exactly. For example, "a\nb\n" gives {a, b} with finalBreak set, "\n" gives one empty line, and
// "" gives no lines.
struct Lines {
  std::vector<std::string> lines;
  bool finalBreak = false;

  explicit Lines(std::string_view text) {
    finalBreak = text.ends_with('\n');
    if (finalBreak) text.remove_suffix(1);
    if (text.empty() && !finalBreak) return;
    std::size_t start = 0;
    while (true) {
      const std::size_t end = text.find('\n', start);
      lines.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  // A break follows every line but the last, and the last one too only when finalBreak is set.
  std::string Join() const {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      text += lines[i];
      if (i + 1 < lines.size() || finalBreak) text += '\n';
    }
    return text;
  }
  // The header of [Default Applications] and the end of its section.
  std::size_t Header() const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The header must match exactly after trimming, including case. When no line matches,
      // lines.size() is returned as "not found".
      if (TrimBlanks(lines[i]) == kDefaultSection) return i;
    }
    return lines.size();
  }
  // The section runs up to the next line whose trimmed text starts with '[', or to the end of the
  // file.
  std::size_t SectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines.size() && !TrimBlanks(lines[i]).starts_with('[')) ++i;
    return i;
  }
};

// Matches any assignment of our MIME type, whatever application it names.
bool IsTypeLine(std::string_view line) {
  return TrimBlanks(line).starts_with(std::string(kOvtMimeType) + "=");
}

// ToOsPath turns the Shift-JIS path into the UTF-8 text the desktop files hold.
std::string Utf8Of(std::string_view sjis) { return ToOsPath(sjis); }

// The value escapes of a desktop entry's string values: a backslash is written twice.
std::string EscapeValue(std::string_view utf8) {
  std::string out;
  for (char c : utf8) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// The program is quoted and escaped for Exec, and %f hands it a single file. The icon is only
// value-escaped, because Icon is not a command line.
std::string EntryText(const char* name, std::string_view program, std::string_view icon) {
  return std::string("[Desktop Entry]\n") + "Type=Application\n" + "Name=" + name + "\n" +
         "Exec=" + DesktopExecArgument(Utf8Of(program)) + " %f\n" +
         "Icon=" + EscapeValue(Utf8Of(icon)) + "\n" + "MimeType=" + kOvtMimeType + ";\n" +
         "NoDisplay=true\n" + "Terminal=false\n";
}

// The variable counts only when it holds an absolute path; otherwise HOME plus `underHome` is
// used, and HOME must itself be absolute. The result has to convert to Shift-JIS, else an Error is
// thrown.
std::string FolderFromEnvironment(const char* variable, const char* underHome) {
  const char* value = std::getenv(variable);
  std::string os;
  if (value && value[0] == '/') {
    os = value;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') throw Error(std::string("HOME: ") + (home ? home : ""));
    os = std::string(home) + "/" + underHome;
  }
  std::optional<std::string> sjis = FromOsPath(os);
  if (!sjis) throw Error(std::string(variable) + ": " + os);
  return IncludeTrailingPathDelimiter(*sjis);
}

// The database tools only from absolute folders of the search path.
std::optional<std::string> FindOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::vector<std::string> folders = SearchPathFolders(path);
  // Entries that do not start with '/' are dropped, so a relative PATH entry never supplies the
  // tool.
  std::erase_if(folders, [](const std::string& folder) { return folder.front() != '/'; });
  const std::optional<std::string> found = FindProgram(program, folders);
  return found ? FromOsPath(*found) : std::nullopt;
}

// rmdir fails on a folder that still holds anything, so only empty folders go, and failures are
// ignored. The trailing delimiter is stripped first.
void RemoveFolderIfEmpty(const std::string& folder) {
  ::rmdir(ToOsPath(ExcludeTrailingPathDelimiter(folder)).c_str());
}

// update-mime-database refuses a folder without "packages", so that folder goes only with a
// mime folder that holds nothing else.
void RemoveMimeFolderIfUnused(const std::string& mime) {
  const std::filesystem::path folder = ToOsPath(mime);
  std::error_code error;
  // With an error code the iterator yields nothing for a missing folder, and the removals below
  // then fail silently. Any entry other than "packages" keeps the folder.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().filename() != "packages") return;
  }
  RemoveFolderIfEmpty(mime + "packages/");
  RemoveFolderIfEmpty(mime);
}

bool RemoveFile(const std::string& path) {
  if (!FileExists(path)) return false;
  // A file that exists but cannot be deleted throws rather than being reported as absent.
  if (!DeleteFileAt(path)) throw Error(path);
  return true;
}

}  // namespace

TDesktopFolders DefaultDesktopFolders() {
  return {FolderFromEnvironment("XDG_DATA_HOME", ".local/share"),
          FolderFromEnvironment("XDG_CONFIG_HOME", ".config")};
}

std::string DesktopExecArgument(std::string_view utf8) {
  std::string quoted = "\"";
  for (char c : utf8) {
    // Characters are escaped in two layers. Inside the quotes a backslash escapes '"', '`', '$'
    // and '\', and '%' is doubled. EscapeValue then doubles every backslash for the file, so a$%
    // becomes "a\\$%%".
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    // A field code begins with "%", also inside quotation marks.
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  return EscapeValue(quoted);
}

std::string MimePackageText() {
  return std::string(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
             "  <mime-type type=\"") +
         kOvtMimeType + "\">\n" + "    <comment>" + kTypeComment + "</comment>\n" +
         "    <sub-class-of type=\"text/plain\"/>\n" + "    <glob pattern=\"*.ovt\"/>\n" +
         "  </mime-type>\n" + "</mime-info>\n";
}

std::string RunEntryText(std::string_view runtime, std::string_view icon) {
  return EntryText(kRunName, runtime, icon);
}

std::string EditEntryText(std::string_view editor, std::string_view icon) {
  return EntryText(kEditName, editor, icon);
}

std::string AddDefaultApplication(std::string_view mimeapps) {
  Lines text(mimeapps);
  const std::size_t header = text.Header();
  // If there is no [Default Applications] section, one is appended at the end of the file with our
  // line under it.
  if (header == text.lines.size()) {
    if (!text.lines.empty()) text.finalBreak = true;
    text.lines.emplace_back(kDefaultSection);
    text.lines.push_back(DefaultLine());
    text.finalBreak = true;
    return text.Join();
  }
  const std::size_t end = text.SectionEnd(header);
  std::size_t insertAt = header + 1;
  for (std::size_t i = header + 1; i < end; ++i) {
    // The first existing line for our type is rewritten in place, which replaces any other default
    // application.
    if (IsTypeLine(text.lines[i])) {
      text.lines[i] = DefaultLine();
      return text.Join();
    }
    // `insertAt` follows the last non-blank line of the section, so blank lines that separate it
    // from the next section stay below the new line.
    if (!TrimBlanks(text.lines[i]).empty()) insertAt = i + 1;
  }
  text.lines.insert(text.lines.begin() + static_cast<std::ptrdiff_t>(insertAt), DefaultLine());
  // When the line went in as the file's last line, finalBreak makes sure the file still ends with
  // a break.
  if (insertAt == text.lines.size() - 1) text.finalBreak = true;
  return text.Join();
}

std::string RemoveDefaultApplication(std::string_view mimeapps) {
  Lines text(mimeapps);
  const std::size_t header = text.Header();
  // Without the section, or without our exact line, the input comes back unchanged, so Remove can
  // skip the rewrite.
  if (header == text.lines.size()) return std::string(mimeapps);
  std::size_t end = text.SectionEnd(header);
  bool removed = false;
  for (std::size_t i = header + 1; i < end && !removed; ++i) {
    // Only a line that still names the run entry is taken; a default the user changed to another
    // application stays.
    if (TrimBlanks(text.lines[i]) == DefaultLine()) {
      text.lines.erase(text.lines.begin() + static_cast<std::ptrdiff_t>(i));
      // The section has one line fewer now, so its end moves up too.
      --end;
      removed = true;
    }
  }
  if (!removed) return std::string(mimeapps);
  bool sectionEmpty = true;
  for (std::size_t i = header + 1; i < end; ++i) {
    if (!TrimBlanks(text.lines[i]).empty()) sectionEmpty = false;
  }
  // A header with only blank lines under it is dropped; the blank lines themselves stay.
  if (sectionEmpty) text.lines.erase(text.lines.begin() + static_cast<std::ptrdiff_t>(header));
  for (const std::string& line : text.lines) {
    if (!TrimBlanks(line).empty()) return text.Join();
  }
  // An empty result means the file held nothing else, and Remove deletes the file.
  return {};
}

TDesktopAssociation::TDesktopAssociation(Ui& ui, TDesktopFolders folders)
    : ui_(ui), folders_(std::move(folders)) {}

std::string TDesktopAssociation::MimePackagePath() const {
  return folders_.dataHome + "mime/packages/" + kMimePackageName;
}

std::string TDesktopAssociation::EntryPath(const char* name) const {
  return folders_.dataHome + "applications/" + name;
}

std::string TDesktopAssociation::MimeAppsPath() const {
  return folders_.configHome + "mimeapps.list";
}

void TDesktopAssociation::Install(const TEntryProgram& runtime, const TEntryProgram& editor) {
  const std::string runEntry = RunEntryText(runtime.program, runtime.icon);
  const std::string editEntry = EditEntryText(editor.program, editor.icon);
  // All three folders are created before any file is written, and the first one that cannot be
  // made throws.
  for (const std::string& folder : {folders_.dataHome + "mime/packages/",
                                    folders_.dataHome + "applications/", folders_.configHome}) {
    if (!ForceDirectories(folder)) throw Error(folder);
  }
  SaveFileSafely(MimePackagePath(), MimePackageText());
  SaveFileSafely(EntryPath(kRunEntryName), runEntry);
  SaveFileSafely(EntryPath(kEditEntryName), editEntry);
  const std::string mimeapps = MimeAppsPath();
  SaveFileSafely(mimeapps,
                 AddDefaultApplication(FileExists(mimeapps) ? ReadFileBytes(mimeapps) : ""));
}

bool TDesktopAssociation::Remove() {
  bool removed = RemoveFile(MimePackagePath());
  // RemoveFile comes first in each `||`, so every file is still removed once `removed` is already
  // true.
  removed = RemoveFile(EntryPath(kRunEntryName)) || removed;
  removed = RemoveFile(EntryPath(kEditEntryName)) || removed;
  const std::string mimeapps = MimeAppsPath();
  if (FileExists(mimeapps)) {
    const std::string before = ReadFileBytes(mimeapps);
    const std::string after = RemoveDefaultApplication(before);
    // An empty result deletes the file, and an unchanged one is not rewritten.
    if (after.empty()) {
      RemoveFile(mimeapps);
    } else if (after != before) {
      SaveFileSafely(mimeapps, after);
    }
  }
  RemoveMimeFolderIfUnused(folders_.dataHome + "mime/");
  RemoveFolderIfEmpty(folders_.dataHome + "applications/");
  return removed;
}

void TDesktopAssociation::Refresh() {
  const struct {
    const char* tool;
    std::string folder;
  } databases[] = {{"update-mime-database", folders_.dataHome + "mime"},
                   {"update-desktop-database", folders_.dataHome + "applications"}};
  // A folder that does not exist, a tool not on PATH or a path that cannot be quoted skips that
  // database without error.
  for (const auto& database : databases) {
    if (!DirectoryExists(database.folder)) continue;
    const std::optional<std::string> tool = FindOnPath(database.tool);
    if (!tool) continue;
    const std::optional<std::string> program = QuoteProgram(*tool);
    const std::optional<std::string> folder = QuoteArgument(database.folder);
    if (!program || !folder) continue;
    // The Ui's ProcessMessages is passed to RunAndWait while the tool runs.
    RunAndWait(*tool, *program + " " + *folder, [this] { ui_.ProcessMessages(); });
  }
}

}  // namespace orv
