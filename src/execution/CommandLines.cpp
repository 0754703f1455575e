/*
 * Builds the command lines that start a runtime on the open script. The runtime's file name
 * follows from the language mode, and each line joins the quoted program, its options and the
 * quoted paths with spaces. A builder returns nothing whenever quoting the program or any argument
 * returns nothing.
 */
#include "execution/CommandLines.h"

namespace orv {

namespace {

// A level read from the settings file is passed on as it stands; only one that would split
// into several arguments is quoted.
std::optional<std::string> LevelArgument(std::string_view level) {
  // An empty level, or one holding a space, tab or quote, goes through QuoteArgument.
  if (!level.empty() && level.find_first_of(" \t\"") == std::string_view::npos) {
    return std::string(level);
  }
  return QuoteArgument(level);
}

// The handle is written in decimal: 42 gives " -debug::42".
std::string DebugOption(std::uint32_t handle) { return " -debug::" + std::to_string(handle); }

}  // namespace

std::string RuntimeFileName(TLanguageMode mode, int lumiraRunMode) {
  if (mode != TLanguageMode::Lumira) return "orvanta.exe";
  // Any run mode other than 1 or 2 selects vlumi.exe.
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
  // The order is program, copy, debug handle, then -lineno when lines are followed, for example P
  // C -debug::7 -lineno with P and C quoted.
  return *program + " " + *copy + DebugOption(handle) + (followLine ? " -lineno" : "");
}

std::optional<std::string> LineStopCommandLine(std::string_view orvantaPath, std::uint32_t handle,
                                               std::string_view securityLevel,
                                               std::string_view copyPath) {
  const std::optional<std::string> program = QuoteProgram(orvantaPath);
  const std::optional<std::string> level = LevelArgument(securityLevel);
  const std::optional<std::string> copy = QuoteArgument(copyPath);
  if (!program || !level || !copy) return std::nullopt;
  // The copy's path comes last, after -linestop, the debug handle and the security level.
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
