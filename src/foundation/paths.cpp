#include "foundation/paths.h"

#include "foundation/sjis.h"

namespace orv {

namespace {

constexpr std::size_t npos = std::string_view::npos;

#ifdef _WIN32
constexpr std::string_view kFolderDelimiters = "\\:";
#else
constexpr std::string_view kFolderDelimiters = "/";
#endif

// Index of the last one-byte character of text that is one of chars; a second byte that
// equals one ("\" in "表") never counts.
std::size_t LastOneByteOf(std::string_view text, std::string_view chars) {
  std::size_t last = npos;
  for (std::size_t i = 0, length; i < text.size(); i += length) {
    length = CharLengthAt(text, i);
    if (length == 1 && chars.find(text[i]) != npos) last = i;
  }
  return last;
}

bool EndsWithDelimiter(std::string_view path) {
  return !path.empty() && LastOneByteOf(path, std::string_view(&PathDelim, 1)) == path.size() - 1;
}

// Where the extension starts, or the end of the path when the file part has no dot.
std::size_t ExtensionStart(std::string_view path) {
  std::string chars(kFolderDelimiters);
  chars += '.';
  std::size_t last = LastOneByteOf(path, chars);
  return last != npos && path[last] == '.' ? last : path.size();
}

}  // namespace

bool IsAbsolutePath(std::string_view path) {
#ifdef _WIN32
  return path.starts_with("\\\\") || PosFrom(":\\", path, 1) != 0;
#else
  return path.starts_with('/');
#endif
}

// An empty path (the current folder) stays empty rather than becoming the root.
std::string IncludeTrailingPathDelimiter(std::string_view path) {
  std::string result(path);
  if (!path.empty() && !EndsWithDelimiter(path)) result += PathDelim;
  return result;
}

// The root folder keeps its delimiter: without it, it would name the current folder.
std::string ExcludeTrailingPathDelimiter(std::string_view path) {
  if (EndsWithDelimiter(path) && path.size() > 1) path.remove_suffix(1);
  return std::string(path);
}

std::string ExtractFilePath(std::string_view path) {
  std::size_t last = LastOneByteOf(path, kFolderDelimiters);
  return last == npos ? std::string() : std::string(path.substr(0, last + 1));
}

std::string ExtractFileName(std::string_view path) {
  std::size_t last = LastOneByteOf(path, kFolderDelimiters);
  return std::string(last == npos ? path : path.substr(last + 1));
}

std::string ExtractFileExt(std::string_view path) {
  return std::string(path.substr(ExtensionStart(path)));
}

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
  std::string result(path.substr(0, ExtensionStart(path)));
  result += extension;
  return result;
}

}  // namespace orv
