/*
 * Sends several frames at once, each moved by Advance through connect, write, read of a one-byte
 * answer and done, which Progress records per frame with its descriptor, bytes written and the
 * socket's identity. SendFrames identifies each socket and advances every frame once without
 * waiting, then polls the waiting sockets until all are done or the deadline passes; after that,
 * unfinished frames become TimedOut. Finish is the single place a result is set and a socket
 * closed.
 */
#include "platform/FrameSender.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

#include "platform/IpcSocket.h"
#include "platform/ListeningEndpoint.h"

namespace orv {

namespace {

using Clock = std::chrono::steady_clock;

// How soon a connection refused for a full backlog is tried again.
constexpr int kBusyRetryMs = 2;

enum class Stage { Connect, Write, Read, Done };

// `written` lets a partly sent frame resume at the next POLLOUT; `identity` is taken before
// connecting and limits removal to that same socket file.
struct Progress {
  Stage stage = Stage::Connect;
  UniqueFd fd;
  std::size_t written = 0;
  SocketIdentity identity;
};

// Closing at once means a finished frame holds no socket while the others still wait.
void Finish(OutgoingFrame& frame, Progress& progress, SendResult result) {
  frame.result = result;
  progress.stage = Stage::Done;
  progress.fd.Reset();
}

// Moves one frame on as far as it goes without waiting.
void Advance(const EndpointFolder& folder, OutgoingFrame& frame, Progress& progress) {
  if (progress.stage == Stage::Connect) {
    int error = 0;
    progress.fd = ConnectToEndpoint(folder, frame.endpointName, &error);
    if (!progress.fd.Valid()) {
      // Stage stays Connect, so the loop tries again after kBusyRetryMs.
      if (error == EAGAIN) return;  // a live endpoint with a full backlog
      if (error == ECONNREFUSED || error == ENOENT) {
        // A refused or vanished socket is stale; it is removed only if it is still the file
        // identified before connecting, so a server that replaced it in the meantime keeps its
        // socket.
        RemoveSocketIfSame(folder, frame.endpointName, progress.identity);
        Finish(frame, progress, SendResult::NoEndpoint);
      } else {
        Finish(frame, progress, SendResult::Failed);
      }
      return;
    }
    progress.stage = Stage::Write;
  }
  if (progress.stage == Stage::Write) {
    // Writes until the whole frame is out or the socket would block; `written` keeps the place.
    while (progress.written < frame.bytes.size()) {
      ssize_t sent = ::send(progress.fd.Get(), frame.bytes.data() + progress.written,
                            frame.bytes.size() - progress.written, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (sent > 0) {
        progress.written += static_cast<std::size_t>(sent);
      } else if (errno == EINTR) {
        continue;
      } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
        return;
      } else {
        break;  // the receiver closed early; its refusal may be waiting to be read
      }
    }
    // Reached when every byte is written, or after the early close, so that a waiting answer can
    // still be read.
    progress.stage = Stage::Read;
  }
  if (progress.stage == Stage::Read) {
    char answer;
    ssize_t got;
    do {
      got = ::recv(progress.fd.Get(), &answer, 1, MSG_DONTWAIT);
    } while (got < 0 && errno == EINTR);
    // No answer yet: the frame stays in Read and the next round polls for POLLIN.
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // 1 is Delivered and 0 Refused; end of stream, an error or any other byte is Failed.
    if (got == 1 && (answer == 0 || answer == 1)) {
      Finish(frame, progress, answer == 1 ? SendResult::Delivered : SendResult::Refused);
    } else {
      Finish(frame, progress, SendResult::Failed);
    }
  }
}

}  // namespace

void SendFrames(const EndpointFolder& folder, std::vector<OutgoingFrame>& frames,
                std::chrono::milliseconds timeout) {
  // A negative timeout means no deadline.
  Clock::time_point deadline =
      timeout.count() < 0 ? Clock::time_point::max() : Clock::now() + timeout;
  std::vector<Progress> progress(frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // Known before connecting, so that only the socket that refused is ever removed.
    if (!IdentifySocket(folder, frames[i].endpointName, &progress[i].identity)) {
      // A socket that cannot be identified is NoEndpoint without a connect.
      Finish(frames[i], progress[i], SendResult::NoEndpoint);
    } else {
      // This first pass waits for nothing, so some frames may finish before any poll.
      Advance(folder, frames[i], progress[i]);
    }
  }
  std::vector<pollfd> waits;
  std::vector<std::size_t> waiting;
  while (true) {
    waits.clear();
    waiting.clear();
    bool busyRetry = false;
    // Rebuilt each round, as stages change between rounds.
    for (std::size_t i = 0; i < frames.size(); ++i) {
      switch (progress[i].stage) {
        case Stage::Connect:
          // A frame still in Connect has no descriptor to poll; it only shortens the wait so the
          // connect is tried again.
          busyRetry = true;
          break;
        case Stage::Write:
        case Stage::Read:
          waits.push_back({progress[i].fd.Get(),
                           static_cast<short>(progress[i].stage == Stage::Write ? POLLOUT : POLLIN),
                           0});
          waiting.push_back(i);
          break;
        case Stage::Done:
          break;
      }
    }
    if (waits.empty() && !busyRetry) return;
    Clock::time_point now = Clock::now();
    // Even a zero timeout got the first pass above; the deadline only ends the waiting.
    if (now >= deadline) break;
    int waitMs = -1;
    if (deadline != Clock::time_point::max()) {
      // Rounded up so that 0.4 ms left waits 1 ms instead of 0 and spinning; capped at 2^30 to fit
      // an int.
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
      waitMs = static_cast<int>(std::min<long long>(left, 1 << 30));
    }
    // With a busy endpoint the wait is at most 2 ms: 500 ms left gives 2, an unlimited wait (-1)
    // gives 2 as well.
    if (busyRetry) waitMs = waitMs < 0 ? kBusyRetryMs : std::min(waitMs, kBusyRetryMs);
    PollServingOwnEndpoints(waits.data(), waits.size(), waitMs);
    for (std::size_t k = 0; k < waits.size(); ++k) {
      // Any event, POLLERR and POLLHUP included, advances the frame; send or recv then reports the
      // error.
      if (waits[k].revents) Advance(folder, frames[waiting[k]], progress[waiting[k]]);
    }
    if (busyRetry) {
      for (std::size_t i = 0; i < frames.size(); ++i) {
        // Busy frames are tried every round, whatever the poll returned.
        if (progress[i].stage == Stage::Connect) Advance(folder, frames[i], progress[i]);
      }
    }
  }
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // Finish also closes the socket of each frame cut off here.
    if (progress[i].stage != Stage::Done) Finish(frames[i], progress[i], SendResult::TimedOut);
  }
}

std::chrono::milliseconds RemainingTime(Clock::time_point start,
                                        std::chrono::milliseconds timeout) {
  // A negative timeout passes through unchanged as no limit.
  if (timeout.count() < 0) return timeout;
  auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  // 1000 ms with 1200 ms spent gives 0, so SendFrames makes only its first pass that waits for
  // nothing.
  return std::max(timeout - spent, std::chrono::milliseconds{0});
}

const char* SendResultName(SendResult result) {
  switch (result) {
    case SendResult::Delivered:
      return "Delivered";
    case SendResult::Refused:
      return "Refused";
    case SendResult::NoEndpoint:
      return "NoEndpoint";
    case SendResult::TimedOut:
      return "TimedOut";
    case SendResult::Failed:
      return "Failed";
  }
  // Reached only for a value outside the enumerators.
  return "?";
}

}  // namespace orv
