/*
 * Builds, checks and parses the socket names of window and service endpoints, and lists the
 * sockets present in an EndpointFolder. Handles are parsed strictly, so each handle has exactly
 * one spelling in a name. Class and service names are limited to ASCII name bytes, so a '.' can
 * never occur inside them and a name splits unambiguously at its dots.
 */
#include "platform/EndpointNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/IpcSocket.h"

namespace orv {

namespace {

// Only ASCII letters, digits and '_' pass, plus '-' when allowed; any byte of 0x80 or above is
// rejected.
bool IsNameByte(char c, bool allowHyphen) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         (allowHyphen && c == '-');
}

bool IsNameOf(std::string_view name, bool allowHyphen) {
  return !name.empty() && name.size() <= 255 &&
         std::all_of(name.begin(), name.end(), [&](char c) { return IsNameByte(c, allowHyphen); });
}

std::optional<std::uint32_t> ParseHandle(std::string_view digits) {
  // "0", "007" and any run longer than ten digits are rejected. Ten digits at most, at most
  // 9999999999, fit in 64 bits, so the sum below cannot overflow.
  if (digits.empty() || digits.size() > 10 || digits[0] == '0') return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // "2147483648" parses but is above kMaxWindowHandle, so it is rejected.
  if (value > kMaxWindowHandle) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace

bool IsValidWindowHandle(std::uint32_t handle) { return handle >= 1 && handle <= kMaxWindowHandle; }

bool IsValidClassName(std::string_view className) { return IsNameOf(className, false); }

bool IsValidServiceName(std::string_view service) { return IsNameOf(service, true); }

std::string WindowEndpointName(std::uint32_t handle, std::string_view className) {
  return std::to_string(handle) + "." + std::string(className);
}

std::string ServiceEndpointName(std::string_view service, std::uint32_t handle) {
  return "dde." + std::string(service) + "." + std::to_string(handle);
}

std::optional<WindowInfo> ParseWindowEndpointName(std::string_view name) {
  // The split is at the first dot, since a class name cannot hold one, so "4711.TfrmOrvedit" gives
  // {4711, "TfrmOrvedit"}.
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::optional<std::uint32_t> handle = ParseHandle(name.substr(0, dot));
  std::string_view className = name.substr(dot + 1);
  if (!handle || !IsValidClassName(className)) return std::nullopt;
  return WindowInfo{*handle, std::string(className)};
}

std::optional<std::uint32_t> ParseServiceEndpointName(std::string_view name,
                                                      std::string_view service) {
  std::string prefix = "dde." + std::string(service) + ".";
  // The service is checked first so that a service holding a dot cannot be made to match another
  // service's names. "dde.orvedit.0042" is rejected by ParseHandle.
  if (!IsValidServiceName(service) || name.substr(0, prefix.size()) != prefix) return std::nullopt;
  return ParseHandle(name.substr(prefix.size()));
}

std::vector<std::string> ListEndpointSockets(const EndpointFolder& folder) {
  std::vector<std::string> names;
  // fdopendir takes over the descriptor it is given, so it gets its own.
  int fd = ::openat(folder.DirectoryFd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // When the folder cannot be reopened or read, the result is an empty list rather than an error.
  if (fd < 0) return names;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return names;
  }
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    SocketIdentity identity;
    // Only names that IdentifySocket accepts as sockets are kept.
    if (IdentifySocket(folder, name, &identity)) names.push_back(std::move(name));
  }
  ::closedir(dir);
  // Sorting gives callers the same order on every listing, whatever readdir returns.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace orv
