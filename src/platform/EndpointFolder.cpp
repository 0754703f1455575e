#include "platform/EndpointFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/files.h"
#include "platform/IpcMessages.h"

namespace orv {

struct EndpointFolder::State {
  std::string path;
  int fd = -1;
  ~State() {
    if (fd >= 0) ::close(fd);
  }
};

namespace {

// Status-bar texts are Shift-JIS; a path from the environment is the file system's bytes.
// A name Shift-JIS cannot hold shows "?" where it cannot, never bytes the status bar misreads.
std::string Printable(std::string_view osText) {
  if (std::optional<std::string> converted = FromOsPath(osText)) return *converted;
  std::string out(osText);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return out;
}

void Fail(std::string* reason, const std::string& message, std::string_view detail) {
  if (reason) *reason = message + Printable(detail);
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
  return "/tmp/orvedit-" + std::to_string(::geteuid());
}

std::optional<EndpointFolder> EndpointFolder::OpenDefault(std::string* reason) {
  return Open(DefaultPath(), reason);
}

std::optional<EndpointFolder> EndpointFolder::Open(const std::string& path, std::string* reason) {
  using namespace ipc_messages;
  bool created = ::mkdir(path.c_str(), 0700) == 0;
  if (!created && errno != EEXIST) {
    Fail(reason, kFolderCannotMake, path + " (" + std::strerror(errno) + ")");
    return std::nullopt;
  }
  // O_NOFOLLOW: a symbolic link planted under the folder's name is never followed.
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    Fail(reason, kFolderNotFolder, path);
    return std::nullopt;
  }
  auto state = std::make_shared<State>();
  state->path = path;
  state->fd = fd;
  // The umask may have taken bits from mkdir's mode; a folder we made gets exactly 0700.
  if (created) ::fchmod(fd, 0700);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode)) {
    Fail(reason, kFolderNotFolder, path);
    return std::nullopt;
  }
  if (info.st_uid != ::geteuid()) {
    Fail(reason, kFolderForeignOwner, path);
    return std::nullopt;
  }
  if ((info.st_mode & 077) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    Fail(reason, kFolderOpenToOthers, path + " (" + mode + ")");
    return std::nullopt;
  }
  return EndpointFolder(std::move(state));
}

const std::string& EndpointFolder::Path() const { return state_->path; }

int EndpointFolder::DirectoryFd() const { return state_->fd; }

bool EndpointFolder::SocketAddress(std::string_view name, sockaddr_un* address,
                                   socklen_t* length) const {
  std::string full = state_->path + "/" + std::string(name);
  if (full.size() >= sizeof address->sun_path) {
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
