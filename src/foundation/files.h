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
// An OS name for a message: every character Shift-JIS can hold as it is, the others as
// "<U+00E9>", bytes that are no UTF-8 and control characters as "<xC3>", "<x0A>".
std::string OsNameForMessage(std::string_view osName);
// "ファイル名「<name>」には Shift-JIS で表せない文字が含まれています。" for an OS name that
// FromOsPath refuses: such a name is refused with this message, never read as another.
std::string NameNotShiftJisMessage(std::string_view osName);

// The loops every read and write of a descriptor goes through: they go on after a short
// transfer or an interrupted call. Each gives 0 or the errno of the failure.
int WriteAll(int fd, std::string_view bytes);
int WriteAllAt(int fd, std::string_view bytes, std::uint64_t offset);
// Appends what the descriptor gives, up to its end, to `out`; EFBIG when `out` would pass
// `limit` bytes (what was read stays in `out`).
int ReadAll(int fd, std::string& out, std::size_t limit);

// How far a long read or write has come: bytes done of the bytes expected.
using FileProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// The most a whole-file read takes unless its caller says otherwise.
inline constexpr std::size_t kReadLimit = std::size_t{256} << 20;

// Throws Error (with the system's reason) when the file cannot be read, is no regular file
// (a FIFO or a device would never end or block for good) or holds more than `limit` bytes.
std::string ReadFileBytes(std::string_view path, std::size_t limit = kReadLimit);

// A file open for reading, for callers that read it straight into storage of their own.
class FileReader {
 public:
  // Throws Error (with the system's reason) when the file cannot be opened for reading or
  // is no regular file; nothing is read from it before that check.
  explicit FileReader(std::string_view path);
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // The size of the file when it was opened (the bytes to expect).
  std::uint64_t Size() const { return size_; }
  // Up to `size` bytes into `out`; fewer only at the end of the file, 0 after it. Throws Error.
  std::size_t Read(char* out, std::size_t size);
  // The same from `offset` on, leaving the position of Read alone.
  std::size_t ReadAt(char* out, std::size_t size, std::uint64_t offset) const;

 private:
  std::string path_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::uint64_t position_ = 0;  // of Read
};

// Creates or truncates the file and writes the bytes. Throws Error on failure.
void WriteFileBytes(std::string_view path, std::string_view bytes);
// Replaces a document without ever losing the old one: writes a temporary file beside it
// (open to this user alone while it fills) and renames it over the target, keeping the
// target's owner and permission bits and writing through a symbolic link to its target.
// Rewrites in place instead when the file has more names than one (a hard link keeps seeing
// the text), when the folder allows no new file, or when the file may not be replaced (another
// user's file in a folder with the sticky bit). Throws Error on failure, and the old file is
// then whole; a target that exists but is no regular file is refused.
//
// The temporary file is named after the document, this host and this process; a save that was
// cut short (the process killed) leaves it behind, and the next save of the document removes
// those of this user whose writer on this host is gone.
void SaveFileSafely(std::string_view path, std::string_view bytes);
// The same for bytes in pieces, written one after the other without being joined (an editor's
// text either side of its gap); `progress` hears after every few megabytes written.
void SaveFileSafely(std::string_view path, std::span<const std::string_view> pieces,
                    const FileProgress& progress = {});

// Writes a file the program keeps under a fixed name (settings, run copies, security records,
// work-in-progress files, lists of its own) as SaveFileSafely does, except that a symbolic
// link at the name is never followed (one of this user's is replaced, one of another account's
// refused), and a file there that is not a regular file of this user's with one name is never
// written into or replaced: Error. Such a name is met where others may write, as a folder
// with the sticky bit; a planted name must not make the program write over a file it points to.
void SaveOwnFile(std::string_view path, std::string_view bytes);
void SaveOwnFile(std::string_view path, std::span<const std::string_view> pieces,
                 const FileProgress& progress = {});

// Whose name a save writes under, for the callers that write either.
enum class SaveTarget { Document, FixedName };
void SaveFile(SaveTarget target, std::string_view path, std::span<const std::string_view> pieces,
              const FileProgress& progress = {});

// Whether the file exists and this user may not write into it (its permission bits say so,
// also for the superuser): a save would replace it all the same, so the user is asked first.
bool IsReadOnlyFile(std::string_view path);
// Whether the folder exists and belongs to this user (so nobody else can plant names in it).
bool FolderOwnedByUser(std::string_view folder);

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
