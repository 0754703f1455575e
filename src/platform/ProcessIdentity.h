#pragma once

// What names a running process beyond its id, which the system hands out again: the host,
// the boot (a boot id changes at every start of the system), and the moment the process
// started. A record left by a process says whether that process can still be running.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace orv {

struct ProcessIdentity {
  std::string Host;
  std::string BootId;
  std::int64_t Pid = 0;
  std::uint64_t StartTicks = 0;  // clock ticks after boot; 0 when unknown

  static ProcessIdentity Current();
};

std::string HostName();
// The system's boot id, empty when the system gives none.
std::string BootId();
// When process `pid` started, in clock ticks after boot; nothing when no such process
// runs (a zombie has ended).
std::optional<std::uint64_t> ProcessStartTicks(pid_t pid);

enum class ProcessPresence {
  Running,    // the very process is running on this host
  Gone,       // it ended: another boot, no such process, or its id now names a later one
  Unknowable  // it ran on another host
};
ProcessPresence PresenceOf(const ProcessIdentity& process);

}  // namespace orv
