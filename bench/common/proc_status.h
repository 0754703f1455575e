#pragma once

// A field of /proc/self/status in kilobytes ("VmRSS:", "VmHWM:"); -1 when it is missing.

#include <fstream>
#include <string>

namespace orv::bench {

inline long ProcStatusKilobytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
  }
  return -1;
}

}  // namespace orv::bench
