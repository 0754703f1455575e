#pragma once

// Execute requests (a DDE execute on a service and topic). A service endpoint is a program's
// DDE server: the editor serves "orvedit" with topic "command", the Orvanta runtime serves
// "orvanta". Requests are handed to the handler on the owner's event loop.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EndpointNames.h"
#include "platform/FrameSender.h"
#include "platform/ListeningEndpoint.h"

namespace orv {

class ServiceEndpoint final : public ListeningEndpoint {
 public:
  using Handler = std::function<void(const ExecuteRequest& request)>;

  // `topics`: the topics served; a request for another topic is refused. Topic names compare
  // without regard to ASCII case, as DDE's do (SameTextAscii: a second byte is never folded).
  // Nothing when the endpoint cannot be made; `reason` then receives a Shift-JIS text.
  static std::unique_ptr<ServiceEndpoint> Create(const EndpointFolder& folder,
                                                 std::string_view service, std::uint32_t handle,
                                                 std::vector<std::string> topics, Handler handler,
                                                 std::string* reason);

  const std::string& Service() const { return service_; }
  std::uint32_t Handle() const { return handle_; }

 private:
  ServiceEndpoint(std::string service, std::uint32_t handle, std::vector<std::string> topics,
                  Handler handler);
  FrameStatus Examine(std::string_view bytes) const override;
  bool Deliver(std::string_view frame) override;

  std::string service_;
  std::uint32_t handle_;
  std::vector<std::string> topics_;
  Handler handler_;
};

// The handles of the endpoints of `service` in the folder, lowest first (stale ones included).
std::vector<std::uint32_t> EnumerateServices(const EndpointFolder& folder,
                                             std::string_view service);

// Sends the request to the live endpoint of `service` with the lowest handle. NoEndpoint when
// no server answers (stale sockets found on the way are removed).
SendResult SendExecuteRequest(const EndpointFolder& folder, std::string_view service,
                              std::string_view topic, std::string_view command,
                              std::chrono::milliseconds timeout);

}  // namespace orv
