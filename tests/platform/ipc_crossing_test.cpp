#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <memory>
#include <thread>

#include "ipc_test_support.h"
#include "platform/CopyData.h"
#include "platform/WindowEndpoint.h"

namespace orv {
namespace {

using namespace std::chrono_literals;
using test::Inbox;
using test::IpcFolder;

// Two programs that send to each other at the same moment: each must serve the other's frame
// while it waits for its own answer, or both wait forever.
TEST(CopyDataCrossing, TwoEndpointsSendingToEachOtherAtOnceNeverDeadlock) {
  IpcFolder dir;
  constexpr int kRounds = 300;
  std::barrier start(2);
  std::atomic<int> finished{0};
  auto program = [&](std::uint32_t self, std::uint32_t peer, const char* cls, int* delivered,
                     Inbox* inbox) {
    auto endpoint = WindowEndpoint::Create(
        dir.Folder(), cls, self, [inbox](const CopyData& m) { inbox->Add(m); }, nullptr);
    ASSERT_TRUE(endpoint);
    start.arrive_and_wait();
    for (int i = 0; i < kRounds; ++i) {
      *delivered += SendCopyData(dir.Folder(), peer, "row 1", 0, self, 5s) == SendResult::Delivered;
    }
    ++finished;
    // Keep answering until the other side is done too.
    while (finished < 2) ProcessOwnEndpoints(5ms);
  };
  int editorDelivered = 0, runtimeDelivered = 0;
  Inbox editorInbox, runtimeInbox;
  std::thread editor(program, 1, 2, "TfrmOrvedit", &editorDelivered, &editorInbox);
  std::thread runtime(program, 2, 1, "TfrmOrvan", &runtimeDelivered, &runtimeInbox);
  editor.join();
  runtime.join();
  EXPECT_EQ(editorDelivered, kRounds);
  EXPECT_EQ(runtimeDelivered, kRounds);
  EXPECT_EQ(editorInbox.Count(), static_cast<std::size_t>(kRounds));
  EXPECT_EQ(runtimeInbox.Count(), static_cast<std::size_t>(kRounds));
}

// The editor's "break" reaches a runtime whose handler answers with "stop" before it returns:
// the editor, still waiting for its answer, must take the "stop" first.
TEST(CopyDataCrossing, AReplySentFromInsideAHandlerReachesTheWaitingSender) {
  IpcFolder dir;
  Inbox editorInbox;
  auto editor = WindowEndpoint::Create(
      dir.Folder(), "TfrmOrvedit", 1, [&](const CopyData& m) { editorInbox.Add(m); }, nullptr);
  ASSERT_TRUE(editor);
  std::atomic<int> replies{-1};
  test::EndpointThread runtime([&] {
    return WindowEndpoint::Create(
        dir.Folder(), "TfrmOrvan", 2,
        [&](const CopyData& m) {
          if (m.text == "break") {
            replies = static_cast<int>(SendCopyData(dir.Folder(), m.sender, "stop", 0, 2, 5s));
          }
        },
        nullptr);
  });
  auto results = BroadcastCopyData(dir.Folder(), kRuntimeWindowClasses, "break", 1001, 1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].result, SendResult::Delivered);
  EXPECT_EQ(replies, static_cast<int>(SendResult::Delivered));
  ASSERT_EQ(editorInbox.Count(), 1u);
  EXPECT_EQ(editorInbox.Snapshot()[0].text, "stop");
}

TEST(CopyDataCrossing, AHandlerThatClosesItsOwnWindowStillAnswers) {
  IpcFolder dir;
  std::atomic<bool> closed{false};
  std::thread owner([&] {
    std::unique_ptr<WindowEndpoint> endpoint;
    endpoint = WindowEndpoint::Create(
        dir.Folder(), "TfrmLumi", 3, [&](const CopyData&) { endpoint.reset(); }, nullptr);
    ASSERT_TRUE(endpoint);
    while (endpoint) ProcessOwnEndpoints(5ms);
    closed = true;
  });
  while (EnumerateWindows(dir.Folder(), "TfrmLumi").empty()) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(SendCopyData(dir.Folder(), 3, "break", 1001, 1, 5s), SendResult::Delivered);
  owner.join();
  EXPECT_TRUE(closed);
  EXPECT_TRUE(EnumerateWindows(dir.Folder(), "").empty());
}

TEST(CopyDataCrossing, AnExceptionFromTheHandlerIsAnsweredThenPropagated) {
  IpcFolder dir;
  std::atomic<bool> caught{false};
  auto endpoint = WindowEndpoint::Create(
      dir.Folder(), "TfrmOrvedit", 1,
      [](const CopyData&) { throw std::runtime_error("file not found"); }, nullptr);
  std::thread sender(
      [&] { EXPECT_EQ(SendCopyData(dir.Folder(), 1, "open x", 0, 2, 5s), SendResult::Delivered); });
  while (!caught) {
    try {
      ProcessOwnEndpoints(5ms);
    } catch (const std::runtime_error&) {
      caught = true;
    }
  }
  sender.join();
  // Still serving after the exception.
  std::thread again(
      [&] { EXPECT_EQ(SendCopyData(dir.Folder(), 1, "", 1001, 2, 5s), SendResult::Delivered); });
  for (int i = 0; i < 100; ++i) {
    try {
      ProcessOwnEndpoints(5ms);
    } catch (const std::runtime_error&) {
    }
  }
  again.join();
}

// An endpoint that outlives its thread's other thread_local objects (as a static one outlives
// them at exit) must not touch what they freed.
TEST(CopyDataCrossing, AnEndpointDestroyedAfterItsThreadsLocalsIsSafe) {
  IpcFolder dir;
  std::thread([&] {
    thread_local std::unique_ptr<WindowEndpoint> held;
    held = WindowEndpoint::Create(dir.Folder(), "TfrmLumi", 8, nullptr, nullptr);
    ASSERT_TRUE(held);
  }).join();
  EXPECT_TRUE(EnumerateWindows(dir.Folder(), "").empty());
}

}  // namespace
}  // namespace orv
