#pragma once

// Whole-file access. Paths are Shift-JIS; they are converted to the file system's encoding
// (UTF-8 on Linux) here and nowhere else. A path that cannot be converted is an Error, never
// another file.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

// Shift-JIS path -> OS path. Throws Error for bytes that are not CP932.
std::string ToOsPath(std::string_view path);
// OS path -> Shift-JIS path; nothing when Shift-JIS cannot hold the name.
std::optional<std::string> FromOsPath(std::string_view osPath);

// Throws Error (with the system's reason) when the file cannot be read.
std::string ReadFileBytes(std::string_view path);
// Creates or truncates the file and writes the bytes. Throws Error on failure.
void WriteFileBytes(std::string_view path, std::string_view bytes);
// Replaces a document without ever losing the old one: writes a temporary file beside it
// and renames it over the target, keeping the target's permission bits and writing through a
// symbolic link to its target; rewrites in place when the folder allows no new file.
// Throws Error on failure, and the old file is then whole.
void SaveFileSafely(std::string_view path, std::string_view bytes);

// These four give false for a path that cannot be converted: no such file can exist.
bool FileExists(std::string_view path);        // a file (not a folder) exists
bool DirectoryExists(std::string_view path);   // a folder exists
bool DeleteFileAt(std::string_view path);      // false when nothing was deleted
bool ForceDirectories(std::string_view path);  // creates the folder and its parents
// Whether the user may make new files in an existing folder. The fault hook is asked first
// (FileStep::CreateTemp with the folder's path), so a test can close a folder even to the
// superuser.
bool FolderWritable(std::string_view folder);

// Test seam: the hook is asked before each step of a write and may make it fail with an
// errno value (0 lets it run). An empty hook, the default, injects nothing.
enum class FileStep { CreateTemp, Write, Sync, Rename };
using FileFaultHook = std::function<int(FileStep step, std::string_view osPath)>;
void SetFileFaultHook(FileFaultHook hook);

}  // namespace orv
