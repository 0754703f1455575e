#pragma once

// Small socket helpers shared by the two halves of the runtime channel.

#include <sys/types.h>

#include <string_view>
#include <utility>

#include "platform/EndpointFolder.h"

namespace orv {

// Owns one file descriptor.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  void Reset(int fd = -1);

 private:
  int fd_ = -1;
};

// Which file a name in the endpoint folder is; a stale socket is removed only while its name
// still means the same file, so an endpoint renamed over it in the meantime survives.
struct SocketIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const SocketIdentity&) const = default;
};

// The identity of `name` when it is a socket (a symbolic link is not followed).
bool IdentifySocket(const EndpointFolder& folder, std::string_view name, SocketIdentity* identity);
void RemoveSocketIfSame(const EndpointFolder& folder, std::string_view name,
                        const SocketIdentity& identity);

// Starts a non-blocking connection to `name`. On failure returns an invalid fd and sets
// `error` to the errno: ECONNREFUSED means nobody listens (a stale socket), EAGAIN a full
// backlog (a live, busy endpoint).
UniqueFd ConnectToEndpoint(const EndpointFolder& folder, std::string_view name, int* error);

// Writes the one-byte answer of a receiver; a peer that has gone is not an error.
void SendAnswer(int fd, bool accepted);

}  // namespace orv
