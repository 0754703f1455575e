/*
 * Converts test literals between UTF-8 and CP932; Sj fails the test and returns empty text when
 * CP932 lacks a character.
 */
#include "support/Text.h"

#include <gtest/gtest.h>

#include "foundation/cp932.h"

namespace orv::test {

std::string Sj(std::string_view utf8) {
  std::optional<std::string> sjis = Utf8ToCp932(utf8);
  if (!sjis) {
    ADD_FAILURE() << "not representable in CP932: " << utf8;
    return {};
  }
  return *sjis;
}

std::string Utf8(std::string_view sjis) { return Cp932ToUtf8(sjis); }

}  // namespace orv::test
