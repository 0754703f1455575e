#pragma once

// Test sources are UTF-8; the system's texts are Shift-JIS. These convert literals at the
// test's edge so that expectations read as the user sees them.

#include <string>
#include <string_view>

namespace orv::test {

std::string Sj(std::string_view utf8);  // fails the test when CP932 cannot hold it
std::string Utf8(std::string_view sjis);

}  // namespace orv::test
