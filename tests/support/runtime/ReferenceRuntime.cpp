/*
 * Gives tests the path of the built reference runtime, links it in under each runtime program
 * name, and reads or polls the runtime-record.txt it writes in the application folder.
 */
#include "support/runtime/ReferenceRuntime.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

namespace orv::test {

// ORV_REFERENCE_RUNTIME is a preprocessor string holding the program's path.
std::string ReferenceRuntimePath() { return ORV_REFERENCE_RUNTIME; }

void InstallReferenceRuntimes(const std::string& appFolder) {
  for (const char* name : kRuntimeProgramNames) {
    std::filesystem::path link = std::filesystem::path(appFolder) / name;
    // Removing first lets installation run twice, since create_symlink fails on an existing name.
    std::filesystem::remove(link);
    // A link keeps the name the program was started under in argv[0], which chooses its class.
    std::filesystem::create_symlink(ReferenceRuntimePath(), link);
  }
}

std::vector<std::string> ReadRuntimeRecord(const std::string& appFolder) {
  std::vector<std::string> lines;
  std::ifstream in(std::filesystem::path(appFolder) / "runtime-record.txt", std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool WaitForRuntimeRecord(const std::string& appFolder, const std::string& line,
                          std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    auto lines = ReadRuntimeRecord(appFolder);
    // Matches whole lines only; a missing file reads as no lines, so the wait goes on until the
    // limit.
    if (std::find(lines.begin(), lines.end(), line) != lines.end()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace orv::test
