#pragma once

// Helpers for the runtime channel tests: a private endpoint folder, an endpoint served by its
// own thread (as another process's window would be), and a raw client that writes any bytes.

#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/EndpointFolder.h"
#include "platform/IpcSocket.h"
#include "platform/WindowEndpoint.h"

namespace orv::test {

// A fresh folder under /tmp with the endpoint folder "orvedit" in it.
class IpcFolder {
 public:
  IpcFolder() {
    char pattern[] = "/tmp/orv-ipc-XXXXXX";
    root_ = ::mkdtemp(pattern);
    std::string reason;
    auto folder = EndpointFolder::Open(root_ + "/orvedit", &reason);
    if (!folder) ADD_FAILURE() << reason;
    folder_.emplace(*folder);
  }
  ~IpcFolder() { std::filesystem::remove_all(root_); }
  const EndpointFolder& Folder() const { return *folder_; }
  const std::string& Root() const { return root_; }
  std::string PathOf(const std::string& name) const { return folder_->Path() + "/" + name; }

 private:
  std::string root_;
  std::optional<EndpointFolder> folder_;
};

// What a window endpoint received, safe to read from the test's thread.
struct Inbox {
  std::mutex mutex;
  std::vector<CopyData> messages;
  void Add(const CopyData& message) {
    std::lock_guard lock(mutex);
    messages.push_back(message);
  }
  std::vector<CopyData> Snapshot() {
    std::lock_guard lock(mutex);
    return messages;
  }
  std::size_t Count() {
    std::lock_guard lock(mutex);
    return messages.size();
  }
};

// Runs an endpoint on its own thread: made there, served there, destroyed there.
class EndpointThread {
 public:
  using Factory = std::function<std::unique_ptr<ListeningEndpoint>()>;
  explicit EndpointThread(Factory factory) {
    std::promise<bool> made;
    auto ready = made.get_future();
    thread_ = std::thread([this, factory = std::move(factory), made = std::move(made)]() mutable {
      std::unique_ptr<ListeningEndpoint> endpoint = factory();
      made.set_value(endpoint != nullptr);
      while (!stop_) ProcessOwnEndpoints(std::chrono::milliseconds(5));
    });
    made_ = ready.get();
  }
  ~EndpointThread() {
    stop_ = true;
    thread_.join();
  }
  bool Made() const { return made_; }

 private:
  std::atomic<bool> stop_{false};
  bool made_ = false;
  std::thread thread_;
};

// A window endpoint on its own thread that puts what it receives in `inbox`; `configure` may
// set its test seams before it serves anything.
inline std::unique_ptr<EndpointThread> WindowOnThread(
    const EndpointFolder& folder, std::string className, std::uint32_t handle, Inbox& inbox,
    std::function<void(ListeningEndpoint&)> configure = nullptr) {
  return std::make_unique<EndpointThread>([&folder, className, handle, &inbox, configure] {
    std::string reason;
    auto endpoint = WindowEndpoint::Create(
        folder, className, handle, [&inbox](const CopyData& message) { inbox.Add(message); },
        &reason);
    if (!endpoint) ADD_FAILURE() << reason;
    if (endpoint && configure) configure(*endpoint);
    return endpoint;
  });
}

// Connects to `name`, writes `bytes`, optionally closes its sending side, and returns the
// answer byte; -1 for none (the connection ended) and -2 when none came within `waitMs`.
inline int RawExchange(const EndpointFolder& folder, const std::string& name,
                       const std::string& bytes, bool closeSending, int waitMs = 3000) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = folder.Path() + "/" + name;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -3;
  }
  if (!bytes.empty()) (void)!::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  if (closeSending) ::shutdown(fd, SHUT_WR);
  pollfd wait{fd, POLLIN, 0};
  int answer = -2;
  if (::poll(&wait, 1, waitMs) == 1) {
    char byte;
    answer = ::recv(fd, &byte, 1, 0) == 1 ? static_cast<unsigned char>(byte) : -1;
  }
  ::close(fd);
  return answer;
}

using orv::UniqueFd;

// A socket bound at `name` that listens but is never served: a hung program's window.
inline UniqueFd PlantListeningSocket(const IpcFolder& folder, const std::string& name) {
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = folder.PathOf(name);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  EXPECT_EQ(::bind(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
  ::listen(fd.Get(), 16);
  return fd;
}

// What a crashed program leaves behind: a socket file nobody listens on.
inline void PlantStaleSocket(const IpcFolder& folder, const std::string& name) {
  PlantListeningSocket(folder, name);
}

}  // namespace orv::test
