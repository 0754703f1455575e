#pragma once

// The command lines that start the language runtimes. They are Windows-style command lines
// (platform/Process.h splits them), written exactly as the runtimes expect them: a path in
// double quotation marks, options after it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Process.h"
#include "shell/host/LanguageMode.h"

namespace orv {

// "orvanta.exe", or in Lumira mode "vlumi.exe", "glumi.exe" or "clumi.exe" after the run mode
// (0 rich GUI, 1 simple GUI, 2 console).
std::string RuntimeFileName(TLanguageMode mode, int lumiraRunMode);

// "runtime" "copy" -debug::H[ -lineno]
std::optional<std::string> RunCommandLine(std::string_view runtimePath, std::string_view copyPath,
                                          std::uint32_t handle, bool followLine);
// "orvanta.exe" -linestop -debug::H -security level "copy"
std::optional<std::string> LineStopCommandLine(std::string_view orvantaPath, std::uint32_t handle,
                                               std::string_view securityLevel,
                                               std::string_view copyPath);
// "orvanta.exe" "script" -debug::H
std::optional<std::string> ToolCommandLine(std::string_view orvantaPath, std::string_view script,
                                           std::uint32_t handle);

}  // namespace orv
