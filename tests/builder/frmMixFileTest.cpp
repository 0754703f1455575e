// The make-executable dialog without a window: its preselection, the file list and base path,
// the checks before a build with their messages, the list files, and the menu command and the
// New hook it registers with the main window.

#include "builder/frmMixFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "builder/BuilderSubsystem.h"
#include "builder/BuilderTexts.h"
#include "builder/ExeKinds.h"
#include "builder/PackReader.h"
#include "support/FakeHost.h"
#include "support/TempFolder.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;
namespace t = builder_texts;

// Fixture giving each test a temporary application folder with a runtime and a stub under
// tools/bin, a second temporary folder for user files, and a fake host whose main editor holds the
// one-line script "print 1".
class MixFileTest : public ::testing::Test {
 protected:
  // The runtime and stub written here are what a build looks for; the missing-stub test deletes
  // the stub to reach the other path.
  void SetUp() override {
    host.appPath = app.Path();
    host.main.SetText("print 1\r\n");
    host.mode = TLanguageMode::Orvanta;
    app.Write("orvanta.exe", "RUNTIME");
    app.Write("tools/bin/orvan_exe.exe", "STUB");
  }
  TfrmMixFile& Form() { return builder.MixFile(); }

  test::TempFolder app, files;
  test::FakeHost host;
  // Declared after host because it is constructed from it; members are built in declaration order,
  // so swapping the two would hand the subsystem a host not yet constructed.
  TBuilderSubsystem builder{host};
};

// Before each case the kind is set back to kOrvantaMini, so a pass shows the menu command chose
// the kind rather than it lingering from the case before: Orvanta mode picks kOrvantaExe, and
// Lumira run modes 0, 1 and 2 pick rich, simple and console.
TEST_F(MixFileTest, KindIsPreselectedByTheLanguageMode) {
  const std::tuple<bool, int, int> cases[] = {{true, 2, kOrvantaExe},
                                              {false, 0, kLumiraRich},
                                              {false, 1, kLumiraSimple},
                                              {false, 2, kLumiraConsole}};
  for (const auto& [orvanta, runMode, kind] : cases) {
    host.mode = orvanta ? TLanguageMode::Orvanta : TLanguageMode::Lumira;
    host.options.lumiraRunMode = runMode;
    Form().radioExe.itemIndex = kOrvantaMini;
    ASSERT_TRUE(host.commands.Run("mnuMakeExeFile"));
    EXPECT_EQ(Form().radioExe.itemIndex, kind) << orvanta << " " << runMode;
  }
  EXPECT_EQ(Form().radioExe.items.size(), 5u);
}

// The first dropped file, /p/x.txt, sets the base path to its folder with a trailing slash; a
// later file from /p/sub/ leaves it at /p/, and an empty reply from the open dialog adds nothing.
TEST_F(MixFileTest, AddedFilesSetTheBasePathAndNewEmptiesTheList) {
  host.ui.openFileLists.push_back({"/p/sub/y.txt"});
  Form().lstMixDropFiles({"/p/x.txt"});
  EXPECT_EQ(Form().edtBasicPath, "/p/");
  Form().btnFileAddClick();
  EXPECT_EQ(Form().lstMix, (std::vector<std::string>{"/p/x.txt", "/p/sub/y.txt"}));
  EXPECT_EQ(Form().edtBasicPath, "/p/");
  EXPECT_EQ(host.ui.fileDialogs.back().filter, "*.*|*.*");
  host.ui.openFileLists.push_back({});  // cancelled
  Form().btnFileAddClick();
  EXPECT_EQ(Form().lstMix.size(), 2u);

  // The New hook the dialog registered with the main window clears both the list and the base
  // path.
  host.registries.NewDocument();
  EXPECT_TRUE(Form().lstMix.empty());
  EXPECT_EQ(Form().edtBasicPath, "");
  // Each scripted reply queued on the fake UI must have been consumed, so a dialog the code
  // skipped fails here.
  host.ui.ExpectAllRepliesUsed();
}

// "data.txt" and "DATA.TXT" from different folders count as one name, so names compare without
// case; the check runs before the save dialog opens and clears the whole list.
TEST_F(MixFileTest, DuplicateNamesEmptyTheListBeforeAnyDialog) {
  Form().lstMixDropFiles({"/a/data.txt", "/b/DATA.TXT"});
  Form().btnOKClick();
  EXPECT_EQ(host.ui.Texts("ShowMessage"), std::vector<std::string>{t::kDuplicate});
  EXPECT_TRUE(Form().lstMix.empty());
  EXPECT_TRUE(host.ui.fileDialogs.empty());
}

// An empty document name proposes an empty file name, while "/p/game.ovt" proposes "game.exe",
// with the folder dropped and the extension swapped; a nullopt reply cancels and the dialog stays
// open.
TEST_F(MixFileTest, SaveDialogProposesTheDocumentsNameAndCancelSaysSo) {
  for (const auto& [fileName, proposed] :
       {std::pair<std::string, std::string>{"", ""}, {"/p/game.ovt", "game.exe"}}) {
    host.fileName = fileName;
    host.ui.saveFiles.push_back(std::nullopt);
    Form().btnOKClick();
    const TFileDialogRequest& request = host.ui.fileDialogs.back();
    EXPECT_EQ(request.fileName, proposed);
    EXPECT_EQ(request.filter, Sj("実行ファイル|*.exe;*.ovt|全て|*.*"));
    EXPECT_EQ(request.defaultExt, "exe");
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(host.ui.Texts("ShowMessage").back(), t::kCancelled);
  }
  EXPECT_FALSE(Form().CloseRequested);
}

// The output lies in the user folder, not the application folder, yet "Orvanta.EXE" is still
// refused, so the check goes by file name and ignores case; nothing is written, not even the
// script.
TEST_F(MixFileTest, ProtectedOutputWritesNothing) {
  host.ui.saveFiles.push_back(files / "Orvanta.EXE");
  Form().btnOKClick();
  EXPECT_EQ(host.ui.Texts("ShowMessage"),
            std::vector<std::string>{Sj("orvanta.exeには、上書き出来ません。")});
  EXPECT_FALSE(app.Exists("orvedit.bak"));
  EXPECT_FALSE(files.Exists("Orvanta.EXE"));
}

// With no dataPath set, the script goes to orvedit.bak in the application folder, and it is
// written even though the build then stops with kNoRuntime.
TEST_F(MixFileTest, MiniBuildWithoutTheStubStillWritesTheScript) {
  std::filesystem::remove(app / "tools/bin/orvan_exe.exe");
  Form().radioExe.itemIndex = kOrvantaMini;
  host.ui.saveFiles.push_back(files / "game.exe");
  Form().btnOKClick();
  EXPECT_EQ(host.ui.Texts("ShowMessage"), std::vector<std::string>{t::kNoRuntime});
  EXPECT_EQ(app.Read("orvedit.bak"), "print 1\r\n");
  EXPECT_FALSE(Form().CloseRequested);  // the dialog stays open
}

// With dataPath set, both work files land there instead; inside the built pack the editor text is
// the entry ORVANTA.OVT and the dropped file is README.TXT, both named in upper case.
TEST_F(MixFileTest, BuildPacksTheEditorTextIntoTheWorkFolderAndCloses) {
  host.dataPath = files / "data/";
  std::filesystem::create_directories(host.dataPath);
  files.Write("in/readme.txt", "read me");
  Form().lstMixDropFiles({files / "in/readme.txt"});
  Form().radioExe.itemIndex = kOrvantaMini;
  host.ui.saveFiles.push_back(files / "game.exe");
  Form().btnOKClick();
  EXPECT_EQ(host.ui.Texts("ShowMessage"), std::vector<std::string>{t::kMiniBuilt});
  EXPECT_TRUE(Form().CloseRequested);
  EXPECT_TRUE(files.Exists("data/orvedit.bak"));  // the data folder, not the application's
  EXPECT_TRUE(files.Exists("data/tempdata.bak"));
  EXPECT_FALSE(app.Exists("orvedit.bak"));
  const TPack pack = TPack::ReadFile(files / "game.exe");
  EXPECT_EQ(pack.Content(*pack.FindEntry("ORVANTA.OVT")), "print 1\r\n");
  EXPECT_EQ(pack.Content(*pack.FindEntry("README.TXT")), "read me");
}

// A saved list holds one path per line, each ended by CR LF, in list order; loading a missing list
// shows one message and leaves the list as it was.
TEST_F(MixFileTest, ListFilesRoundTripAndHelp) {
  Form().lstMixDropFiles({files / "a.txt", Sj("/p/表.txt")});
  host.ui.saveFiles.push_back(files / "list.txt");
  Form().btnSaveListClick();
  EXPECT_EQ(files.Read("list.txt"), files / "a.txt\r\n" + Sj("/p/表.txt\r\n"));
  Form().btnClearClick();
  Form().edtBasicPath = "kept";
  host.ui.openFiles.push_back(files / "list.txt");
  Form().btnLoadListClick();
  EXPECT_EQ(Form().lstMix, (std::vector<std::string>{files / "a.txt", Sj("/p/表.txt")}));
  EXPECT_EQ(Form().edtBasicPath, "kept");  // loading does not recompute it
  host.ui.openFiles.push_back(files / "missing.txt");
  Form().btnLoadListClick();
  // Exactly one message: the save and the first load showed none, and the missing list showed one.
  EXPECT_EQ(host.ui.Texts("ShowMessage").size(), 1u);
  EXPECT_EQ(Form().lstMix.size(), 2u);

  Form().btnHelpClick();
  // Help opens doc/editor/runtime.htm under the application path through the shell; the runtime
  // help only shows a message.
  EXPECT_EQ(host.ui.shellOpened, std::vector<std::string>{app / "doc/editor/runtime.htm"});
  Form().btnHelpRuntimeClick();
  EXPECT_EQ(host.ui.Texts("ShowMessage").back(), t::kHelpRuntime);
  host.ui.ExpectAllRepliesUsed();
}

}  // namespace
}  // namespace orv
