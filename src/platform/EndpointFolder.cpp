/*
 * Opens and checks the folder that holds the endpoint sockets, and builds socket addresses inside
 * it. Open hands the path to OpenPrivateFolder and turns each fault into a Shift-JIS status text.
 * On success it keeps the path and the open descriptor in a shared State. Copies of an
 * EndpointFolder share that State, so the descriptor stays open until the last copy is gone.
 * SocketAddress uses that descriptor when the plain path is too long.
 */
#include "platform/EndpointFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/IpcMessages.h"
#include "platform/PrivateFolder.h"

namespace orv {

// Owns the folder descriptor and closes it when the last EndpointFolder sharing it is destroyed.
struct EndpointFolder::State {
  std::string path;
  int fd = -1;
  ~State() {
    if (fd >= 0) ::close(fd);
  }
};

namespace {

// `reason` may be null when the caller wants no text; `detail` passes through PrintablePath first.
void Fail(std::string* reason, const std::string& message, std::string_view detail) {
  if (reason) *reason = message + PrintablePath(detail);
}

}  // namespace

EndpointFolder::EndpointFolder(std::shared_ptr<const State> state) : state_(std::move(state)) {}

std::string EndpointFolder::DefaultPath() {
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  // The XDG base directory rules say a relative value is to be ignored.
  if (runtimeDir && runtimeDir[0] == '/') {
    std::string base(runtimeDir);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/orvedit";
  }
  // The effective uid keeps each user's fallback folder apart.
  return "/tmp/orvedit-" + std::to_string(::geteuid());
}

std::optional<EndpointFolder> EndpointFolder::OpenDefault(std::string* reason) {
  return Open(DefaultPath(), reason);
}

std::optional<EndpointFolder> EndpointFolder::Open(const std::string& path, std::string* reason) {
  using namespace ipc_messages;
  // With AT_FDCWD, a relative path resolves against the current folder.
  PrivateFolderResult folder = OpenPrivateFolder(AT_FDCWD, path);
  switch (folder.Fault) {
    case PrivateFolderFault::None:
      break;
    case PrivateFolderFault::CannotMake:
      Fail(reason, kFolderCannotMake, path + " (" + std::strerror(folder.Errno) + ")");
      return std::nullopt;
    case PrivateFolderFault::NotFolder:
      Fail(reason, kFolderNotFolder, path);
      return std::nullopt;
    case PrivateFolderFault::ForeignOwner:
      Fail(reason, kFolderForeignOwner, path);
      return std::nullopt;
    case PrivateFolderFault::OpenToOthers:
      Fail(reason, kFolderOpenToOthers, path + " (" + OctalMode(folder.Mode) + ")");
      return std::nullopt;
  }
  auto state = std::make_shared<State>();
  state->path = path;
  // The descriptor from OpenPrivateFolder now belongs to State, which closes it.
  state->fd = folder.Fd;
  return EndpointFolder(std::move(state));
}

const std::string& EndpointFolder::Path() const { return state_->path; }

int EndpointFolder::DirectoryFd() const { return state_->fd; }

bool EndpointFolder::SocketAddress(std::string_view name, sockaddr_un* address,
                                   socklen_t* length) const {
  std::string full = state_->path + "/" + std::string(name);
  if (full.size() >= sizeof address->sun_path) {
    // The path through /proc/self/fd reaches the same checked folder by its descriptor, however
    // long the real path is.
    full = "/proc/self/fd/" + std::to_string(state_->fd) + "/" + std::string(name);
    if (full.size() >= sizeof address->sun_path) return false;
  }
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  std::memcpy(address->sun_path, full.data(), full.size());
  *length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + full.size() + 1);
  return true;
}

}  // namespace orv
