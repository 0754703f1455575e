// The security record of a run and the security tool.

#include <gtest/gtest.h>

#include "execution/SecurityRecord.h"
#include "execution/frmSecurityTool.h"
#include "foundation/error.h"
#include "platform/IniFile.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

using test::ScriptedUi;
using test::TempFolder;

// The copy and the security file sit beside the document, or in the data folder when the document
// path is empty.
TEST(RunCopyPath, IsBesideTheDocumentOrInTheDataFolder) {
  EXPECT_EQ(RunCopyPath("/home/u/prog/a.ovt", "/app/"), "/home/u/prog/orvedit.bak");
  EXPECT_EQ(RunCopyPath("", "/app/"), "/app/orvedit.bak");
  EXPECT_EQ(SecurityFilePath("/home/u/prog/a.ovt", "/app/"), "/home/u/prog/security.ini");
  EXPECT_EQ(SecurityFilePath("", "/app/"), "/app/security.ini");
}

// "mid" is the default level, so it creates no file; when a file already exists, "mid" overwrites
// an earlier "high" instead of removing the entry.
TEST(RunSecurity, DefaultLevelCreatesNoFileButUpdatesOne) {
  TempFolder dir;
  const std::string doc = dir / "prog.ovt";
  RecordRunSecurity(doc, "/unused/", "mid");
  EXPECT_FALSE(dir.Exists("security.ini"));

  RecordRunSecurity(doc, "/unused/", "high");
  EXPECT_EQ(dir.Read("security.ini"), "[orvedit.bak]\r\nsecurity=high\r\n");

  RecordRunSecurity(doc, "/unused/", "mid");
  EXPECT_EQ(TIniFileEx(dir / "security.ini").ReadString("orvedit.bak", "security", ""), "mid");
}

// An untitled document records its level in the data folder, and any write failure throws Error.
TEST(RunSecurity, UntitledRecordsInTheDataFolderAndFailuresThrow) {
  TempFolder dir;
  RecordRunSecurity("", dir.Path(), "low");
  EXPECT_EQ(TIniFileEx(dir / "security.ini").ReadString("orvedit.bak", "security", ""), "low");

  dir.MakeFolder("blocked/security.ini");  // a folder where the file should be
  EXPECT_THROW(RecordRunSecurity(dir / "blocked/prog.ovt", "/unused/", "high"), Error);
}

// SetUp's FormShow loads the list from security.ini in the temporary folder before each test.
class SecurityToolTest : public ::testing::Test {
 protected:
  void SetUp() override { tool.FormShow(); }
  std::string Level(const std::string& path) const {
    return TIniFileEx(dir / "security.ini").ReadString(path, "security", "");
  }
  TempFolder dir;
  ScriptedUi ui;
  TfrmSecurityTool tool{ui, dir / "security.ini"};
};

// Registering the same path twice changes its level but keeps a single list item; each successful
// registration beeps, giving two beeps.
TEST_F(SecurityToolTest, AddChangeSelectAndDelete) {
  tool.edtPath = "/home/u/a.ovt";
  tool.cmbLevel.text = "HIGH";
  tool.btnRegClick();
  tool.cmbLevel.text = "LOW";
  tool.btnRegClick();
  EXPECT_EQ(tool.lstSecurity.items, std::vector<std::string>{"/home/u/a.ovt"});
  EXPECT_EQ(Level("/home/u/a.ovt"), "LOW");
  EXPECT_EQ(ui.beeps, 2);

  tool.edtPath = "/home/u/b.ovt";
  tool.cmbLevel.text = "whatever typed";
  // A typed level is stored as it is, with no check against the choices.
  tool.btnRegClick();
  tool.FormClose();

  // Closing and showing the tool again rebuilds the list from the file, in the file's order.
  tool.FormShow();  // the list comes from the file
  EXPECT_EQ(tool.lstSecurity.items, (std::vector<std::string>{"/home/u/a.ovt", "/home/u/b.ovt"}));
  tool.lstSecurity.itemIndex = 1;
  tool.lstSecurityClick();
  EXPECT_EQ(tool.edtPath, "/home/u/b.ovt");
  EXPECT_EQ(tool.cmbLevel.text, "whatever typed");

  // Delete removes both the entry and the list item; deleting a path that was never added changes
  // nothing.
  tool.btnDelClick();
  EXPECT_EQ(tool.lstSecurity.items, std::vector<std::string>{"/home/u/a.ovt"});
  EXPECT_EQ(Level("/home/u/b.ovt"), "");
  tool.edtPath = "/never/added.ovt";
  tool.btnDelClick();  // nothing to delete: nothing happens
  EXPECT_EQ(tool.lstSecurity.items, std::vector<std::string>{"/home/u/a.ovt"});
}

// A run's record appears under its section name "orvedit.bak", and a section with no security key
// shows as MID.
TEST_F(SecurityToolTest, ARunsRecordIsListedAndAMissingLevelReadsMid) {
  RecordRunSecurity("", dir.Path(), "high");
  TIniFileEx(dir / "security.ini").WriteString("/no/level.ovt", "other", "1");
  tool.FormShow();
  EXPECT_EQ(tool.lstSecurity.items, (std::vector<std::string>{"orvedit.bak", "/no/level.ovt"}));
  tool.lstSecurity.itemIndex = 1;
  tool.lstSecurityClick();
  EXPECT_EQ(tool.cmbLevel.text, "MID");
}

// A cancelled dialog, given here as nullopt, leaves the path as it was.
TEST_F(SecurityToolTest, PathButtonTakesTheChosenFile) {
  ui.openFiles.push_back("/chosen/prog.ovt");
  tool.btnPathClick();
  EXPECT_EQ(tool.edtPath, "/chosen/prog.ovt");
  ui.openFiles.push_back(std::nullopt);
  tool.btnPathClick();
  EXPECT_EQ(tool.edtPath, "/chosen/prog.ovt");
}

// When the file cannot be written, the tool shows one box, does not beep and adds nothing to the
// list.
TEST_F(SecurityToolTest, AFileThatCannotBeWrittenIsReportedAndNotListed) {
  dir.MakeFolder("security.ini");
  tool.FormShow();
  tool.edtPath = "/home/u/a.ovt";
  tool.btnRegClick();
  EXPECT_TRUE(tool.lstSecurity.items.empty());
  EXPECT_EQ(ui.Texts("ShowMessage").size(), 1u);
  EXPECT_EQ(ui.beeps, 0);
}

// A path with CR LF and a bracket would start a new section, and an empty path has no key, so both
// are refused before any file exists.
TEST_F(SecurityToolTest, APathThatWouldSplitTheFileIsRefused) {
  tool.edtPath = "/a\r\n[orvedit.bak]";
  tool.btnRegClick();
  tool.edtPath = "";
  tool.btnRegClick();
  EXPECT_TRUE(tool.lstSecurity.items.empty());
  EXPECT_FALSE(dir.Exists("security.ini"));
}

}  // namespace
}  // namespace orv
