// Associating ".ovt": the classes store the launcher reads and the desktop's own store.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "execution/FileAssociation.h"
#include "platform/ClassesStore.h"
#include "platform/DesktopAssociation.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::ScopedEnv;
using test::ScriptedUi;
using test::Sj;
using test::TempFolder;
using test::Utf8;

namespace fs = std::filesystem;

// Every file below a folder with its bytes, and every folder.
std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(entry.path(), root).string();
    // Folders get a trailing slash and empty content, so a folder that is created and left behind,
    // or one that is removed, counts as a difference even when it holds no files.
    if (entry.is_directory()) {
      files[relative + "/"] = "";
    } else {
      // Binary mode keeps the bytes unchanged, so CR LF endings in the store and LF endings in
      // desktop files are compared exactly.
      std::ifstream in(entry.path(), std::ios::binary);
      files[relative] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  // Keys are paths relative to the root, and the map keeps them sorted, so two snapshots compare
  // equal whatever order the directory walk visits entries in.
  return files;
}

// Members are built in declaration order, so home exists before the three environment members take
// paths from it. XDG data, XDG config and PATH all point into that private home, so every file the
// association writes lands under it.
class FileAssociationTest : public ::testing::Test {
 protected:
  // These are the folders the environment members name; "bin" is the only PATH entry, so the only
  // tools found are the ones a test puts there.
  void SetUp() override {
    home.MakeFolder("data");
    home.MakeFolder("config");
    home.MakeFolder("bin");
  }
  // This is the classes store file under XDG_DATA_HOME that the association writes and the
  // launcher reads.
  std::string StorePath() const { return home / "data/orvedit/classes.ini"; }
  // A tool on PATH that writes its arguments to "<name>.log".
  void InstallRecordingTool(const char* name) const {
    // Each call of the script appends its arguments as one line to "<name>.log" at the home root,
    // so a test counts the calls by counting the lines.
    const std::string path = home / "bin/" + name;
    home.Write(std::string("bin/") + name,
               "#!/bin/sh\necho \"$@\" >> \"" + home / "" + name + ".log\"\n");
    // Without the execute bits, the PATH lookup would not treat the script as a runnable tool.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
  }

  TempFolder home;
  TempFolder installation;  // stands in for the application folder
  ScopedEnv data{"XDG_DATA_HOME", home / "data"};
  ScopedEnv config{"XDG_CONFIG_HOME", home / "config"};
  ScopedEnv path{"PATH", home / "bin"};
  ScriptedUi ui;
  // The application folder contains a blank, which checks that every path written into command
  // values is quoted.
  TFileAssociation association{ui, "/opt/Program Files/Edit/"};
};

// Each entry is "key|value name". The part before '|' is the key and "@" is the default value; for
// example, ".ovt|@" reads key ".ovt", value "@", and expects "ovtFile".
TEST_F(FileAssociationTest, WritesTheSixValuesOfTheLayout) {
  association.mnuRelatedOVTClick();
  TClassesStore store(StorePath());
  const std::pair<std::string, std::string> values[] = {
      {".ovt|@", "ovtFile"},
      {".ovt\\ShellNew|NullFile", ""},
      {"ovtFile|@", "おるばんたプログラム"},
      {"ovtFile\\DefaultIcon|@", "\"/opt/Program Files/Edit/icons/text-x-orvanta.svg\""},
      {"ovtFile\\shell\\open\\command|@", "\"/opt/Program Files/Edit/orvanta.exe\" \"%1\" %*"},
      {"ovtFile\\shell\\編集\\command|@", "\"/opt/Program Files/Edit/orvedit\" \"%1\""},
  };
  for (const auto& [where, data] : values) {
    SCOPED_TRACE(where);
    // The key is passed through Sj before the lookup and the value read back goes through Utf8, so
    // both can be compared with the UTF-8 literals above.
    const std::string key = Sj(where.substr(0, where.find('|')));
    const std::optional<std::string> value =
        store.ReadValue(key, where.substr(where.find('|') + 1));
    ASSERT_TRUE(value);
    EXPECT_EQ(Utf8(*value), data);
  }
  // The launcher's reading: the runtime's path, blanks and all.
  EXPECT_EQ(CommandProgram(*store.ReadValue("ovtFile\\shell\\open\\command", "@")),
            "/opt/Program Files/Edit/orvanta.exe");
  // One association shows exactly one box, the success message.
  EXPECT_EQ(ui.Texts("ShowMessage"),
            std::vector<std::string>{Sj("\".ovt\"ファイルに、おるばんたを関連付けました。\r\n"
                                        "これから、\".ovt\"ファイルをダブルクリックしただけで、"
                                        "おるばんたが実行されます。")});
}

// The runtime installed on the search path, not a name in the editor's folder where there is
// none; pictures the installation has (dist/icons/).
TEST_F(FileAssociationTest, NamesTheRuntimeTheSearchFindsAndPicturesThatExist) {
  // An executable orvanta.exe is placed on PATH only and the installation folder has none, so the
  // command must name the copy found on PATH.
  home.Write("bin/orvanta.exe", "#!/bin/sh\n");
  fs::permissions(home / "bin/orvanta.exe", fs::perms::owner_all, fs::perm_options::add);
  // This association is built on the installation folder rather than on the fixture's
  // "/opt/Program Files/Edit/".
  TFileAssociation here(ui, installation.Path());
  here.mnuRelatedOVTClick();
  TClassesStore store(StorePath());
  EXPECT_EQ(store.ReadValue("ovtFile\\shell\\open\\command", "@"),
            "\"" + home / "bin/orvanta.exe\" \"%1\" %*");
  // The association also writes a run entry and an edit entry for the desktop; the run entry's
  // Exec passes the file as %f after the quoted runtime.
  const std::string run = home.Read("data/applications/orvedit-ovt-run.desktop");
  const std::string edit = home.Read("data/applications/orvedit-ovt-edit.desktop");
  EXPECT_NE(run.find("Exec=\"" + home / "bin/orvanta.exe\" %f\n"), std::string::npos) << run;
  EXPECT_NE(run.find("Icon=" + installation / "icons/text-x-orvanta.svg\n"), std::string::npos)
      << run;
  EXPECT_NE(edit.find("Icon=" + installation / "icons/orvedit.svg\n"), std::string::npos) << edit;
  // The icons named by the entries must also exist in the source tree's dist/icons folder.
  for (const char* icon : {"text-x-orvanta.svg", "orvedit.svg"}) {
    EXPECT_TRUE(fs::exists(std::string(ORV_SOURCE_DIR) + "/dist/icons/" + icon)) << icon;
  }
}

// Because Snapshot includes folders, a second association must write byte-identical files and
// create no new folders.
TEST_F(FileAssociationTest, AssociatingTwiceLeavesTheSameFiles) {
  association.mnuRelatedOVTClick();
  const auto once = Snapshot(home.Path());
  association.mnuRelatedOVTClick();
  EXPECT_EQ(Snapshot(home.Path()), once);
}

TEST_F(FileAssociationTest, RemovalTakesAwayExactlyWhatWasAdded) {
  // These entries belong to other associations and are seeded before the snapshot. Association and
  // removal must leave them, and both mimeapps.list sections, byte for byte as they were.
  home.Write("data/orvedit/classes.ini", "[.txt]\r\n@=txtfile\r\n");
  home.Write("data/applications/other.desktop", "[Desktop Entry]\nName=Other\n");
  home.Write("config/mimeapps.list",
             "[Default Applications]\ntext/plain=other.desktop;\n\n[Added Associations]\n"
             "text/html=other.desktop;\n");
  const auto before = Snapshot(home.Path());

  association.mnuRelatedOVTClick();
  EXPECT_TRUE(home.Exists("data/mime/packages/orvedit-ovt.xml"));
  EXPECT_TRUE(home.Exists("data/applications/orvedit-ovt-run.desktop"));
  EXPECT_TRUE(home.Exists("data/applications/orvedit-ovt-edit.desktop"));
  EXPECT_NE(home.Read("config/mimeapps.list").find("text/x-orvanta=orvedit-ovt-run.desktop;"),
            std::string::npos);

  // Removal must restore the exact snapshot, so folders the association created are deleted once
  // they are empty, and shared files are brought back to their earlier bytes.
  association.mnuDelRelatedOVTClick();
  EXPECT_EQ(Snapshot(home.Path()), before);
  // A second removal finds nothing of its own, changes no file and shows no box, which is why the
  // count stays at two.
  association.mnuDelRelatedOVTClick();
  EXPECT_EQ(Snapshot(home.Path()), before);
  EXPECT_EQ(ui.Texts("ShowMessage").size(), 2u);  // associated, removed: once
  EXPECT_EQ(ui.Texts("ShowMessage").back(), Sj("\".ovt\" ファイルの関連付けを解除しました。"));
}

// Starting from a home holding only data, config and bin, removal must also delete every folder
// the association added, such as data/orvedit.
TEST_F(FileAssociationTest, FromAnEmptyHomeRemovalLeavesItEmpty) {
  const auto before = Snapshot(home.Path());
  association.mnuRelatedOVTClick();
  association.mnuDelRelatedOVTClick();
  EXPECT_EQ(Snapshot(home.Path()), before);
}

// The store holds only the open command key. Removal deletes the store file itself once nothing is
// left in it, and it reports this with a single box.
TEST_F(FileAssociationTest, RemovingWhenOnlyTheTypeKeyIsLeft) {
  home.Write("data/orvedit/classes.ini", "[ovtFile\\shell\\open\\command]\r\n@=x\r\n");
  association.mnuDelRelatedOVTClick();
  EXPECT_FALSE(home.Exists("data/orvedit/classes.ini"));
  EXPECT_EQ(ui.Texts("ShowMessage").size(), 1u);
}

// Both tools are recording scripts on PATH, so their logs show each call's folder argument.
TEST_F(FileAssociationTest, DesktopDatabasesAreRefreshedWhenTheirToolsArePresent) {
  InstallRecordingTool("update-mime-database");
  InstallRecordingTool("update-desktop-database");
  // This keeps data/applications non-empty after removal, which is why the desktop database tool
  // is called on it a second time.
  home.Write("data/applications/other.desktop", "[Desktop Entry]\n");
  association.mnuRelatedOVTClick();
  EXPECT_EQ(home.Read("update-mime-database.log"), home / "data/mime\n");
  EXPECT_EQ(home.Read("update-desktop-database.log"), home / "data/applications\n");
  association.mnuDelRelatedOVTClick();
  // The mime folder held only the package and went with it; the applications folder stays.
  EXPECT_EQ(home.Read("update-mime-database.log"), home / "data/mime\n");
  // There are two lines here, one from associating and one from removing.
  EXPECT_EQ(home.Read("update-desktop-database.log"),
            home / "data/applications\n" + home / "data/applications\n");
}

// With the system tool, the generated package must be accepted and must produce a globs2 line that
// maps *.ovt to the type; the test is skipped where the tool is absent.
TEST_F(FileAssociationTest, TheMimePackageIsOneTheRealToolAccepts) {
  if (!fs::exists("/usr/bin/update-mime-database")) GTEST_SKIP() << "no shared-mime-info";
  // PATH is narrowed to /usr/bin so that the system tools run, not recording scripts.
  ScopedEnv systemPath("PATH", "/usr/bin");
  association.mnuRelatedOVTClick();
  EXPECT_NE(home.Read("data/mime/globs2").find("text/x-orvanta:*.ovt"), std::string::npos);
  association.mnuDelRelatedOVTClick();
  EXPECT_EQ(home.Read("data/mime/globs2").find("text/x-orvanta"), std::string::npos);
}

// A folder at the store's path makes writing fail. The single box is not the success text and no
// desktop entry appears, so the store is written first and a failure stops everything after it.
TEST_F(FileAssociationTest, AStoreThatCannotBeWrittenIsReportedWithoutSuccess) {
  home.MakeFolder("data/orvedit/classes.ini");
  association.mnuRelatedOVTClick();
  ASSERT_EQ(ui.Texts("ShowMessage").size(), 1u);
  EXPECT_EQ(Utf8(ui.Texts("ShowMessage")[0]).find("関連付けました"), std::string::npos);
  EXPECT_FALSE(home.Exists("data/applications/orvedit-ovt-run.desktop"));
}

// An application folder holding a quote or a line break would break the quoting of the command
// values or start a new line in the store, so each one is refused.
TEST_F(FileAssociationTest, AnApplicationFolderThatWouldChangeTheStoreIsRefused) {
  for (const char* appPath : {"/opt/a\"b/", "/opt/a\nb/"}) {
    TFileAssociation bad(ui, appPath);
    bad.mnuRelatedOVTClick();
  }
  // Each refused folder gives one box, and no store file is written at all.
  EXPECT_EQ(ui.Texts("ShowMessage").size(), 2u);
  EXPECT_FALSE(home.Exists("data/orvedit/classes.ini"));
}

}  // namespace
}  // namespace orv
