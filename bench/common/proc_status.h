#pragma once

// A field of a /proc status-like file in kilobytes ("VmRSS:", "VmHWM:", "Pss:"); -1 when the
// field or the file is missing.

#include <fstream>
#include <string>

namespace orv::bench {

inline long ProcFieldKilobytes(const std::string& file, const char* key) {
  std::ifstream status(file);
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
  }
  return -1;
}

inline long ProcStatusKilobytes(const char* key) {
  return ProcFieldKilobytes("/proc/self/status", key);
}

}  // namespace orv::bench
