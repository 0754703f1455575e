/*
 * Makes a listening endpoint for one service and handle that checks incoming bytes as execute
 * requests and passes those for a served topic to a handler, and sends an execute request to the
 * endpoints of a service. Create checks the name and handle, builds the object and starts
 * listening; Examine and Deliver are its overrides of ListeningEndpoint's hooks.
 * SendExecuteRequest encodes the frame once and then tries each handle from EnumerateServices in
 * turn through SendFrames, with one timeout shared by all the tries.
 */
#include "platform/ExecuteRequest.h"

#include <algorithm>
#include <optional>

#include "foundation/charClass.h"
#include "platform/IpcMessages.h"

namespace orv {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

ServiceEndpoint::ServiceEndpoint(std::string service, std::uint32_t handle,
                                 std::vector<std::string> topics, Handler handler)
    : service_(std::move(service)),
      handle_(handle),
      topics_(std::move(topics)),
      handler_(std::move(handler)) {}

std::unique_ptr<ServiceEndpoint> ServiceEndpoint::Create(const EndpointFolder& folder,
                                                         std::string_view service,
                                                         std::uint32_t handle,
                                                         std::vector<std::string> topics,
                                                         Handler handler, std::string* reason) {
  // Both are checked before any socket exists, so a bad name never reaches Listen.
  if (!IsValidServiceName(service) || !IsValidWindowHandle(handle)) {
    if (reason) *reason = ipc_messages::kEndpointBadName + ServiceEndpointName(service, handle);
    return nullptr;
  }
  std::unique_ptr<ServiceEndpoint> endpoint(
      new ServiceEndpoint(std::string(service), handle, std::move(topics), std::move(handler)));
  // When Listen fails the new endpoint is destroyed with the unique_ptr, and Listen fills
  // `reason`.
  if (!endpoint->Listen(folder, ServiceEndpointName(service, handle), reason)) return nullptr;
  return endpoint;
}

FrameStatus ServiceEndpoint::Examine(std::string_view bytes) const {
  // Null outputs: only the status is wanted here, so nothing is decoded into a request.
  return DecodeExecuteRequest(bytes, nullptr, nullptr);
}

bool ServiceEndpoint::Deliver(std::string_view frame) {
  ExecuteRequest request;
  // Any status but Complete is a refusal.
  if (DecodeExecuteRequest(frame, &request, nullptr) != FrameStatus::Complete) return false;
  // An empty topic list refuses every request.
  bool served = std::any_of(topics_.begin(), topics_.end(), [&](const std::string& topic) {
    return SameTextAscii(topic, request.topic);
  });
  if (!served) return false;
  // A request for a served topic counts as delivered even without a handler.
  if (handler_) handler_(request);
  return true;
}

std::vector<std::uint32_t> EnumerateServices(const EndpointFolder& folder,
                                             std::string_view service) {
  std::vector<std::uint32_t> handles;
  for (const std::string& name : ListEndpointSockets(folder)) {
    if (std::optional<std::uint32_t> handle = ParseServiceEndpointName(name, service)) {
      handles.push_back(*handle);
    }
  }
  // The sort gives SendExecuteRequest its lowest-first order.
  std::sort(handles.begin(), handles.end());
  return handles;
}

SendResult SendExecuteRequest(const EndpointFolder& folder, std::string_view service,
                              std::string_view topic, std::string_view command,
                              std::chrono::milliseconds timeout) {
  std::optional<std::string> frame = EncodeExecuteRequest(topic, command);
  // A request that cannot be encoded fails before any endpoint is looked for.
  if (!frame) return SendResult::Failed;
  Clock::time_point start = Clock::now();
  for (std::uint32_t handle : EnumerateServices(folder, service)) {
    std::vector<OutgoingFrame> frames{{ServiceEndpointName(service, handle), *frame}};
    // The timeout covers all tries together: with 1000 ms and 300 ms spent on a first stale
    // handle, the next gets 700 ms.
    SendFrames(folder, frames, RemainingTime(start, timeout));
    // Only NoEndpoint moves on to the next handle; Refused, TimedOut and Failed end the search.
    if (frames[0].result != SendResult::NoEndpoint) return frames[0].result;
  }
  // Also the answer when the folder holds no endpoint of the service.
  return SendResult::NoEndpoint;
}

}  // namespace orv
