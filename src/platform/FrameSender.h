#pragma once

// The sending half of the runtime channel: connect, write one frame, wait for the one-byte
// answer. Several frames go out at once and their answers are collected together, while the
// endpoints of this thread keep being served (ListeningEndpoint.h).

#include <chrono>
#include <string>
#include <vector>

#include "platform/EndpointFolder.h"

namespace orv {

enum class SendResult {
  Delivered,   // the receiver handed the frame to its window and answered 1
  Refused,     // the receiver answered 0 (another user, a malformed frame, an unknown topic)
  NoEndpoint,  // no such endpoint, or a stale socket (removed)
  TimedOut,    // no answer within the time given
  Failed,      // the frame could not be sent or the answer was not 0 or 1
};

// Negative: wait without a limit, as SendMessage does.
inline constexpr std::chrono::milliseconds kWaitForever{-1};

struct OutgoingFrame {
  std::string endpointName;  // file name in the endpoint folder
  std::string bytes;
  SendResult result = SendResult::TimedOut;
};

// Sends every frame and sets each one's result; returns within `timeout` in all.
void SendFrames(const EndpointFolder& folder, std::vector<OutgoingFrame>& frames,
                std::chrono::milliseconds timeout);

// What is left of `timeout` (negative: no limit) since `start`; never below zero.
std::chrono::milliseconds RemainingTime(std::chrono::steady_clock::time_point start,
                                        std::chrono::milliseconds timeout);

const char* SendResultName(SendResult result);

}  // namespace orv
