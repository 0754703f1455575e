#pragma once

// Test access to the reference runtime (reference_runtime.cpp): install it in a test
// application folder under the runtime names and read what it recorded.

#include <chrono>
#include <string>
#include <vector>

namespace orv::test {

inline constexpr const char* kRuntimeProgramNames[] = {"orvanta.exe", "vlumi.exe", "glumi.exe",
                                                       "clumi.exe"};

// The built reference runtime program.
std::string ReferenceRuntimePath();

// Makes "orvanta.exe", "vlumi.exe", "glumi.exe" and "clumi.exe" in `appFolder` (a folder path
// ending in "/") that run the reference runtime.
void InstallReferenceRuntimes(const std::string& appFolder);

// The lines recorded by the runtimes started from `appFolder`, oldest first.
std::vector<std::string> ReadRuntimeRecord(const std::string& appFolder);

// Waits until a recorded line equals `line`; false when it does not come within `limit`.
bool WaitForRuntimeRecord(const std::string& appFolder, const std::string& line,
                          std::chrono::milliseconds limit = std::chrono::seconds(20));

}  // namespace orv::test
