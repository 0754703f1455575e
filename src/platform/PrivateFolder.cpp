/*
 * Opens or makes a per-user folder and accepts it only as a real directory owned by the effective
 * user with no group or other permission bits; any refusal closes the descriptor and names the
 * fault. Also renders paths and modes for messages.
 */
#include "platform/PrivateFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

#include "foundation/files.h"

namespace orv {

PrivateFolderResult OpenPrivateFolder(int parentFd, const std::string& name) {
  PrivateFolderResult result;
  // EEXIST falls through, so an existing entry is judged below like a new one.
  bool created = ::mkdirat(parentFd, name.c_str(), 0700) == 0;
  if (!created && errno != EEXIST) {
    result.Fault = PrivateFolderFault::CannotMake;
    result.Errno = errno;
    return result;
  }
  // O_NOFOLLOW: a symbolic link planted under the folder's name is never followed.
  int fd = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    result.Fault = PrivateFolderFault::NotFolder;
    return result;
  }
  // The umask may have taken bits from mkdir's mode; a folder we made gets exactly 0700.
  if (created) ::fchmod(fd, 0700);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode)) {
    result.Fault = PrivateFolderFault::NotFolder;
  } else if (info.st_uid != ::geteuid()) {
    result.Fault = PrivateFolderFault::ForeignOwner;
  } else if ((info.st_mode & 077) != 0) {
    result.Fault = PrivateFolderFault::OpenToOthers;
    result.Mode = info.st_mode & 07777;
  }
  if (result.Fault != PrivateFolderFault::None) {
    ::close(fd);
    return result;
  }
  result.Fd = fd;
  return result;
}

std::string PrintablePath(std::string_view osPath) {
  if (std::optional<std::string> converted = FromOsPath(osPath)) return *converted;
  std::string out(osPath);
  for (char& c : out) {
    // A path that cannot be converted keeps its printable ASCII; control and high bytes become
    // '?'.
    if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return out;
}

std::string OctalMode(mode_t mode) {
  char text[8];
  // File type bits are dropped: a directory with 0755 prints "0755".
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

}  // namespace orv
