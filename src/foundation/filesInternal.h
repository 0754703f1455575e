#pragma once

// What the two halves of the file routines (reading and small operations in files.cpp,
// replacing files in fileSave.cpp) share. Not for use outside foundation/files*.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/files.h"

namespace orv::files_internal {

int Fault(FileStep step, const std::string& osPath);

// The system's reason for an errno value, in Shift-JIS.
std::string Reason(int error);

[[noreturn]] void Fail(std::string_view before, std::string_view path, std::string_view after,
                       int error);

// The path with "?" for each bad character: a raw bad byte would cut the message short
// (a zero byte) or swallow the character behind it (a lone lead byte).
std::string Printable(std::string_view path);

std::optional<std::string> TryOsPath(std::string_view path);

std::string FolderOf(const std::string& osPath);

// The error value a file that is no regular file (a FIFO, a device, a socket, a folder) is
// refused with; Reason() words it.
inline constexpr int kNotRegularFile = 0x7FFE;

// Opens with `flags` (and O_CLOEXEC) without waiting for a writer, as a FIFO would make it
// wait, then checks on the descriptor that it is a regular file and fills `st`. The
// descriptor, or -1 with `error` set (kNotRegularFile for anything but a regular file).
int OpenRegular(const std::string& osPath, int flags, struct stat& st, int& error);

class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }
  // Closes and gives 0 or the errno of a failed close (a late write error on some systems).
  int Close() {
    int result = ::close(std::exchange(fd_, -1));
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

}  // namespace orv::files_internal
