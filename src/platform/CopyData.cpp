/*
 * Delivers one encoded copy-data frame to window endpoints through SendFrames. The frame is built
 * once by EncodeCopyData, and every endpoint is addressed by WindowEndpointName. SendCopyData
 * picks its target by handle among the enumerated windows and tries each socket of that handle in
 * turn. BroadcastCopyData filters the enumerated windows by class and hands them to
 * SendCopyDataToWindows, which sends to all of them in a single SendFrames call.
 */
#include "platform/CopyData.h"

#include <algorithm>
#include <optional>

#include "platform/IpcFrames.h"
#include "platform/WindowEndpoint.h"

namespace orv {

SendResult SendCopyData(const EndpointFolder& folder, std::uint32_t window, std::string_view text,
                        std::uint32_t number, std::uint32_t sender,
                        std::chrono::milliseconds timeout) {
  std::optional<std::string> frame = EncodeCopyData(sender, number, text);
  // When the text cannot be encoded, nothing is sent and the call reports Failed.
  if (!frame) return SendResult::Failed;
  // The clock starts once, so every candidate tried draws on the same total timeout through
  // RemainingTime.
  auto start = std::chrono::steady_clock::now();
  // A handle names one window; a stale socket of the same handle is passed over.
  for (const WindowInfo& candidate : EnumerateWindows(folder, "")) {
    if (candidate.handle != window) continue;
    std::vector<OutgoingFrame> frames{
        {WindowEndpointName(candidate.handle, candidate.className), *frame}};
    SendFrames(folder, frames, RemainingTime(start, timeout));
    // NoEndpoint means this socket did not answer, so the next socket with the same handle is
    // tried; any other result is final.
    if (frames[0].result != SendResult::NoEndpoint) return frames[0].result;
  }
  return SendResult::NoEndpoint;
}

std::vector<WindowSendResult> SendCopyDataToWindows(const EndpointFolder& folder,
                                                    const std::vector<WindowInfo>& windows,
                                                    std::string_view text, std::uint32_t number,
                                                    std::uint32_t sender,
                                                    std::chrono::milliseconds timeout) {
  std::vector<WindowSendResult> results;
  std::optional<std::string> frame = EncodeCopyData(sender, number, text);
  std::vector<OutgoingFrame> frames;
  for (const WindowInfo& window : windows) {
    // `frames` holds one entry per window in the same order, so `frames[i]` below belongs to
    // `windows[i]`. If encoding failed, `frames` stays empty and every window is reported as
    // Failed.
    if (frame) frames.push_back({WindowEndpointName(window.handle, window.className), *frame});
  }
  // A single call for all windows makes `timeout` a limit on the whole batch rather than on each
  // window.
  SendFrames(folder, frames, timeout);
  for (std::size_t i = 0; i < windows.size(); ++i) {
    results.push_back({windows[i], frame ? frames[i].result : SendResult::Failed});
  }
  return results;
}

std::vector<WindowSendResult> BroadcastCopyData(const EndpointFolder& folder,
                                                const std::vector<std::string>& classNames,
                                                std::string_view text, std::uint32_t number,
                                                std::uint32_t sender,
                                                std::chrono::milliseconds timeout) {
  std::vector<WindowInfo> windows;
  for (const WindowInfo& window : EnumerateWindows(folder, "")) {
    // Class names must match exactly, including case.
    if (std::find(classNames.begin(), classNames.end(), window.className) != classNames.end()) {
      windows.push_back(window);
    }
  }
  return SendCopyDataToWindows(folder, windows, text, number, sender, timeout);
}

}  // namespace orv
