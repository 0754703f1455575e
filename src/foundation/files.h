#pragma once

// Whole-file access. Paths are Shift-JIS; they are converted to the file system's encoding
// (UTF-8 on Linux) here and nowhere else. A path that cannot be converted is an Error, never
// another file.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orv {

// Shift-JIS path -> OS path. Throws Error for bytes that are not CP932.
std::string ToOsPath(std::string_view path);
// OS path -> Shift-JIS path; nothing when Shift-JIS cannot hold the name.
std::optional<std::string> FromOsPath(std::string_view osPath);

// How far a long read or write has come: bytes done of the bytes expected.
using FileProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Throws Error (with the system's reason) when the file cannot be read.
std::string ReadFileBytes(std::string_view path);

// A file open for reading, for callers that read it straight into storage of their own.
class FileReader {
 public:
  // Throws Error (with the system's reason) when the file cannot be opened for reading.
  explicit FileReader(std::string_view path);
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // The size of a regular file (the bytes to expect); 0 for anything else.
  std::size_t Size() const { return size_; }
  // Up to `size` bytes into `out`; fewer only at the end of the file, 0 after it. Throws Error.
  std::size_t Read(char* out, std::size_t size);

 private:
  std::string path_;
  int fd_ = -1;
  std::size_t size_ = 0;
};

// Creates or truncates the file and writes the bytes. Throws Error on failure.
void WriteFileBytes(std::string_view path, std::string_view bytes);
// Replaces a document without ever losing the old one: writes a temporary file beside it
// and renames it over the target, keeping the target's permission bits and writing through a
// symbolic link to its target; rewrites in place when the folder allows no new file.
// Throws Error on failure, and the old file is then whole.
//
// The temporary file is named after the document, this host and this process; a save that was
// cut short (the process killed) leaves it behind, and the next save of the document removes
// those of this user whose writer on this host is gone.
void SaveFileSafely(std::string_view path, std::string_view bytes);
// The same for bytes in pieces, written one after the other without being joined (an editor's
// text either side of its gap); `progress` hears after every few megabytes written.
void SaveFileSafely(std::string_view path, std::span<const std::string_view> pieces,
                    const FileProgress& progress = {});

// These four give false for a path that cannot be converted: no such file can exist.
bool FileExists(std::string_view path);        // a file (not a folder) exists
bool DirectoryExists(std::string_view path);   // a folder exists
bool DeleteFileAt(std::string_view path);      // false when nothing was deleted
bool ForceDirectories(std::string_view path);  // creates the folder and its parents
// Whether the user may make new files in an existing folder. The fault hook is asked first
// (FileStep::CreateTemp with the folder's path), so a test can close a folder even to the
// superuser.
bool FolderWritable(std::string_view folder);

// Test seam: the hook is asked before each step of a write (before each part of a long
// write) and may make it fail with an errno value (0 lets it run). An empty hook, the default,
// injects nothing.
enum class FileStep { CreateTemp, Write, Sync, Rename };
using FileFaultHook = std::function<int(FileStep step, std::string_view osPath)>;
void SetFileFaultHook(FileFaultHook hook);

}  // namespace orv
