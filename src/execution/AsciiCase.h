#pragma once

#include <string>
#include <string_view>

namespace orv {

// ASCII letters made lower-case, stepping whole Shift-JIS characters so that no second byte
// is changed (the registry's and DDE's own comparison of names).
std::string AsciiLowerMb(std::string_view text);

}  // namespace orv
