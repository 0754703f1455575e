#pragma once

// The receiving half of the runtime channel: a socket in the endpoint folder that accepts one
// frame per connection, checks who sent it, hands it to its owner and answers one byte (1 =
// handed over, 0 = refused). It never blocks: the owner's event loop watches Fd() and calls
// ProcessPending() when it is readable (QSocketNotifier in the editor, poll in tools and tests).
//
// Like the windows of a Windows thread, the endpoints made on one thread are served by that
// thread whenever it waits for an answer of its own (see CopyData.h), so two endpoints that
// send to each other never deadlock. An endpoint belongs to the thread that made it: serve and
// destroy it there.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EndpointFolder.h"
#include "platform/IpcFrames.h"
#include "platform/IpcSocket.h"

struct pollfd;

namespace orv {

class ListeningEndpoint {
 public:
  // The user id of a connected peer; nothing when it cannot be read.
  using PeerUidSource = std::function<std::optional<uid_t>(int socket)>;

  // A peer must deliver its whole frame within this time after connecting.
  static constexpr std::chrono::milliseconds kDefaultFrameTimeLimit{2000};
  // Connections read at once; more wait in the listen backlog, unrefused.
  static constexpr std::size_t kMaxOpenConnections = 64;

  virtual ~ListeningEndpoint();
  ListeningEndpoint(const ListeningEndpoint&) = delete;
  ListeningEndpoint& operator=(const ListeningEndpoint&) = delete;

  // Readable whenever ProcessPending has work (a connection, data, or a time limit passed).
  int Fd() const { return epoll_.Get(); }
  // Accepts, reads, hands over and answers whatever is ready, without blocking. The owner's
  // handler runs inside this call and may itself wait, send or process endpoints again.
  void ProcessPending();

  const EndpointFolder& Folder() const { return *folder_; }
  const std::string& Name() const { return name_; }  // file name in the endpoint folder

  // Seams for tests: where the peer's user id comes from (SO_PEERCRED otherwise), and the time
  // limit for one frame.
  void SetPeerUidSource(PeerUidSource source) { peerUid_ = std::move(source); }
  void SetFrameTimeLimit(std::chrono::milliseconds limit) { frameTimeLimit_ = limit; }

 protected:
  ListeningEndpoint();
  // Binds under a temporary name, listens, then renames the socket to `name`, so a socket
  // under a final name that refuses connections is always stale. False with a reason.
  bool Listen(const EndpointFolder& folder, const std::string& name, std::string* reason);

  virtual FrameStatus Examine(std::string_view bytes) const = 0;
  // Hands a complete frame over; true answers 1. An exception still answers 1 (the frame was
  // handed over) and then propagates to the caller of ProcessPending.
  virtual bool Deliver(std::string_view frame) = 0;

 private:
  struct Connection;
  using Clock = std::chrono::steady_clock;

  std::vector<std::uint64_t> AcceptPending();  // ids of the connections accepted
  void ReadFrom(std::uint64_t id);
  void ExpireSlowConnections();
  void ArmTimer();
  void WatchListener(bool watch);

  std::optional<EndpointFolder> folder_;
  std::string name_;
  SocketIdentity identity_;
  UniqueFd listener_, epoll_, timer_;
  std::map<std::uint64_t, std::unique_ptr<Connection>> connections_;
  std::uint64_t nextConnectionId_ = 2;
  bool watchingListener_ = true;
  Clock::time_point listenerPausedUntil_{};
  std::optional<Clock::time_point> timerSetFor_;
  PeerUidSource peerUid_;
  std::chrono::milliseconds frameTimeLimit_ = kDefaultFrameTimeLimit;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Waits up to `timeout` (negative: without limit) until one of `fds` is ready, serving the
// endpoints made on this thread meanwhile. Returns how many of `fds` are ready; 0 when the
// time ran out or an endpoint was served (the caller loops, as its own clock says).
int PollServingOwnEndpoints(pollfd* fds, std::size_t count, int timeoutMs,
                            bool* servedEndpoint = nullptr);

// Waits up to `timeout` for work on the endpoints made on this thread and does it. True when
// an endpoint had work. A headless owner's whole event loop is this call in a loop.
bool ProcessOwnEndpoints(std::chrono::milliseconds timeout);

}  // namespace orv
