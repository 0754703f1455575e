#pragma once

// Names of the sockets in the endpoint folder:
//   window endpoint   "<handle>.<class>"          e.g. "4711.TfrmOrvedit"
//   service endpoint  "dde.<service>.<handle>"    e.g. "dde.orvedit.4711"
// A handle is a decimal number 1..2147483647 without leading zeros; a class or service name is
// 1..255 bytes of ASCII letters, digits, "_" and (services only) "-".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EndpointFolder.h"

namespace orv {

inline constexpr std::uint32_t kMaxWindowHandle = 2147483647;

struct WindowInfo {
  std::uint32_t handle = 0;
  std::string className;
  bool operator==(const WindowInfo&) const = default;
};

bool IsValidWindowHandle(std::uint32_t handle);
bool IsValidClassName(std::string_view className);
bool IsValidServiceName(std::string_view service);

std::string WindowEndpointName(std::uint32_t handle, std::string_view className);
std::string ServiceEndpointName(std::string_view service, std::uint32_t handle);
std::optional<WindowInfo> ParseWindowEndpointName(std::string_view name);
// The handle of a service endpoint of `service`; nothing for any other name.
std::optional<std::uint32_t> ParseServiceEndpointName(std::string_view name,
                                                      std::string_view service);

// The names of the sockets in the folder (other kinds of file are left out), sorted.
std::vector<std::string> ListEndpointSockets(const EndpointFolder& folder);

}  // namespace orv
