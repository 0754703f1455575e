#pragma once

// Path rules of the whole system. Paths are Shift-JIS texts; the folder delimiter follows
// the platform. A folder path "ends in a delimiter" exactly as the Pascal routines of the
// same names expect.

#include <string>
#include <string_view>

namespace orv {

#ifdef _WIN32
inline constexpr char PathDelim = '\\';
#else
inline constexpr char PathDelim = '/';
#endif

// Starts with "/" on POSIX; contains ":\" or starts with "\\" on Windows.
bool IsAbsolutePath(std::string_view path);
std::string IncludeTrailingPathDelimiter(std::string_view path);
std::string ExcludeTrailingPathDelimiter(std::string_view path);
// Folder part including its final delimiter; empty when there is none.
std::string ExtractFilePath(std::string_view path);
std::string ExtractFileName(std::string_view path);
// Extension with its dot ("" when the file part has no dot).
std::string ExtractFileExt(std::string_view path);
std::string ChangeFileExt(std::string_view path, std::string_view extension);

}  // namespace orv
