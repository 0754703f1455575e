#pragma once

// Another account on this machine, for the tests of what the program does when someone else
// plants files or reads along: a child process that runs as "nobody" (uid and gid 65534).
// Only the superuser may become another account; without that the tests skip.

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace orv::test {

inline constexpr uid_t kOtherUid = 65534;
inline constexpr gid_t kOtherGid = 65534;

inline bool CanActAsOtherAccount() { return ::geteuid() == 0; }

// Runs `work` in a child process under the other account; the child's exit code (`work`'s
// result, 98 when it threw, 99 when the account could not be taken), nothing when the child
// could not be started.
inline std::optional<int> RunAsOtherAccount(const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherGid) != 0 || ::setuid(kOtherUid) != 0) {
      ::_exit(99);
    }
    int code = 98;
    try {
      code = work();
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace orv::test
