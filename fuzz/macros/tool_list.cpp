// "tool.txt" and the shortcut texts of "menu_macro.txt" from anywhere: no crash, every node
// refers to a line of its own in file order, and a shortcut is either refused or well formed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../foundation/fuzz_check.h"
#include "macros/MacroTab.h"
#include "platform/FileOps.h"

using orv::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  for (std::string_view line : orv::SplitLines(input)) lines.emplace_back(line);
  int last = -1;
  for (const orv::TMacroNode& group : orv::ParseToolList(lines)) {
    Check(group.line > last && group.line < static_cast<int>(lines.size()));
    last = group.line;
    for (const orv::TMacroNode& entry : group.entries) {
      Check(entry.line > last && entry.line < static_cast<int>(lines.size()));
      Check(entry.entries.empty());
      last = entry.line;
    }
  }
  for (const std::string& line : lines) {
    const std::string shortcut = orv::ToolShortcutOf(line);
    Check(shortcut.empty() || (shortcut.back() != '+' && shortcut.find(' ') == std::string::npos));
  }
  return 0;
}
