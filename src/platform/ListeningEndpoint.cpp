#include "platform/ListeningEndpoint.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/IpcMessages.h"

namespace orv {

namespace {

constexpr std::uint64_t kListenerId = 0;
constexpr std::uint64_t kTimerId = 1;
constexpr std::size_t kReadChunk = 16384;
// After accept() fails for lack of descriptors the listener rests this long instead of
// waking the loop again and again.
constexpr std::chrono::milliseconds kListenerRest{100};

// The endpoints made on this thread. Held through a plain pointer so that an endpoint destroyed
// after the thread's own thread_local objects (a static one at exit, say) finds it gone rather
// than freed.
thread_local std::vector<ListeningEndpoint*>* ownEndpoints = nullptr;

struct OwnEndpointsCleanup {
  ~OwnEndpointsCleanup() {
    delete ownEndpoints;
    ownEndpoints = nullptr;
  }
};

std::vector<ListeningEndpoint*>& OwnEndpoints() {
  thread_local OwnEndpointsCleanup cleanup;
  if (!ownEndpoints) ownEndpoints = new std::vector<ListeningEndpoint*>;
  return *ownEndpoints;
}

bool IsOwnEndpoint(ListeningEndpoint* endpoint) {
  auto& own = OwnEndpoints();
  return std::find(own.begin(), own.end(), endpoint) != own.end();
}

std::optional<uid_t> PeerUidFromKernel(int socket) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
    return std::nullopt;
  }
  return credentials.uid;
}

void EpollAdd(int epoll, int fd, std::uint64_t id) {
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.u64 = id;
  ::epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event);
}

std::string BindName() {
  static std::atomic<unsigned> counter{0};
  // Starts with a dot: never taken for a window or service endpoint while it is being set up.
  return ".bind-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

struct ListeningEndpoint::Connection {
  UniqueFd fd;
  std::string bytes;
  Clock::time_point deadline;
  bool watched = false;
};

ListeningEndpoint::ListeningEndpoint() = default;

ListeningEndpoint::~ListeningEndpoint() {
  *alive_ = false;
  if (ownEndpoints) {
    ownEndpoints->erase(std::remove(ownEndpoints->begin(), ownEndpoints->end(), this),
                        ownEndpoints->end());
  }
  if (folder_ && listener_.Valid()) RemoveSocketIfSame(*folder_, name_, identity_);
}

bool ListeningEndpoint::Listen(const EndpointFolder& folder, const std::string& name,
                               std::string* reason) {
  using namespace ipc_messages;
  auto fail = [&](const std::string& message, const std::string& detail) {
    if (reason) *reason = message + detail;
    return false;
  };
  std::string temporary = BindName();
  sockaddr_un address;
  socklen_t length;
  if (!folder.SocketAddress(temporary, &address, &length)) {
    return fail(kEndpointCannotMake, name + " (" + std::strerror(ENAMETOOLONG) + ")");
  }
  UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!listener.Valid()) return fail(kEndpointCannotMake, name + " (" + std::strerror(errno) + ")");
  ::unlinkat(folder.DirectoryFd(), temporary.c_str(), 0);
  if (::bind(listener.Get(), reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(listener.Get(), SOMAXCONN) != 0) {
    int error = errno;
    ::unlinkat(folder.DirectoryFd(), temporary.c_str(), 0);
    return fail(kEndpointCannotMake, name + " (" + std::strerror(error) + ")");
  }
  // A live endpoint under the final name keeps it; a stale one is replaced by the rename.
  int connectError = 0;
  UniqueFd probe = ConnectToEndpoint(folder, name, &connectError);
  if (probe.Valid() || connectError == EAGAIN) {
    ::unlinkat(folder.DirectoryFd(), temporary.c_str(), 0);
    return fail(kEndpointInUse, name);
  }
  probe.Reset();
  if (::renameat(folder.DirectoryFd(), temporary.c_str(), folder.DirectoryFd(), name.c_str()) !=
          0 ||
      !IdentifySocket(folder, name, &identity_)) {
    int error = errno;
    ::unlinkat(folder.DirectoryFd(), temporary.c_str(), 0);
    return fail(kEndpointCannotMake, name + " (" + std::strerror(error) + ")");
  }
  UniqueFd epoll(::epoll_create1(EPOLL_CLOEXEC));
  UniqueFd timer(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC));
  if (!epoll.Valid() || !timer.Valid()) {
    int error = errno;
    RemoveSocketIfSame(folder, name, identity_);
    return fail(kEndpointCannotMake, name + " (" + std::strerror(error) + ")");
  }
  EpollAdd(epoll.Get(), listener.Get(), kListenerId);
  EpollAdd(epoll.Get(), timer.Get(), kTimerId);
  folder_ = folder;
  name_ = name;
  listener_ = std::move(listener);
  epoll_ = std::move(epoll);
  timer_ = std::move(timer);
  OwnEndpoints().push_back(this);
  return true;
}

void ListeningEndpoint::ProcessPending() {
  if (!epoll_.Valid()) return;
  auto alive = alive_;
  epoll_event events[64];
  int count = ::epoll_wait(epoll_.Get(), events, 64, 0);
  for (int i = 0; i < count; ++i) {
    if (!*alive) return;  // a handler closed this endpoint
    std::uint64_t id = events[i].data.u64;
    if (id == kListenerId) {
      // A sender writes its frame right after connecting, so it is usually there already.
      for (std::uint64_t accepted : AcceptPending()) {
        if (!*alive) return;
        ReadFrom(accepted);
      }
    } else if (id == kTimerId) {
      ExpireSlowConnections();
    } else {
      ReadFrom(id);
    }
  }
  if (*alive) ArmTimer();
}

std::vector<std::uint64_t> ListeningEndpoint::AcceptPending() {
  std::vector<std::uint64_t> accepted;
  uid_t self = ::geteuid();
  for (std::size_t i = 0; i < kMaxOpenConnections; ++i) {
    if (connections_.size() >= kMaxOpenConnections) {
      WatchListener(false);
      return accepted;
    }
    UniqueFd socket(::accept4(listener_.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!socket.Valid()) {
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        listenerPausedUntil_ = Clock::now() + kListenerRest;
        WatchListener(false);
      }
      return accepted;
    }
    std::optional<uid_t> peer = peerUid_ ? peerUid_(socket.Get()) : PeerUidFromKernel(socket.Get());
    if (!peer || *peer != self) {
      // Refused before a byte of it is read.
      SendAnswer(socket.Get(), false);
      continue;
    }
    // Watched only when its frame is not all there at the first read.
    std::uint64_t id = nextConnectionId_++;
    auto connection = std::make_unique<Connection>();
    connection->fd = std::move(socket);
    connection->deadline = Clock::now() + frameTimeLimit_;
    connections_.emplace(id, std::move(connection));
    accepted.push_back(id);
  }
  return accepted;
}

void ListeningEndpoint::ReadFrom(std::uint64_t id) {
  auto found = connections_.find(id);
  if (found == connections_.end()) return;
  Connection& connection = *found->second;
  FrameStatus status = FrameStatus::Incomplete;
  bool ended = false;
  char chunk[kReadChunk];
  while (status == FrameStatus::Incomplete) {
    ssize_t got = ::recv(connection.fd.Get(), chunk, sizeof chunk, 0);
    if (got > 0) connection.bytes.append(chunk, static_cast<std::size_t>(got));
    if (got == 0) {
      ended = true;
    } else if (got < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {  // the rest comes later
        if (!connection.watched) EpollAdd(epoll_.Get(), connection.fd.Get(), id);
        connection.watched = true;
        return;
      }
      ended = true;
    }
    // A peer that only looked whether the endpoint lives connects and closes without a byte.
    if (ended && connection.bytes.empty()) break;
    status = Examine(connection.bytes);
    if (ended) break;
  }
  std::unique_ptr<Connection> taken = std::move(found->second);
  connections_.erase(found);
  // Out of the set at once: a handler that waits must not see this socket as ready forever.
  if (taken->watched) ::epoll_ctl(epoll_.Get(), EPOLL_CTL_DEL, taken->fd.Get(), nullptr);
  if (!watchingListener_ && listenerPausedUntil_ <= Clock::now()) WatchListener(true);
  if (status != FrameStatus::Complete) {
    if (!taken->bytes.empty()) SendAnswer(taken->fd.Get(), false);  // malformed or cut short
    return;
  }
  // The answer goes out even when the handler throws or closes this endpoint.
  struct AnswerWhenDone {
    int fd;
    bool accepted = true;
    ~AnswerWhenDone() { SendAnswer(fd, accepted); }
  } answer{taken->fd.Get()};
  answer.accepted = Deliver(taken->bytes);
}

void ListeningEndpoint::ExpireSlowConnections() {
  std::uint64_t expirations;
  (void)!::read(timer_.Get(), &expirations, sizeof expirations);
  timerSetFor_.reset();  // a one-shot timer that fired is disarmed
  Clock::time_point now = Clock::now();
  for (auto it = connections_.begin(); it != connections_.end();) {
    if (it->second->deadline <= now) {
      SendAnswer(it->second->fd.Get(), false);
      it = connections_.erase(it);  // closing the socket takes it out of the epoll set
    } else {
      ++it;
    }
  }
  if (!watchingListener_ && listenerPausedUntil_ <= now &&
      connections_.size() < kMaxOpenConnections) {
    WatchListener(true);
  }
}

void ListeningEndpoint::ArmTimer() {
  std::optional<Clock::time_point> next;
  if (!watchingListener_ && listenerPausedUntil_ > Clock::now()) next = listenerPausedUntil_;
  for (const auto& [id, connection] : connections_) {
    if (!next || connection->deadline < *next) next = connection->deadline;
  }
  if (next == timerSetFor_) return;
  timerSetFor_ = next;
  itimerspec deadline{};
  if (next) {
    // steady_clock is CLOCK_MONOTONIC; a zero value would disarm, so the earliest is 1 ns.
    auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(next->time_since_epoch());
    std::int64_t ns = std::max<std::int64_t>(since.count(), 1);
    deadline.it_value.tv_sec = static_cast<time_t>(ns / 1000000000);
    deadline.it_value.tv_nsec = static_cast<long>(ns % 1000000000);
  }
  ::timerfd_settime(timer_.Get(), TFD_TIMER_ABSTIME, &deadline, nullptr);
}

void ListeningEndpoint::WatchListener(bool watch) {
  if (watch == watchingListener_) return;
  epoll_event event{};
  event.events = watch ? std::uint32_t{EPOLLIN} : 0u;
  event.data.u64 = kListenerId;
  ::epoll_ctl(epoll_.Get(), EPOLL_CTL_MOD, listener_.Get(), &event);
  watchingListener_ = watch;
}

int PollServingOwnEndpoints(pollfd* fds, std::size_t count, int timeoutMs, bool* servedEndpoint) {
  if (servedEndpoint) *servedEndpoint = false;
  std::vector<ListeningEndpoint*> endpoints = OwnEndpoints();
  std::vector<pollfd> all(fds, fds + count);
  for (ListeningEndpoint* endpoint : endpoints) all.push_back({endpoint->Fd(), POLLIN, 0});
  int result = ::poll(all.data(), all.size(), timeoutMs);
  if (result <= 0) {
    for (std::size_t i = 0; i < count; ++i) fds[i].revents = 0;
    return 0;
  }
  int ready = 0;
  for (std::size_t i = 0; i < count; ++i) {
    fds[i].revents = all[i].revents;
    if (all[i].revents) ++ready;
  }
  for (std::size_t i = 0; i < endpoints.size(); ++i) {
    // An endpoint served before may have closed another.
    if (all[count + i].revents && IsOwnEndpoint(endpoints[i])) {
      endpoints[i]->ProcessPending();
      if (servedEndpoint) *servedEndpoint = true;
    }
  }
  return ready;
}

bool ProcessOwnEndpoints(std::chrono::milliseconds timeout) {
  bool served = false;
  int ms =
      timeout.count() < 0 ? -1 : static_cast<int>(std::min<long long>(timeout.count(), 1 << 30));
  PollServingOwnEndpoints(nullptr, 0, ms, &served);
  return served;
}

}  // namespace orv
