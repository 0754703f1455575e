#pragma once

// The write loops the pack writer and the pack reader share: they go on after a short write or
// an interrupted call.

#include <cstdint>
#include <string_view>

namespace orv {

// False with errno set when the bytes could not all be written.
bool WriteAll(int fd, std::string_view bytes);
bool WriteAllAt(int fd, std::string_view bytes, std::uint64_t offset);

}  // namespace orv
