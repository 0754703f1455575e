#pragma once

#include <stdexcept>
#include <string>

namespace orv {

// The one exception type of the core. what() is the message as the user reads it,
// in Shift-JIS bytes.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace orv
