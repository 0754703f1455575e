/*
 * Writes a whole buffer to a descriptor, going on after short writes and retrying calls
 * interrupted by a signal (EINTR). WriteAllAt uses pwrite and advances its own offset, so the
 * descriptor's file position is neither used nor moved.
 */
#include "builder/FileWrites.h"

#include <unistd.h>

#include <cerrno>

namespace orv {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A short write only consumes what went out; the loop sends the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool WriteAllAt(int fd, std::string_view bytes, std::uint64_t offset) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += static_cast<std::uint64_t>(written);
  }
  return true;
}

}  // namespace orv
