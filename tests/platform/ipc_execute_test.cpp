/*
 * Tests execute requests. A ServiceEndpoint, created for a service name, a handle and a list of
 * topics, receives topic and command pairs that SendExecuteRequest sends by service name.
 * Endpoints appear in the folder as "dde.<service>.<handle>". ServerOnThread runs one on its own
 * thread and records each request, with the handle that served it, in a shared Requests list
 * guarded by its mutex. The tests cover topic matching, choosing among several servers of one
 * service, stale-socket removal, and refusing malformed frames and peers of another user.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <vector>

#include "ipc_test_support.h"
#include "platform/ExecuteRequest.h"
#include "support/Text.h"

namespace orv {
namespace {

using namespace std::chrono_literals;
using test::IpcFolder;

// The handler fills received on the server thread while the test thread reads it, so both sides
// take mutex.
struct Requests {
  std::mutex mutex;
  std::vector<std::pair<std::uint32_t, ExecuteRequest>> received;
  std::size_t Count() {
    std::lock_guard lock(mutex);
    return received.size();
  }
};

std::unique_ptr<test::EndpointThread> ServerOnThread(
    const EndpointFolder& folder, std::string service, std::uint32_t handle, Requests& requests,
    std::vector<std::string> topics = {"command"}) {
  // service, handle and topics are copied because the lambda runs on another thread after
  // ServerOnThread returns. folder and requests are captured by reference, so they must outlive
  // the server.
  return std::make_unique<test::EndpointThread>([&folder, service, handle, &requests, topics] {
    std::string reason;
    auto endpoint = ServiceEndpoint::Create(
        folder, service, handle, topics,
        [&requests, handle](const ExecuteRequest& r) {
          std::lock_guard lock(requests.mutex);
          requests.received.emplace_back(handle, r);
        },
        &reason);
    // ADD_FAILURE is used because ASSERT cannot appear in a lambda that returns a value; the null
    // endpoint is still returned.
    if (!endpoint) ADD_FAILURE() << reason;
    return endpoint;
  });
}

TEST(ExecuteRequestTest, ServesItsTopicsAndRefusesOthers) {
  IpcFolder dir;
  Requests requests;
  auto server = ServerOnThread(dir.Folder(), "orvanta", 50, requests);
  // "COMMAND" is served as "command", and an empty command is delivered. An unlisted topic is
  // Refused, and a service with no endpoint reports NoEndpoint.
  EXPECT_EQ(SendExecuteRequest(dir.Folder(), "orvanta", "command", "break orvedit", 5s),
            SendResult::Delivered);
  EXPECT_EQ(SendExecuteRequest(dir.Folder(), "orvanta", "COMMAND", "", 5s), SendResult::Delivered);
  EXPECT_EQ(SendExecuteRequest(dir.Folder(), "orvanta", "system", "format", 5s),
            SendResult::Refused);
  EXPECT_EQ(SendExecuteRequest(dir.Folder(), "orvedit", "command", "new", 5s),
            SendResult::NoEndpoint);
  std::lock_guard lock(requests.mutex);
  ASSERT_EQ(requests.received.size(), 2u);
  EXPECT_EQ(requests.received[0].second.topic, "command");
  EXPECT_EQ(requests.received[0].second.command, "break orvedit");
  EXPECT_EQ(requests.received[1].second.command, "");
}

// "ア" is 0x83 0x41 and "ヂ" 0x83 0x61: a topic compared byte by byte with ASCII letters
// folded took the second byte of "ア" for an "A" and served "ヂ" for it.
TEST(ExecuteRequestTest, TopicsThatDifferInASecondByteAreDifferentTopics) {
  IpcFolder dir;
  Requests requests;
  // The topic that differs only in the case of "Run" is served, while the one whose first
  // character differs is refused.
  auto server = ServerOnThread(dir.Folder(), "orvanta", 51, requests, {test::Sj("アRun")});
  EXPECT_EQ(SendExecuteRequest(dir.Folder(), "orvanta", test::Sj("ヂrun"), "x", 5s),
            SendResult::Refused);
  EXPECT_EQ(SendExecuteRequest(dir.Folder(), "orvanta", test::Sj("アRUN"), "y", 5s),
            SendResult::Delivered);
  std::lock_guard lock(requests.mutex);
  ASSERT_EQ(requests.received.size(), 1u);
  EXPECT_EQ(requests.received[0].second.command, "y");
}

// The stale handle 3 is listed but skipped and its socket removed. The request goes to 40, the
// lowest live handle, not to 900.
TEST(ExecuteRequestTest, TheLiveServerWithTheLowestHandleIsTaken) {
  IpcFolder dir;
  Requests requests;
  test::PlantStaleSocket(dir, "dde.orvedit.3");
  auto high = ServerOnThread(dir.Folder(), "orvedit", 900, requests);
  auto low = ServerOnThread(dir.Folder(), "orvedit", 40, requests);
  EXPECT_EQ(EnumerateServices(dir.Folder(), "orvedit"), (std::vector<std::uint32_t>{3, 40, 900}));
  EXPECT_EQ(SendExecuteRequest(dir.Folder(), "orvedit", "command", "save", 5s),
            SendResult::Delivered);
  ASSERT_EQ(requests.Count(), 1u);
  EXPECT_EQ(requests.received[0].first, 40u);
  EXPECT_FALSE(std::filesystem::exists(dir.PathOf("dde.orvedit.3")));
  // Another service's name that begins alike is not taken for it.
  test::PlantStaleSocket(dir, "dde.orvedit2.1");
  // Only names of exactly this service are listed, in ascending order.
  EXPECT_EQ(EnumerateServices(dir.Folder(), "orvedit"), (std::vector<std::uint32_t>{40, 900}));
}

TEST(ExecuteRequestTest, MalformedRequestsAndOtherUsersAreRefused) {
  IpcFolder dir;
  Requests requests;
  test::EndpointThread server([&] {
    auto endpoint = ServiceEndpoint::Create(
        dir.Folder(), "orvedit", 1, {"command"},
        [&](const ExecuteRequest& r) {
          std::lock_guard lock(requests.mutex);
          requests.received.emplace_back(1, r);
        },
        nullptr);
    endpoint->SetPeerUidSource([](int socket) -> std::optional<uid_t> {
      // Every second connection claims to be someone else.
      static int n = 0;
      (void)socket;
      return ::geteuid() + (n++ % 2);
    });
    return endpoint;
  });
  using namespace std::string_literals;
  std::string valid = *EncodeExecuteRequest("command", "new");
  // The uid source's counter advances per connection, so the first and third connections claim
  // this user and the second another. The valid request is answered 1, while the same bytes from
  // the other user, the cut-short request and the oversized length are each answered 0.
  EXPECT_EQ(test::RawExchange(dir.Folder(), "dde.orvedit.1", valid, false), 1);
  EXPECT_EQ(test::RawExchange(dir.Folder(), "dde.orvedit.1", valid, false), 0);  // other uid
  EXPECT_EQ(test::RawExchange(dir.Folder(), "dde.orvedit.1", valid.substr(0, 12), true), 0);
  EXPECT_EQ(test::RawExchange(dir.Folder(), "dde.orvedit.1", "ODE1\xFF\xFF\xFF\xFF"s, false), 0);
  // Only the first request reached the handler.
  EXPECT_EQ(requests.Count(), 1u);
}

}  // namespace
}  // namespace orv
