/*
 * Helpers for the shell tests: a runtime script that records its own arguments, a file-size limit
 * held for the length of a call, and typing UTF-8 text into an editor.
 */
#include "ShellFixture.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

namespace orv::test {

void ShellTest::InstallFakeRuntime(const std::string& folder, const char* name) const {
  const std::string path = folder + name;
  // folder must lie inside the temporary folder, because its prefix is cut off to get the relative
  // path that Write takes.
  app.Write(path.substr(app.Path().size()),
            "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$(dirname \"$0\")/args.txt\"\n");
  std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
}

void WithFileSizeLimit(long bytes, const std::function<void()>& body) {
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Ignoring SIGXFSZ makes a write past the limit fail rather than end the test process; only the
  // soft limit is lowered, and both limit and handler are restored after body.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &small);
  body();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
}

void Type(TEditorEx& editor, std::string_view utf8) { editor.TypeText(Sj(utf8)); }

}  // namespace orv::test
