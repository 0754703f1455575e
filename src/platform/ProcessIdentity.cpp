#include "platform/ProcessIdentity.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace orv {

std::string HostName() {
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

std::string BootId() {
  std::ifstream in("/proc/sys/kernel/random/boot_id");
  std::string id;
  std::getline(in, id);
  return id;
}

std::optional<std::uint64_t> ProcessStartTicks(pid_t pid) {
  if (pid <= 0) return std::nullopt;
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  // The command name in parentheses may hold spaces and parentheses: fields count from the
  // last ')'. The start time is field 22; the state, field 3, comes first after it.
  std::size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  for (int number = 3; number <= 22; ++number) {
    if (!(fields >> field)) return std::nullopt;
    // A zombie has ended; only its parent has not collected it yet.
    if (number == 3 && (field == "Z" || field == "X")) return std::nullopt;
  }
  char* end = nullptr;
  unsigned long long ticks = std::strtoull(field.c_str(), &end, 10);
  if (end == field.c_str() || *end != '\0') return std::nullopt;
  return ticks;
}

ProcessIdentity ProcessIdentity::Current() {
  ProcessIdentity self;
  self.Host = orv::HostName();
  self.BootId = orv::BootId();
  self.Pid = ::getpid();
  self.StartTicks = ProcessStartTicks(::getpid()).value_or(0);
  return self;
}

ProcessPresence PresenceOf(const ProcessIdentity& process) {
  if (process.Host != orv::HostName()) return ProcessPresence::Unknowable;
  if (process.BootId.empty() || process.BootId != orv::BootId()) return ProcessPresence::Gone;
  if (process.Pid <= 0 || process.Pid > INT_MAX) return ProcessPresence::Gone;
  std::optional<std::uint64_t> started = ProcessStartTicks(static_cast<pid_t>(process.Pid));
  if (!started) return ProcessPresence::Gone;
  if (process.StartTicks != 0 && *started != process.StartTicks) return ProcessPresence::Gone;
  return ProcessPresence::Running;
}

}  // namespace orv
