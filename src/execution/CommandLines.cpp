#include "execution/CommandLines.h"

#include "foundation/sjis.h"

namespace orv {

namespace {

// A level read from the settings file is passed on as it stands; only one that would split
// into several arguments is quoted.
std::optional<std::string> LevelArgument(std::string_view level) {
  if (!level.empty() && level.find_first_of(" \t\"") == std::string_view::npos) {
    return std::string(level);
  }
  return QuoteArgument(level);
}

std::string DebugOption(std::uint32_t handle) { return " -debug::" + std::to_string(handle); }

}  // namespace

std::optional<std::string> QuoteArgument(std::string_view argument) {
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (std::size_t i = 0; i < argument.size();) {
    const std::size_t length = CharLengthAt(argument, i);
    const char c = argument[i];
    if (length == 1 && IsLeadByte(static_cast<unsigned char>(c))) return std::nullopt;
    if (length == 1 && c == '\\') {
      ++backslashes;
    } else if (length == 1 && c == '"') {
      out.append(backslashes * 2 + 1, '\\');
      out += '"';
      backslashes = 0;
    } else {
      out.append(backslashes, '\\');
      out.append(argument.substr(i, length));
      backslashes = 0;
    }
    i += length;
  }
  // Backslashes before the closing mark would escape it: they are doubled.
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

std::optional<std::string> QuoteProgram(std::string_view program) {
  if (program.empty() || program.find('"') != std::string_view::npos) return std::nullopt;
  return "\"" + std::string(program) + "\"";
}

std::string RuntimeFileName(TLanguageMode mode, int lumiraRunMode) {
  if (mode != TLanguageMode::Lumira) return "orvanta.exe";
  switch (lumiraRunMode) {
    case 1:
      return "glumi.exe";
    case 2:
      return "clumi.exe";
    default:
      return "vlumi.exe";
  }
}

std::optional<std::string> RunCommandLine(std::string_view runtimePath, std::string_view copyPath,
                                          std::uint32_t handle, bool followLine) {
  const std::optional<std::string> program = QuoteProgram(runtimePath);
  const std::optional<std::string> copy = QuoteArgument(copyPath);
  if (!program || !copy) return std::nullopt;
  return *program + " " + *copy + DebugOption(handle) + (followLine ? " -lineno" : "");
}

std::optional<std::string> LineStopCommandLine(std::string_view orvantaPath, std::uint32_t handle,
                                               std::string_view securityLevel,
                                               std::string_view copyPath) {
  const std::optional<std::string> program = QuoteProgram(orvantaPath);
  const std::optional<std::string> level = LevelArgument(securityLevel);
  const std::optional<std::string> copy = QuoteArgument(copyPath);
  if (!program || !level || !copy) return std::nullopt;
  return *program + " -linestop" + DebugOption(handle) + " -security " + *level + " " + *copy;
}

std::optional<std::string> ToolCommandLine(std::string_view orvantaPath, std::string_view script,
                                           std::uint32_t handle) {
  const std::optional<std::string> program = QuoteProgram(orvantaPath);
  const std::optional<std::string> quoted = QuoteArgument(script);
  if (!program || !quoted) return std::nullopt;
  return *program + " " + *quoted + DebugOption(handle);
}

}  // namespace orv
