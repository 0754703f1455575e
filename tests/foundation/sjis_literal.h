#pragma once

// Test sources are UTF-8; the routines work on Shift-JIS. Sj() turns a literal into the
// bytes the routines see, Utf8() turns a result back so that a failure prints readably.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "foundation/cp932.h"

namespace orv::sjis_test {

inline std::string Sj(std::string_view utf8) {
  std::optional<std::string> sjis = Utf8ToCp932(utf8);
  EXPECT_TRUE(sjis.has_value()) << "not CP932: " << utf8;
  return sjis.value_or("");
}

inline std::string Utf8(std::string_view sjis) { return Cp932ToUtf8(sjis); }

}  // namespace orv::sjis_test
