// A copy of the program installed by a package: its folder is never written, even by root,
// and what the program keeps goes to the user's folder.

#include <filesystem>
#include <map>

#include "ShellFixture.h"
#include "platform/FileOps.h"
#include "platform/Installation.h"
#include "support/ScopedEnv.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

// Every file below the folder with its size and time of change.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> FilesBelow(
    const std::string& folder) {
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    files[fs::relative(entry.path(), folder).string()] = {
        entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
  }
  return files;
}

TEST(PackagedInstallation, ItsFoldersAreNotForTheProgramsFiles) {
  TempFolder app, other, config;
  app.Write(kPackagedMarker, "");
  app.MakeFolder("tools");
  EXPECT_TRUE(InPackagedInstallation(app / "tools/"));
  EXPECT_FALSE(FolderForProgramFiles(app.Path()));
  EXPECT_FALSE(FolderForProgramFiles(app / "tools/"));
  EXPECT_TRUE(FolderForProgramFiles(other.Path()));
  ScopedEnv configHome("XDG_CONFIG_HOME", config.Path());
  EXPECT_EQ(WritableDataFolder(app.Path()), config / "orvedit/");
}

TEST_F(ShellTest, APackagedInstallationFolderStaysAsThePackageLeftIt) {
  app.Write(kPackagedMarker, "");
  app.Write("tools/clipbrd.txt", "old\r\n");
  app.Write("tools/tool.txt", "-Tools\r\n");
  TempFolder config;
  ScopedEnv configHome("XDG_CONFIG_HOME", config.Path());
  const auto before = FilesBelow(app.Path());

  TOrveditEnvironment env;
  env.appPath = app.Path();
  env.dataPath = WritableDataFolder(app.Path());
  auto form = std::make_unique<TfrmOrvedit>(ui, env);
  form->FormCreate();
  form->FormShow();
  form->ClipboardHistory().Add("new");
  Stop(form);

  EXPECT_EQ(FilesBelow(app.Path()), before);
  EXPECT_TRUE(config.Exists("orvedit/orvedit.ini"));
  EXPECT_EQ(config.Read("orvedit/tools/clipbrd.txt"), "new\r\nold\r\n");
}

}  // namespace
}  // namespace orv::test
