// The desktop association's rewriting of the user's mimeapps.list, and the desktop entries it
// writes, on any bytes. Adding is idempotent and keeps every other line of the file; removing
// what was added takes our line away; a program or icon path never adds a line to an entry.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../foundation/fuzz_check.h"
#include "foundation/error.h"
#include "platform/DesktopAssociation.h"

using orv::fuzz::Check;

namespace {

std::size_t Lines(std::string_view text) { return std::count(text.begin(), text.end(), '\n'); }

// Every line of `text` that is not one of the association's own is in `other`.
bool KeepsOtherLines(std::string_view text, std::string_view other) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? "" : text.substr(end + 1);
    std::string_view trimmed = line;
    while (!trimmed.empty() &&
           (trimmed.front() == ' ' || trimmed.front() == '\t' || trimmed.front() == '\r')) {
      trimmed.remove_prefix(1);
    }
    if (trimmed.starts_with("text/x-orvanta=") || trimmed.empty()) continue;
    if (other.find(line) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string added = orv::AddDefaultApplication(input);
  Check(orv::AddDefaultApplication(added) == added);
  Check(added.find("text/x-orvanta=orvedit-ovt-run.desktop;\n") != std::string::npos);
  Check(KeepsOtherLines(input, added));
  const std::string removed = orv::RemoveDefaultApplication(added);
  Check(removed.find("orvedit-ovt-run.desktop") == std::string::npos ||
        input.find("orvedit-ovt-run.desktop") != std::string_view::npos);
  (void)orv::RemoveDefaultApplication(input);

  // Paths are Shift-JIS: one that cannot be converted is refused, any other stays one value.
  const std::size_t lines = Lines(orv::RunEntryText("/a", "/b"));
  const std::size_t half = input.size() / 2;
  try {
    const std::string entry = orv::RunEntryText(input.substr(0, half), input.substr(half));
    Check(Lines(entry) == lines);
    Check(Lines(orv::EditEntryText(input.substr(half), input.substr(0, half))) == lines);
  } catch (const orv::Error&) {
  }
  (void)orv::DesktopExecArgument(input);
  return 0;
}
