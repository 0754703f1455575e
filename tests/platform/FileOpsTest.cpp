// Where the program writes when its own folder is closed: never a folder others share.

#include "platform/FileOps.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/files.h"
#include "support/OtherAccount.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

// With $HOME unset (a service, a cron job) and a read-only program folder, settings and the
// work-in-progress file went to /tmp/orvedit/, which anyone could make first.
TEST(WritableDataFolder, WithoutAHomeUsesThePrivateFolderNeverASharedOne) {
  test::TempFolder app, runtime;
  ::chmod(runtime.Path().c_str(), 0700);
  SetFileFaultHook([&](FileStep step, std::string_view path) {
    return step == FileStep::CreateTemp && path.starts_with(app.Path()) ? EACCES : 0;
  });
  test::ScopedEnv noConfig{"XDG_CONFIG_HOME", std::nullopt};
  test::ScopedEnv noHome{"HOME", std::nullopt};
  test::ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", runtime.Path()};
  EXPECT_EQ(WritableDataFolder(app.Path()), runtime / "orvedit/");
  struct stat st {};
  ASSERT_EQ(::stat((runtime / "orvedit").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  {
    // A home Shift-JIS cannot hold is not read as some other folder.
    test::ScopedEnv oddHome{"HOME", runtime / "\xC3\xA9"};
    EXPECT_EQ(WritableDataFolder(app.Path()), runtime / "orvedit/");
  }

  if (test::CanActAsOtherAccount()) {
    // The private folder made first by another account is refused.
    test::TempFolder planted;
    ::chmod(planted.Path().c_str(), 0755);
    ::mkdir((planted / "orvedit").c_str(), 0700);
    ::chown((planted / "orvedit").c_str(), test::kOtherUid, test::kOtherGid);
    test::ScopedEnv otherRuntime{"XDG_RUNTIME_DIR", planted.Path()};
    EXPECT_EQ(PrivateFolder(), std::nullopt);
    EXPECT_EQ(WritableDataFolder(app.Path()), app.Path());
  }
  SetFileFaultHook(nullptr);
}

}  // namespace
}  // namespace orv
