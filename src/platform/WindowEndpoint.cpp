/*
 * A listening endpoint named after a window's handle and class that hands complete copy-data
 * frames to a handler. Examine only classifies received bytes through DecodeCopyData. Deliver
 * decodes a frame and calls the handler. EnumerateWindows finds windows by parsing socket names in
 * the folder.
 */
#include "platform/WindowEndpoint.h"

#include <algorithm>

#include "platform/IpcMessages.h"

namespace orv {

WindowEndpoint::WindowEndpoint(WindowInfo window, Handler handler)
    : window_(std::move(window)), handler_(std::move(handler)) {}

std::unique_ptr<WindowEndpoint> WindowEndpoint::Create(const EndpointFolder& folder,
                                                       std::string_view className,
                                                       std::uint32_t handle, Handler handler,
                                                       std::string* reason) {
  // Names are checked before anything is made; `reason` then shows the rejected name.
  if (!IsValidClassName(className) || !IsValidWindowHandle(handle)) {
    if (reason) *reason = ipc_messages::kEndpointBadName + WindowEndpointName(handle, className);
    return nullptr;
  }
  std::unique_ptr<WindowEndpoint> endpoint(
      new WindowEndpoint(WindowInfo{handle, std::string(className)}, std::move(handler)));
  // On a listen failure the unique_ptr frees the endpoint and `reason` holds Listen's text.
  if (!endpoint->Listen(folder, WindowEndpointName(handle, className), reason)) return nullptr;
  return endpoint;
}

FrameStatus WindowEndpoint::Examine(std::string_view bytes) const {
  return DecodeCopyData(bytes, nullptr, nullptr);
}

bool WindowEndpoint::Deliver(std::string_view frame) {
  CopyData message;
  // A frame that is not complete reaches no handler. With no handler, a good frame is accepted and
  // dropped.
  if (DecodeCopyData(frame, &message, nullptr) != FrameStatus::Complete) return false;
  if (handler_) handler_(message);
  return true;
}

std::vector<WindowInfo> EnumerateWindows(const EndpointFolder& folder, std::string_view className) {
  std::vector<WindowInfo> windows;
  for (const std::string& name : ListEndpointSockets(folder)) {
    std::optional<WindowInfo> window = ParseWindowEndpointName(name);
    if (window && (className.empty() || window->className == className)) {
      windows.push_back(std::move(*window));
    }
  }
  // Ordered by handle, then class, so the result does not depend on the folder listing's order.
  std::sort(windows.begin(), windows.end(), [](const WindowInfo& a, const WindowInfo& b) {
    return a.handle != b.handle ? a.handle < b.handle : a.className < b.className;
  });
  return windows;
}

}  // namespace orv
