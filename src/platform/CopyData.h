#pragma once

// Sending copy-data messages (WM_COPYDATA) to window endpoints. Every call returns after the
// receivers have answered, as SendMessage does, and meanwhile keeps serving the endpoints made
// on the calling thread, so that an editor sending "break" while a runtime sends it "row"
// cannot deadlock.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EndpointFolder.h"
#include "platform/EndpointNames.h"
#include "platform/FrameSender.h"

namespace orv {

// The editor waits for runtimes no longer than this, in all, for one Stop or Pause.
inline constexpr std::chrono::milliseconds kRuntimeAnswerLimit{5000};

// Stop and Pause address these classes.
inline const std::vector<std::string> kRuntimeWindowClasses{"TfrmOrvan", "TfrmLumi"};

// Sends `text` (its terminating zero byte is added) with `number` as dwData and `sender` as
// the sending window's handle to the window endpoint of handle `window`, whatever its class.
SendResult SendCopyData(const EndpointFolder& folder, std::uint32_t window, std::string_view text,
                        std::uint32_t number, std::uint32_t sender,
                        std::chrono::milliseconds timeout);

struct WindowSendResult {
  WindowInfo window;
  SendResult result;
};

// Sends to all the windows at once and collects the answers together within `timeout`.
std::vector<WindowSendResult> SendCopyDataToWindows(const EndpointFolder& folder,
                                                    const std::vector<WindowInfo>& windows,
                                                    std::string_view text, std::uint32_t number,
                                                    std::uint32_t sender,
                                                    std::chrono::milliseconds timeout);

// Every window endpoint of the given classes, at once: what Stop and Pause do.
std::vector<WindowSendResult> BroadcastCopyData(
    const EndpointFolder& folder, const std::vector<std::string>& classNames, std::string_view text,
    std::uint32_t number, std::uint32_t sender,
    std::chrono::milliseconds timeout = kRuntimeAnswerLimit);

}  // namespace orv
