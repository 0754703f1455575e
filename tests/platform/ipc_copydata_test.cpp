/*
 * Tests copy-data messaging between windows over local sockets in a per-test folder. A
 * WindowEndpoint listens under the name "<handle>.<class>", and SendCopyData or BroadcastCopyData
 * connects, sends one frame and reads a one-byte answer. WindowOnThread serves an endpoint on its
 * own thread and adds each received message to an Inbox, which the tests inspect after sending.
 * Frames are also built by hand from the "OCD1" tag and U32 fields and sent through RawExchange,
 * probing framing, peer credentials, time limits, stale-socket removal and concurrency.
 * AnswerFrame and AnswerOnceAllHoldAConnection play runtimes that delay their answers, behind
 * listening sockets planted directly in the folder.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "ipc_test_support.h"
#include "platform/CopyData.h"
#include "platform/IpcMessages.h"
#include "platform/WindowEndpoint.h"

namespace orv {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using test::Inbox;
using test::IpcFolder;
using test::RawExchange;
using test::WindowOnThread;

// Writes v least significant byte first; for example, U32(10) gives 0x0A 0 0 0.
std::string U32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}

// Each test gets a fresh folder and an empty inbox.
class CopyDataTest : public ::testing::Test {
 protected:
  IpcFolder dir;
  Inbox inbox;
};

TEST_F(CopyDataTest, DeliversSenderNumberAndTextAndAnswersOne) {
  // The endpoint runs on its own thread, so the sends below can block on its answer.
  auto editor = WindowOnThread(dir.Folder(), "TfrmOrvedit", 4711, inbox);
  ASSERT_TRUE(editor->Made());
  // The arguments are the folder, the target handle, the text, the number, the sender's handle and
  // the time limit, as the inbox checks below show.
  EXPECT_EQ(SendCopyData(dir.Folder(), 4711, "row 12", 0, 99, 5s), SendResult::Delivered);
  // A number the receiver ignores is still handed over and answered 1, as WM_COPYDATA is.
  EXPECT_EQ(SendCopyData(dir.Folder(), 4711, "break", 1001, 99, 5s), SendResult::Delivered);
  auto got = inbox.Snapshot();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].sender, 99u);
  EXPECT_EQ(got[0].number, 0u);
  EXPECT_EQ(got[0].text, "row 12");
  EXPECT_EQ(got[1].number, 1001u);
  // No socket exists for handle 4712, so the send reports NoEndpoint.
  EXPECT_EQ(SendCopyData(dir.Folder(), 4712, "row 1", 0, 99, 5s), SendResult::NoEndpoint);
}

// While the endpoint lives, the folder holds only its final name, never a temporary one. Leaving
// the block destroys the endpoint and removes its socket.
TEST_F(CopyDataTest, EndpointAppearsOnlyUnderItsFinalNameAndGoesWithTheWindow) {
  std::string reason;
  {
    auto endpoint = WindowEndpoint::Create(dir.Folder(), "TfrmLumi", 5, nullptr, &reason);
    ASSERT_TRUE(endpoint) << reason;
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(dir.Folder().Path())) {
      names.push_back(entry.path().filename());
    }
    EXPECT_EQ(names, std::vector<std::string>{"5.TfrmLumi"});
    EXPECT_EQ(EnumerateWindows(dir.Folder(), "TfrmLumi"),
              (std::vector<WindowInfo>{{5, "TfrmLumi"}}));
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.Folder().Path()));
}

TEST_F(CopyDataTest, ALiveEndpointKeepsItsNameAndAStaleOneIsReplaced) {
  std::string reason;
  auto first = WindowEndpoint::Create(dir.Folder(), "TfrmOrvan", 9, nullptr, &reason);
  ASSERT_TRUE(first) << reason;
  // A second endpoint under a live name fails, and the reason names the taken entry.
  EXPECT_FALSE(WindowEndpoint::Create(dir.Folder(), "TfrmOrvan", 9, nullptr, &reason));
  EXPECT_EQ(reason, ipc_messages::kEndpointInUse + "9.TfrmOrvan"s);

  // A socket nobody listens on does not block a new endpoint of that name.
  test::PlantStaleSocket(dir, "10.TfrmOrvan");
  auto second = WindowEndpoint::Create(dir.Folder(), "TfrmOrvan", 10, nullptr, &reason);
  EXPECT_TRUE(second) << reason;
}

TEST_F(CopyDataTest, RefusesBadNames) {
  std::string reason;
  // The refused names are an empty class, a path separator, a dot (which the name already uses
  // between handle and class), handle 0 and handle 2^31. Each reason starts with kEndpointBadName.
  for (auto [className, handle] : std::vector<std::pair<std::string, std::uint32_t>>{
           {"", 1}, {"../x", 1}, {"Tfrm.Orvan", 1}, {"TfrmOrvan", 0}, {"TfrmOrvan", 2147483648u}}) {
    EXPECT_FALSE(WindowEndpoint::Create(dir.Folder(), className, handle, nullptr, &reason))
        << className << " " << handle;
    EXPECT_EQ(reason.rfind(ipc_messages::kEndpointBadName, 0), 0u);
  }
}

TEST_F(CopyDataTest, BadFramesAreRefusedAndTheEndpointLivesOn) {
  auto editor = WindowOnThread(dir.Folder(), "TfrmOrvedit", 1, inbox);
  // The header is the tag plus two 32-bit fields, 12 bytes in all. The text length follows at
  // offset 12, so a full header is 16 bytes, as AnswerFrame also reads it.
  std::string header = "OCD1"s + U32(2) + U32(0);
  struct Case {
    const char* fault;
    std::string bytes;
    bool closeSending;
  } cases[] = {
      {"truncated header", header.substr(0, 10), true},
      {"truncated text", header + U32(10) + "row", true},
      {"length field of 4 GiB - 1, refused without waiting for it", header + U32(0xFFFFFFFF),
       false},
      {"text without its zero byte", header + U32(4) + "stop", false},
      {"not a frame at all", "GET / HTTP/1.0\r\n\r\n", false},
      {"execute request sent to a window", *EncodeExecuteRequest("command", "new"), false},
  };
  // closeSending is set for the cut-short frames, so the endpoint sees end of stream instead of
  // waiting. Every bad frame is answered 0.
  for (const Case& c : cases) {
    EXPECT_EQ(RawExchange(dir.Folder(), "1.TfrmOrvedit", c.bytes, c.closeSending), 0) << c.fault;
  }
  // None of the bad frames reached the handler, and a good frame afterwards is still served.
  EXPECT_EQ(inbox.Count(), 0u);
  EXPECT_EQ(SendCopyData(dir.Folder(), 1, "row 3", 0, 2, 5s), SendResult::Delivered);
  EXPECT_EQ(inbox.Count(), 1u);
}

TEST_F(CopyDataTest, ASlowFrameIsRefusedAfterTheTimeLimitWithoutBlockingOthers) {
  // The slow peer sends only the tag and one field, then holds the connection open. Its refusal
  // must take about the 1500 ms limit, and the test accepts 1400 ms to allow for timer slack.
  auto editor = WindowOnThread(dir.Folder(), "TfrmOrvedit", 1, inbox,
                               [](ListeningEndpoint& e) { e.SetFrameTimeLimit(1500ms); });
  std::thread slow([&] {
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RawExchange(dir.Folder(), "1.TfrmOrvedit", "OCD1"s + U32(2), false), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1400ms);
  });
  std::this_thread::sleep_for(50ms);
  // Served while the slow peer still holds its connection.
  EXPECT_EQ(SendCopyData(dir.Folder(), 1, "row 1", 0, 2, 1000ms), SendResult::Delivered);
  slow.join();
}

TEST_F(CopyDataTest, FramesFromAnotherUserAreRefusedUnread) {
  // The replaced uid source reports another user, so the frame is refused before the handler sees
  // it.
  auto editor = WindowOnThread(dir.Folder(), "TfrmOrvedit", 1, inbox, [](ListeningEndpoint& e) {
    e.SetPeerUidSource([](int) { return std::optional<uid_t>(::geteuid() + 1); });
  });
  EXPECT_EQ(SendCopyData(dir.Folder(), 1, "open /etc/shadow", 0, 2, 5s), SendResult::Refused);
  EXPECT_EQ(inbox.Count(), 0u);
}

TEST_F(CopyDataTest, CredentialsThatCannotBeReadAreRefused) {
  auto editor = WindowOnThread(dir.Folder(), "TfrmOrvedit", 1, inbox, [](ListeningEndpoint& e) {
    // A uid that cannot be read counts as a refusal, not as the same user.
    e.SetPeerUidSource([](int) { return std::optional<uid_t>(); });
  });
  EXPECT_EQ(SendCopyData(dir.Folder(), 1, "row 1", 0, 2, 5s), SendResult::Refused);
  EXPECT_EQ(inbox.Count(), 0u);
}

TEST_F(CopyDataTest, ABurstOfTenThousandRowsIsAnsweredInOrder) {
  auto editor = WindowOnThread(dir.Folder(), "TfrmOrvedit", 1, inbox);
  int delivered = 0;
  // The 10000 sends run one after another, and each must be Delivered. ASSERT inside the loop
  // stops at the first row out of order.
  for (int row = 1; row <= 10000; ++row) {
    delivered += SendCopyData(dir.Folder(), 1, "row " + std::to_string(row), 0, 2, 5s) ==
                 SendResult::Delivered;
  }
  EXPECT_EQ(delivered, 10000);
  auto got = inbox.Snapshot();
  ASSERT_EQ(got.size(), 10000u);
  for (int i = 0; i < 10000; ++i) ASSERT_EQ(got[i].text, "row " + std::to_string(i + 1));
}

TEST_F(CopyDataTest, MoreSimultaneousSendersThanOpenConnectionsAreAllServed) {
  auto editor = WindowOnThread(dir.Folder(), "TfrmOrvedit", 1, inbox);
  // 500 sends to one window at once, within a 20 s limit, must all be delivered.
  std::vector<WindowInfo> sameWindowManyTimes(500, WindowInfo{1, "TfrmOrvedit"});
  auto results = SendCopyDataToWindows(dir.Folder(), sameWindowManyTimes, "row 1", 0, 2, 20s);
  int delivered = 0;
  for (auto& r : results) delivered += r.result == SendResult::Delivered;
  EXPECT_EQ(delivered, 500);
  EXPECT_EQ(inbox.Count(), 500u);
}

// Three live endpoints and one stale socket are set up; the editor's class is not in
// kRuntimeWindowClasses, so its inbox stays empty.
TEST_F(CopyDataTest, BroadcastReachesEveryRuntimeAndRemovesStaleSockets) {
  Inbox orvan, lumi, editorInbox;
  auto a = WindowOnThread(dir.Folder(), "TfrmOrvan", 100, orvan);
  auto b = WindowOnThread(dir.Folder(), "TfrmLumi", 200, lumi);
  auto e = WindowOnThread(dir.Folder(), "TfrmOrvedit", 1, editorInbox);
  test::PlantStaleSocket(dir, "300.TfrmOrvan");
  // Not a socket: neither listed nor removed.
  ::close(::creat(dir.PathOf("400.TfrmLumi").c_str(), 0600));

  // No time limit is passed here. The results below run through handles 100, 200 and 300.
  auto results = BroadcastCopyData(dir.Folder(), kRuntimeWindowClasses, "break", 1001, 1);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].window, (WindowInfo{100, "TfrmOrvan"}));
  EXPECT_EQ(results[0].result, SendResult::Delivered);
  EXPECT_EQ(results[1].result, SendResult::Delivered);
  EXPECT_EQ(results[2].window, (WindowInfo{300, "TfrmOrvan"}));
  EXPECT_EQ(results[2].result, SendResult::NoEndpoint);
  // The stale socket is reported as NoEndpoint and deleted; the plain file is kept.
  EXPECT_FALSE(std::filesystem::exists(dir.PathOf("300.TfrmOrvan")));
  EXPECT_TRUE(std::filesystem::exists(dir.PathOf("400.TfrmLumi")));
  ASSERT_EQ(orvan.Count(), 1u);
  EXPECT_EQ(orvan.Snapshot()[0].text, "break");
  EXPECT_EQ(orvan.Snapshot()[0].number, 1001u);
  EXPECT_EQ(lumi.Count(), 1u);
  EXPECT_EQ(editorInbox.Count(), 0u);
}

// Reads one copy-data frame from an accepted connection and answers 1 (handed over); false
// when no whole frame came within `patience` or the sender had gone.
bool AnswerFrame(int fd, std::chrono::milliseconds patience) {
  std::string frame;
  // The target starts at the 16-byte header. Once it has arrived, the length at offset 12 is
  // added, so a length of 6 gives 22.
  std::size_t want = 16;  // the header, then the header and the text
  char buffer[256];
  while (frame.size() < want) {
    pollfd wait{fd, POLLIN, 0};
    // patience bounds each wait for more bytes, not the whole frame; a timeout or error gives
    // false.
    if (::poll(&wait, 1, static_cast<int>(patience.count())) != 1) return false;
    ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    // 0 means the sender closed before the frame was whole.
    if (got <= 0) return false;
    frame.append(buffer, static_cast<std::size_t>(got));
    if (want == 16 && frame.size() >= 16) {
      std::uint32_t length = 0;
      std::memcpy(&length, frame.data() + 12, 4);
      want += length;
    }
  }
  const char one = 1;
  // MSG_NOSIGNAL turns a peer that has gone into a failed send instead of SIGPIPE.
  return ::send(fd, &one, 1, MSG_NOSIGNAL) == 1;
}

// Plays runtimes that answer only when every one of them holds a connection waiting in its
// backlog: waits for that, then accepts and answers each. False when it did not happen within
// `patience` for one of them.
bool AnswerOnceAllHoldAConnection(const std::vector<int>& listeners,
                                  std::chrono::milliseconds patience) {
  // Nothing is accepted until every listener has a pending connection.
  for (int listener : listeners) {
    pollfd wait{listener, POLLIN, 0};  // readable: a connection waits to be accepted
    if (::poll(&wait, 1, static_cast<int>(patience.count())) != 1) return false;
  }
  bool all = true;
  for (int listener : listeners) {
    test::UniqueFd connection(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC));
    // all comes last in the expression, so every listener is still accepted and answered after an
    // earlier failure.
    all = connection.Valid() && AnswerFrame(connection.Get(), patience) && all;
  }
  return all;
}

TEST_F(CopyDataTest, RuntimesAreWaitedForTogetherAndHungOnesTimeOut) {
  Inbox lumi;
  auto live = WindowOnThread(dir.Folder(), "TfrmLumi", 200, lumi);
  // These sockets listen but are served by no endpoint. Connections wait in their backlog until
  // the helper accepts them.
  test::UniqueFd slow1 = test::PlantListeningSocket(dir, "101.TfrmOrvan");
  test::UniqueFd slow2 = test::PlantListeningSocket(dir, "102.TfrmOrvan");
  // The first runtime's answer waits for the second one's connection: a broadcast that waited
  // for an answer before connecting to the next runtime would see its limit run out on 101.
  // Long limits only bound a failing run; a passing one never waits for them.
  constexpr auto limit = 10s;
  std::future<bool> answered = std::async(std::launch::async, [&] {
    return AnswerOnceAllHoldAConnection({slow1.Get(), slow2.Get()}, limit);
  });
  // Succeeds only if the broadcast connects to every runtime before waiting for any answer.
  auto results = BroadcastCopyData(dir.Folder(), kRuntimeWindowClasses, "pause", 1001, 1, limit);
  EXPECT_TRUE(answered.get());
  ASSERT_EQ(results.size(), 3u);
  for (const WindowSendResult& result : results) {
    EXPECT_EQ(result.result, SendResult::Delivered)
        << result.window.handle << ": " << SendResultName(result.result);
  }
  EXPECT_EQ(lumi.Count(), 1u);

  // Nobody serves the two any more: hung runtimes, each given up when the limit runs out.
  results = BroadcastCopyData(dir.Folder(), {"TfrmOrvan"}, "pause", 1001, 1, 50ms);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].result, SendResult::TimedOut);
  EXPECT_EQ(results[1].result, SendResult::TimedOut);
}

}  // namespace
}  // namespace orv
