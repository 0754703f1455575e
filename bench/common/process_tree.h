#pragma once

// The memory of a process and of every process it started (helpers of helpers included), as
// /proc shows them now. Resident sizes count a page once per process that maps it; the
// proportional sizes share such a page out among them, so their sum is what the tree holds.

#include <sys/types.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "proc_status.h"

namespace orv::bench {

struct TreeMemory {
  int processes = 0;
  double residentMB = 0;      // sum of VmRSS
  double proportionalMB = 0;  // sum of Pss
};

// The parent of each running process.
inline std::map<pid_t, pid_t> ParentsOfProcesses() {
  std::map<pid_t, pid_t> parents;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;  // gone meanwhile
    // "pid (command) state ppid ...": the command may hold blanks and parentheses.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos || close + 4 >= line.size()) continue;
    parents[std::atoi(name.c_str())] = std::atoi(line.c_str() + close + 4);
  }
  return parents;
}

inline std::vector<pid_t> ProcessTree(pid_t root) {
  const std::map<pid_t, pid_t> parents = ParentsOfProcesses();
  std::vector<pid_t> tree = {root};
  for (std::size_t i = 0; i < tree.size(); ++i) {
    for (const auto& [pid, parent] : parents) {
      if (parent == tree[i]) tree.push_back(pid);
    }
  }
  return tree;
}

inline TreeMemory MemoryOfTree(pid_t root) {
  TreeMemory memory;
  for (const pid_t pid : ProcessTree(root)) {
    const std::string folder = "/proc/" + std::to_string(pid) + "/";
    const long rss = ProcFieldKilobytes(folder + "status", "VmRSS:");
    const long pss = ProcFieldKilobytes(folder + "smaps_rollup", "Pss:");
    if (rss < 0) continue;  // ended, or a zombie
    ++memory.processes;
    memory.residentMB += static_cast<double>(rss) / 1024.0;
    memory.proportionalMB += static_cast<double>(pss < 0 ? rss : pss) / 1024.0;
  }
  return memory;
}

}  // namespace orv::bench
