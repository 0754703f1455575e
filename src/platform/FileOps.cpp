/*
 * Converts between file bytes and the editor's CR LF text, copies files chosen by a Shift-JIS
 * aware wildcard, wraps text loading and saving so that orv::Error becomes false, and finds the
 * program folder and a data folder to write to. TextFromFileBytes and TextAsLines both go through
 * WithCrLfBreaks; only the reading side cuts at byte 26.
 */
#include "platform/FileOps.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "foundation/sjis.h"
#include "platform/Installation.h"

namespace orv {

namespace fs = std::filesystem;

namespace {

// "*" and "?" over whole Shift-JIS characters.
bool MatchesPattern(std::string_view pattern, std::string_view name) {
  // An empty pattern matches only an empty name.
  if (pattern.empty()) return name.empty();
  if (pattern.front() == '*') {
    // A star tries every split at a character boundary, the end included, so "*" matches "" and
    // never stops inside a double-byte character.
    for (std::size_t i = 0;; i += CharLengthAt(name, i)) {
      if (MatchesPattern(pattern.substr(1), name.substr(i))) return true;
      if (i >= name.size()) return false;
    }
  }
  if (name.empty()) return false;
  const std::size_t patternChar = CharLengthAt(pattern, 0);
  const std::size_t nameChar = CharLengthAt(name, 0);
  // The first whole characters must be equal: "a?" against "ab" compares "a" with "a", then "?"
  // takes "b".
  if (pattern.front() != '?' && pattern.substr(0, patternChar) != name.substr(0, nameChar)) {
    return false;
  }
  // "?" uses one pattern byte but a whole name character.
  return MatchesPattern(pattern.substr(pattern.front() == '?' ? 1 : patternChar),
                        name.substr(nameChar));
}

}  // namespace

// The views point into `text` and stay valid only as long as it does; "a\r\nb\n" gives "a" and
// "b", "a\n\nb" gives "a", "" and "b".
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // CR LF counts as one break, not two.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Text after the last break is a line of its own.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

namespace {

// Line breaks (CR LF, LF or CR) made CR LF; every other byte kept.
std::string WithCrLfBreaks(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 32);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      // A CR LF pair is taken as one break so it is not doubled: "a\rb\n" becomes "a\r\nb\r\n".
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      text += "\r\n";
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace

std::string TextFromFileBytes(std::string_view bytes) {
  // The byte 26 itself and all after it are dropped.
  const std::size_t eof = bytes.find('\x1A');
  if (eof != std::string_view::npos) bytes = bytes.substr(0, eof);
  return WithCrLfBreaks(bytes);
}

std::string TextAsLines(std::string_view text) {
  // No cut at Ctrl+Z here: that rule is for reading files, and a byte 26 the user put into the
  // text must reach the file like every other byte.
  std::string bytes = WithCrLfBreaks(text);
  // "a" becomes "a\r\n", "a\n" becomes "a\r\n", and an empty text stays empty.
  if (!bytes.empty() && !bytes.ends_with("\r\n")) bytes += "\r\n";
  return bytes;
}

bool CopyFiles(std::string_view sourcePattern, std::string_view targetFolder) {
  if (sourcePattern.empty() || targetFolder.empty()) return false;
  try {
    // With no folder part the current folder is searched.
    const std::string pattern = ExtractFileName(sourcePattern);
    const fs::path from = ToOsPath(
        ExtractFilePath(sourcePattern).empty() ? std::string(".") : ExtractFilePath(sourcePattern));
    const fs::path to = ToOsPath(targetFolder);
    bool ok = true;
    // A folder that cannot be opened throws, and that is caught as false.
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
      std::error_code ec;
      // Entries that are not regular files, or whose type cannot be read, are skipped.
      if (!entry.is_regular_file(ec)) continue;
      // A name Shift-JIS cannot hold is skipped rather than matched.
      const std::optional<std::string> name = FromOsPath(entry.path().filename().string());
      if (!name || !MatchesPattern(pattern, *name)) continue;
      fs::copy_file(entry.path(), to / entry.path().filename(),
                    fs::copy_options::overwrite_existing, ec);
      // One failed copy makes the result false but the others still go ahead.
      if (ec) ok = false;
    }
    return ok;
  } catch (const std::exception&) {
    return false;
  }
}

bool SaveText(std::string_view file, std::string_view text) {
  try {
    SaveFileSafely(file, TextAsLines(text));
    return true;
  } catch (const Error&) {
    return false;
  }
}

bool LoadText(std::string_view file, std::string& text) {
  try {
    text = TextFromFileBytes(ReadFileBytes(file));
    return true;
  } catch (const Error&) {
    return false;
  }
}

std::string WritableDataFolder(std::string_view appPath) {
  // When FolderForProgramFiles accepts appPath, appPath is returned unchanged.
  if (FolderForProgramFiles(appPath)) return std::string(appPath);
  std::string base;
  // $XDG_CONFIG_HOME counts only when it is an absolute path; an empty or relative value falls
  // through to $HOME.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') {
    base = config;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.config";
  } else {
    base = "/tmp";
  }
  // A base Shift-JIS cannot hold is replaced by "/tmp".
  const std::string folder =
      IncludeTrailingPathDelimiter(FromOsPath(base).value_or("/tmp")) + "orvedit" + PathDelim;
  // The folder is made on every call, so callers can write into it at once.
  ForceDirectories(folder);
  return folder;
}

std::string ProgramFolder() {
  std::error_code ec;
  // On Linux this link names the running executable.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // An unreadable link gives the current folder.
  if (ec) return IncludeTrailingPathDelimiter(".");
  return IncludeTrailingPathDelimiter(
      FromOsPath(self.parent_path().string()).value_or(self.parent_path().string()));
}

}  // namespace orv
