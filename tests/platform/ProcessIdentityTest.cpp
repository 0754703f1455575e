/*
 * Checks PresenceOf, which decides from a recorded identity of boot, host, pid and start ticks
 * whether that very process still runs. Each case copies the current process's identity and
 * changes one field. A changed boot, a freed or zombie pid and a later start are expected as Gone,
 * and another host as Unknowable.
 */
#include "platform/ProcessIdentity.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orv {
namespace {

// A child that ends at once; `reap` decides whether it is collected or left a zombie.
pid_t EndedChild(bool reap) {
  // The child calls _exit so it ends without running the test framework's exit handlers. With reap
  // the pid is freed; otherwise WNOWAIT waits for the end but leaves a zombie, which the test
  // reaps after its checks.
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  if (reap) {
    ::waitpid(child, nullptr, 0);
  } else {
    siginfo_t info{};
    ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT);  // ended, not reaped
  }
  return child;
}

TEST(ProcessIdentityTest, AWriterCountsAsRunningOnlyWhileTheVeryProcessRuns) {
  const ProcessIdentity self = ProcessIdentity::Current();
  ASSERT_FALSE(self.BootId.empty());
  ASSERT_NE(self.StartTicks, 0u);
  const pid_t reaped = EndedChild(true);
  const pid_t zombie = EndedChild(false);
  auto with = [&](auto change) {
    ProcessIdentity other = self;
    change(other);
    return other;
  };
  struct Case {
    const char* name;
    ProcessIdentity process;
    ProcessPresence presence;
  } cases[] = {
      {"this process", self, ProcessPresence::Running},
      {"an earlier boot", with([](auto& p) { p.BootId = "00000000-0000-0000-0000-000000000000"; }),
       ProcessPresence::Gone},
      {"no such process", with([&](auto& p) { p.Pid = reaped; }), ProcessPresence::Gone},
      {"a zombie", with([&](auto& p) { p.Pid = zombie; }), ProcessPresence::Gone},
      {"its id reused by a later process", with([](auto& p) { p.StartTicks += 1; }),
       ProcessPresence::Gone},
      {"another host", with([](auto& p) { p.Host += ".elsewhere"; }), ProcessPresence::Unknowable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PresenceOf(c.process), c.presence);
  }
  ::waitpid(zombie, nullptr, 0);
}

}  // namespace
}  // namespace orv
