#pragma once

// The folder that holds the runtime channel's sockets: $XDG_RUNTIME_DIR/orvedit, or
// /tmp/orvedit-<uid> without it. Only a folder that belongs to this user and is closed to
// group and others is used, so that nobody else can plant, replace or read an endpoint.

#include <sys/socket.h>
#include <sys/un.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

class EndpointFolder {
 public:
  // Where the folder is for this process's environment and user.
  static std::string DefaultPath();

  // Creates the folder (mode 0700) when it is missing, then checks it. Nothing when it cannot
  // be used; `reason` then receives a Shift-JIS text for the status bar.
  static std::optional<EndpointFolder> Open(const std::string& path, std::string* reason);
  static std::optional<EndpointFolder> OpenDefault(std::string* reason);

  const std::string& Path() const;  // without a final delimiter
  int DirectoryFd() const;          // the checked folder, open for *at() calls

  // The address of `name` inside the folder. A folder path too long for a socket address is
  // reached through the open folder (/proc/self/fd) instead. False when neither fits.
  bool SocketAddress(std::string_view name, sockaddr_un* address, socklen_t* length) const;

 private:
  struct State;
  explicit EndpointFolder(std::shared_ptr<const State> state);
  std::shared_ptr<const State> state_;
};

}  // namespace orv
