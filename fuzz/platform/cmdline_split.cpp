// The Windows command-line splitter on any bytes: no crash, and arguments quoted by the
// rules it implements split back to themselves.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Process.h"

namespace {

// Quotes one argument so that the splitter gives it back unchanged.
std::string Quote(const std::string& arg) {
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (std::size_t i = 0; i < arg.size(); ++i) {
    const auto c = static_cast<unsigned char>(arg[i]);
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    if (lead && i + 1 < arg.size()) {
      out.append(arg, i, 2);
      backslashes = 0;
      ++i;
      continue;
    }
    if (c == '\\') {
      ++backslashes;
    } else if (c == '"') {
      out.append(backslashes + 1, '\\');
      backslashes = 0;
    } else {
      backslashes = 0;
    }
    out += static_cast<char>(c);
  }
  out.append(backslashes, '\\');
  return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> args = orv::SplitCommandLine(line);

  // Arguments after the program, each a whole number of characters: quote, join, split.
  std::vector<std::string> sample;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool cutCharacter = false;
    for (std::size_t j = 0; j < arg.size(); ++j) {
      const auto c = static_cast<unsigned char>(arg[j]);
      if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
        if (j + 1 == arg.size()) cutCharacter = true;
        ++j;
      }
    }
    if (!cutCharacter && arg.find('\0') == std::string::npos) sample.push_back(arg);
  }
  std::string rebuilt = "prog";
  for (const std::string& arg : sample) rebuilt += " " + Quote(arg);
  std::vector<std::string> expected = {"prog"};
  expected.insert(expected.end(), sample.begin(), sample.end());
  if (orv::SplitCommandLine(rebuilt) != expected) __builtin_trap();
  return 0;
}
