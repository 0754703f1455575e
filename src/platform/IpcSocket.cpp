/*
 * Owns descriptors and handles socket names in the endpoint folder: identifying a socket by device
 * and inode, removing it only while that identity still matches, connecting without blocking, and
 * writing a receiver's one-byte answer.
 */
#include "platform/IpcSocket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace orv {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  // The other object is left holding -1, so its destructor closes nothing; the self-check keeps a
  // self-move from closing the descriptor.
  if (this != &other) Reset(std::exchange(other.fd_, -1));
  return *this;
}

UniqueFd::~UniqueFd() { Reset(); }

void UniqueFd::Reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

bool IdentifySocket(const EndpointFolder& folder, std::string_view name, SocketIdentity* identity) {
  struct stat info {};
  std::string file(name);
  // AT_SYMLINK_NOFOLLOW judges a link by itself, so a link or any non-socket gives false.
  if (::fstatat(folder.DirectoryFd(), file.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISSOCK(info.st_mode)) {
    return false;
  }
  *identity = {info.st_dev, info.st_ino};
  return true;
}

void RemoveSocketIfSame(const EndpointFolder& folder, std::string_view name,
                        const SocketIdentity& identity) {
  SocketIdentity now;
  if (IdentifySocket(folder, name, &now) && now == identity) {
    ::unlinkat(folder.DirectoryFd(), std::string(name).c_str(), 0);
  }
}

UniqueFd ConnectToEndpoint(const EndpointFolder& folder, std::string_view name, int* error) {
  sockaddr_un address;
  socklen_t length;
  if (!folder.SocketAddress(name, &address, &length)) {
    *error = ENAMETOOLONG;
    return {};
  }
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd.Valid()) {
    *error = errno;
    return {};
  }
  int result;
  do {
    result = ::connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), length);
  } while (result != 0 && errno == EINTR);
  // A local stream socket connects at once or not at all; EINPROGRESS does not occur, but it
  // would mean the same as success here since the sender waits for writability anyway.
  if (result != 0 && errno != EINPROGRESS) {
    *error = errno;
    return {};
  }
  *error = 0;
  return fd;
}

void SendAnswer(int fd, bool accepted) {
  char byte = accepted ? 1 : 0;
  (void)!::send(fd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace orv
