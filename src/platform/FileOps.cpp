#include "platform/FileOps.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "foundation/sjis.h"
#include "platform/EndpointFolder.h"
#include "platform/Installation.h"

namespace orv {

namespace fs = std::filesystem;

namespace {

// "*" and "?" over whole Shift-JIS characters.
bool MatchesPattern(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern.front() == '*') {
    for (std::size_t i = 0;; i += CharLengthAt(name, i)) {
      if (MatchesPattern(pattern.substr(1), name.substr(i))) return true;
      if (i >= name.size()) return false;
    }
  }
  if (name.empty()) return false;
  const std::size_t patternChar = CharLengthAt(pattern, 0);
  const std::size_t nameChar = CharLengthAt(name, 0);
  if (pattern.front() != '?' && pattern.substr(0, patternChar) != name.substr(0, nameChar)) {
    return false;
  }
  return MatchesPattern(pattern.substr(pattern.front() == '?' ? 1 : patternChar),
                        name.substr(nameChar));
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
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
  const std::size_t eof = bytes.find('\x1A');
  if (eof != std::string_view::npos) bytes = bytes.substr(0, eof);
  return WithCrLfBreaks(bytes);
}

void TLoadLossScanner::Scan(std::string_view bytes) {
  if (!ended_) {
    const std::size_t end = bytes.find('\x1A');
    if (bytes.substr(0, end).find('\0') != std::string_view::npos) loss_.nulBytes = true;
    if (end == std::string_view::npos) return;
    ended_ = true;
    bytes.remove_prefix(end + 1);
  }
  if (bytes.find_first_not_of("\r\n") != std::string_view::npos) loss_.afterEndMark = true;
}

TLoadLoss LoadLossOf(std::string_view fileBytes) {
  TLoadLossScanner scanner;
  scanner.Scan(fileBytes);
  return scanner.Loss();
}

std::string TextAsLines(std::string_view text) {
  // No cut at Ctrl+Z here: that rule is for reading files, and a byte 26 the user put into the
  // text must reach the file like every other byte.
  std::string bytes = WithCrLfBreaks(text);
  if (!bytes.empty() && !bytes.ends_with("\r\n")) bytes += "\r\n";
  return bytes;
}

bool CopyFiles(std::string_view sourcePattern, std::string_view targetFolder) {
  if (sourcePattern.empty() || targetFolder.empty()) return false;
  try {
    const std::string pattern = ExtractFileName(sourcePattern);
    const fs::path from = ToOsPath(
        ExtractFilePath(sourcePattern).empty() ? std::string(".") : ExtractFilePath(sourcePattern));
    const fs::path to = ToOsPath(targetFolder);
    bool ok = true;
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
      std::error_code ec;
      if (!entry.is_regular_file(ec)) continue;
      const std::optional<std::string> name = FromOsPath(entry.path().filename().string());
      if (!name || !MatchesPattern(pattern, *name)) continue;
      fs::copy_file(entry.path(), to / entry.path().filename(),
                    fs::copy_options::overwrite_existing, ec);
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

std::optional<std::string> PrivateFolder() {
  const std::optional<EndpointFolder> folder = EndpointFolder::OpenDefault(nullptr);
  if (!folder) return std::nullopt;
  const std::optional<std::string> path = FromOsPath(folder->Path());
  if (!path) return std::nullopt;
  return IncludeTrailingPathDelimiter(*path);
}

namespace {

// $XDG_CONFIG_HOME/orvedit/ or ~/.config/orvedit/, made when missing; nothing when neither
// variable names a folder Shift-JIS can hold, or the folder cannot be made.
std::optional<std::string> ConfigFolder() {
  std::vector<std::string> bases;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') {
    bases.emplace_back(config);
  }
  if (const char* home = std::getenv("HOME"); home && *home == '/') {
    bases.push_back(std::string(home) + "/.config");
  }
  for (const std::string& base : bases) {
    const std::optional<std::string> sjis = FromOsPath(base);
    if (!sjis) continue;
    const std::string folder = IncludeTrailingPathDelimiter(*sjis) + "orvedit" + PathDelim;
    if (ForceDirectories(folder)) return folder;
  }
  return std::nullopt;
}

}  // namespace

std::string WritableDataFolder(std::string_view appPath) {
  if (FolderForProgramFiles(appPath)) return std::string(appPath);
  if (std::optional<std::string> folder = ConfigFolder()) return *folder;
  // Nowhere at all: the files the program writes fail with their own messages.
  return PrivateFolder().value_or(std::string(appPath));
}

std::string ProgramFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return IncludeTrailingPathDelimiter(".");
  const std::string folder = self.parent_path().string();
  const std::optional<std::string> sjis = FromOsPath(folder);
  if (!sjis) throw Error(NameNotShiftJisMessage(folder));
  return IncludeTrailingPathDelimiter(*sjis);
}

}  // namespace orv
