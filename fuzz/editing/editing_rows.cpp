// The formatter and the indentation on arbitrary rows: formatting never lengthens a row, and
// indenting then unindenting gives the lines back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../foundation/fuzz_check.h"
#include "editing/EditCommands.h"
#include "editing/Formatter.h"

using orv::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view row(reinterpret_cast<const char*>(data), size);
  const std::string formatted = orv::FormatRow(row);
  Check(formatted.size() <= row.size());
  orv::QuotationLeftOpen(row);
  orv::RowHead(row);

  if (row.find_first_of("\r\n") == std::string_view::npos) {
    const std::string indented = orv::IndentLines(row);
    Check(orv::UnindentLines(indented) ==
          (row.empty() ? std::string() : std::string(row) + "\r\n"));
  }
  return 0;
}
