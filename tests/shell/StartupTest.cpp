// Start-up, the settings file and shut-down of the main window.

#include <cstdlib>
#include <filesystem>

#include "ShellFixture.h"
#include "foundation/files.h"
#include "platform/FileOps.h"
#include "support/ScopedEnv.h"

namespace orv::test {
namespace {

// The install script runs only when no orvedit.ini exists, so the first Stop, which writes the
// file, turns it off for the second start.
TEST_F(ShellTest, FirstStartRunsTheInstallScriptOnlyWhileNoSettingsFileExists) {
  // A folder name with a blank: the program path in the command line must be quoted.
  const std::string dir = app / "my app/";
  app.Write("my app/tools/install.ovt", "'install\r\n");
  InstallFakeRuntime(dir);

  auto form = Start({}, dir);
  // The script writes $0 and then each argument on its own line, so the blank splitting the script
  // path would show as extra lines here.
  EXPECT_EQ(app.Read("my app/args.txt"), dir + "orvanta.exe\n" + dir + "tools/install.ovt\n");
  Stop(form);
  ASSERT_TRUE(app.Exists("my app/orvedit.ini"));

  // Without this removal, the file left by the first run would hide whether the second start ran
  // the script.
  std::filesystem::remove(dir + "args.txt");
  form = Start({}, dir);
  EXPECT_FALSE(app.Exists("my app/args.txt")) << "the settings file exists now";
  Stop(form);
}

// With no orvanta.exe or vlumi.exe anywhere, the window opens in Lumira mode with both languages
// still selectable.
TEST_F(ShellTest, FirstStartWithoutInstallScriptOrRuntimeStartsInLumiraMode) {
  auto form = Start();
  EXPECT_TRUE(form->Menu["mnuLumira"].checked);
  EXPECT_FALSE(form->Menu["mnuOrvanta"].checked);
  EXPECT_EQ(Utf8(form->ModeName()), "るみら");
  EXPECT_EQ(Caption(*form), "るみらエディタ");
  EXPECT_EQ(Utf8(ui.title), "るみらエディタ");
  EXPECT_TRUE(form->Menu["mnuOrvanta"].enabled) << "no vlumi.exe either";
  EXPECT_EQ(form->OpenDefaultExt, "lumi");
  EXPECT_EQ(Utf8(form->OpenFilter), "るみら(*.lumi)|*.lumi|テキスト(*.txt)|*.txt|全て(*.*)|*.*");
  EXPECT_TRUE(form->FileName().empty());
  // A first start shows no dialog.
  EXPECT_TRUE(ui.prompts.empty());
  Stop(form);
}

TEST_F(ShellTest, InstalledRuntimesDecideTheModeAndDisableTheOtherLanguage) {
  // An empty file is enough: only the runtime's presence is tested, not its content.
  app.Write("orvanta.exe", "");
  auto form = Start();
  EXPECT_TRUE(form->Menu["mnuOrvanta"].checked);
  EXPECT_FALSE(form->Menu["mnuLumira"].enabled);
  EXPECT_FALSE(form->Menu["mnuLumiraMode"].enabled);
  EXPECT_EQ(Caption(*form), "おるばんたエディタ");
  EXPECT_EQ(Utf8(form->OpenFilter),
            "おるばんたプログラム(*.ovt)|*.ovt|テキストファイル(*.txt)|*.txt|"
            "おるばんたプラグインファイル(*.xovt)|*.xovt|全て(*.*)|*.*")
      << "the design filter until the first switch";
  // Registering a handler for a disabled item leaves it disabled, so the start-up state cannot be
  // undone by later command registration.
  form->Commands().Register("mnuLumira", [] {});
  EXPECT_FALSE(form->Menu.IsEnabled("mnuLumira")) << "start-up's disabling stands";
  Stop(form);

  // Swapping which runtime exists flips which language is disabled on the next start.
  std::filesystem::remove(app / "orvanta.exe");
  app.Write("vlumi.exe", "");
  form = Start();
  EXPECT_FALSE(form->Menu["mnuOrvanta"].enabled);
  EXPECT_TRUE(form->Menu["mnuLumira"].checked);
  Stop(form);
}

// A start and stop without a settings file writes every key with its default, in this fixed order,
// with CRLF line ends.
TEST_F(ShellTest, FreshSettingsFileIsWrittenInTheExitOrder) {
  auto form = Start();
  Stop(form);
  const std::string expected =
      "[frmOrvedit]\r\nstate=0\r\ntop=114\r\nleft=197\r\nheight=480\r\nwidth=664\r\n"
      "font.name=ＭＳ ゴシック\r\nfont.size=13\r\nfont.color=0\r\nedit.color=16777215\r\n"
      "ChangeLine=1\r\nins_drop_file=0\r\nEffect=0\r\nime=1\r\npanel=1\r\nchk_exp_file=1\r\n"
      "tool_button=1\r\nno_runtime=0\r\nhelp_use_tab=1\r\npanel.width=221\r\n"
      "arg_delimiter=、\r\nsecurity=mid\r\ntools_dir=" +
      app.Path() +
      "tools/\r\n"
      "doc_dir=" +
      app.Path() +
      "doc/\r\npanelCommand.Width=221\r\nmouse_gesture=0\r\n"
      "SkinName=default\r\nmnuDelBak=1\r\nmnuOrikaesi=0\r\nmnuKakikake=0\r\nskinXP=1\r\n"
      "mnuRunLineNo=0\r\nrecent_files=\r\n"
      "[web]\r\nhome_page=https://www.orvanta.example/\r\n"
      "manual_web=https://www.orvanta.example\r\n"
      "download_page=https://www.orvanta.example/download/\r\n"
      "search_engine=https://search.example\r\norvanta_site=www.orvanta.example\r\n"
      "lumira_site=www.lumira.example\r\n";
  // Settings returns the file's raw bytes; they are converted to UTF-8 before comparing, because
  // the font name is not ASCII.
  EXPECT_EQ(Utf8(Settings()), expected);
}

// Keys present in the [web] section replace the built-in addresses, but an empty value falls back
// to the default.
TEST_F(ShellTest, WebAddressesAreReadAndWrittenBackAfterTheMainSection) {
  app.Write("orvedit.ini",
            "[web]\r\nhome_page=https://mirror.example/orv/\r\nlumira_site=\r\n"
            "[frmOrvedit]\r\nwidth=700\r\n");
  auto form = Start();
  EXPECT_EQ(form->WebAddresses().homePage, "https://mirror.example/orv/");
  EXPECT_EQ(form->WebAddresses().lumiraSite, "www.lumira.example") << "empty keeps the default";
  form->mnuHomePageClick();
  EXPECT_EQ(ui.shellOpened.back(), "https://mirror.example/orv/");
  Stop(form);
  const std::string written = Settings();
  // The [web] section was first in the file read and stays first in the file written, ahead of
  // [frmOrvedit].
  EXPECT_EQ(written.find("[web]\r\n"), 0u) << "the sections keep their places";
  EXPECT_NE(written.find("home_page=https://mirror.example/orv/\r\n"), std::string::npos);
  EXPECT_NE(written.find("lumira_site=www.lumira.example\r\n"), std::string::npos);
}

TEST_F(ShellTest, SettingsRoundTripThroughMenusAndBack) {
  auto form = Start();
  // Each menu item flips its checked state on a click; the written file is then expected to show
  // the opposite of every default.
  for (const char* item : {"mnuChangeLine", "mnuInsDropFile", "mnuEffect", "mnuJapanese",
                           "mnuToolButton", "mnuNoRuntime", "mnuHelpUseTab", "mnuDelBak",
                           "mnuOrikaesi", "mnuKakikake", "mnuRunLineNo", "mnuUseMouseGesture"}) {
    SCOPED_TRACE(item);
    const bool before = form->Menu[item].checked;
    form->Menu.Click(item);
    EXPECT_NE(form->Menu[item].checked, before);
  }
  // Hiding the command panel is what leads to panel.width=8 and panelCommand.Width=8 in the
  // written file.
  form->ToolPanel().mnuShowCmdPannelClick();
  form->mnuSecLowClick();
  form->SetFileName(app / "a.ovt");
  form->SetFileName(app / "b.ovt");
  form->KakikakeClosing = true;  // the work-in-progress default must not run at this close
  form->KakikakeSaved = true;
  Stop(form);

  const std::string written = Settings();
  for (const char* line :
       {"ChangeLine=0", "ins_drop_file=1", "Effect=1", "ime=0", "panel=0", "tool_button=0",
        "no_runtime=1", "help_use_tab=0", "panel.width=8", "panelCommand.Width=8", "mnuDelBak=0",
        "mnuOrikaesi=1", "mnuKakikake=1", "mnuRunLineNo=1", "mouse_gesture=1", "security=low"}) {
    // The match is wrapped in CRLF on both sides so a key must fill a whole line; for example,
    // Effect=1 would otherwise also match Effect=10.
    EXPECT_NE(written.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line;
  }
  // Recent files are written oldest first, separated by ';', with a trailing ';'.
  EXPECT_NE(written.find("recent_files=" + app.Path() + "a.ovt;" + app.Path() + "b.ovt;\r\n"),
            std::string::npos);

  form = Start();
  EXPECT_FALSE(form->Menu["mnuChangeLine"].checked);
  EXPECT_FALSE(form->Menu["mnuShowCmdPannel"].checked);
  EXPECT_FALSE(form->Frame.pageVisible);
  EXPECT_FALSE(form->Frame.toolBarVisible);
  // The mnuOrikaesi=1 written above is what turns word wrap on in the reopened editor.
  EXPECT_TRUE(form->edtMain.WordWrap());
  EXPECT_TRUE(form->Menu["mnuSecLow"].checked);
  EXPECT_EQ(form->RecentFiles.Entries().size(), 2u);
  EXPECT_TRUE(form->Menu["mnuOpenRecent"].visible);
  // The file stores a.ovt first, but the menu shows b.ovt, the last one set, at the top.
  EXPECT_EQ(form->Menu["mnuOpenRecent"].items.front().caption, app / "b.ovt")
      << "the most recent on top";
  form->mnuKakikakeClick();
  Stop(form);
}

// A maximised state (2) is applied at start, but it is written as 0 with the stored bounds, so the
// next start opens a normal window.
TEST_F(ShellTest, MaximisedWindowIsSavedAsNormalAndReopensNormal) {
  app.Write("orvedit.ini",
            "[frmOrvedit]\r\nstate=2\r\ntop=5\r\nleft=6\r\nheight=300\r\n"
            "width=600\r\n");
  auto form = Start();
  EXPECT_EQ(form->Placement.state, 2);
  Stop(form);
  const std::string written = Settings();
  EXPECT_NE(written.find("state=0\r\ntop=5\r\nleft=6\r\nheight=300\r\nwidth=600\r\n"),
            std::string::npos);
  form = Start();
  EXPECT_EQ(form->Placement.state, 0);
  EXPECT_EQ(form->Placement.width, 600);
  // With no panelCommand.Width key, the panel takes a third of the width: 600 / 3 = 200.
  EXPECT_EQ(form->Frame.panelWidth, 200) << "one third of the width without panelCommand.Width";
  Stop(form);
}

// A relative tools_dir is resolved against the application folder, and the tool file paths follow
// the resolved folder.
TEST_F(ShellTest, FolderSettingsAreResolvedAgainstTheApplicationFolder) {
  app.MakeFolder("mytools");
  const std::string absoluteDocs = app / "elsewhere/docs/";
  app.Write("orvedit.ini",
            "[frmOrvedit]\r\ntools_dir=mytools/\r\ndoc_dir=" + absoluteDocs + "\r\n");
  auto form = Start();
  EXPECT_EQ(form->Options().toolsDir, app / "mytools/");
  EXPECT_EQ(form->ToolFiles().command, app / "mytools/command.txt");
  EXPECT_EQ(form->Options().docDir, absoluteDocs) << "absolute, used unchanged even though missing";
  Stop(form);

  // The tools folder given here does not exist.
  app.Write("orvedit.ini", "[frmOrvedit]\r\ntools_dir=" + app.Path() + "gone/\r\n");
  form = Start();
  // A missing tools folder falls back to app/tools/, and that fallback is what the next line
  // expects to be written back.
  EXPECT_EQ(form->Options().toolsDir, app / "tools/") << "a missing tools folder falls back";
  Stop(form);
  EXPECT_NE(Settings().find("tools_dir=" + app.Path() + "tools/\r\n"), std::string::npos);
}

// Each case rewrites orvedit.ini before starting. Security is read in lower case ("High" becomes
// "high"). An unknown or empty level is kept and written back unchanged, but checks mnuSecMid. A
// missing arg_delimiter gives 、, and a single blank is kept as the delimiter.
TEST_F(ShellTest, StoredValuesWithTheirSpecialReadings) {
  struct Case {
    const char* stored;
    const char* argDelimiter;
    const char* security;
    const char* checkedLevel;
    const char* writtenSecurity;
  } cases[] = {
      {"arg_delimiter= \r\nsecurity=High\r\n", " ", "high", "mnuSecHigh", "high"},
      {"security=xyz\r\n", "、", "xyz", "mnuSecMid", "xyz"},
      {"security=\r\n", "、", "", "mnuSecMid", ""},
      {"arg_delimiter=;\r\nsecurity=low\r\n", ";", "low", "mnuSecLow", "low"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    app.Write("orvedit.ini", std::string("[frmOrvedit]\r\n") + c.stored);
    auto form = Start();
    EXPECT_EQ(Utf8(form->Options().argDelimiter), c.argDelimiter);
    EXPECT_EQ(form->Options().securityLevel, c.security);
    for (const char* level : {"mnuSecHigh", "mnuSecMid", "mnuSecLow"}) {
      EXPECT_EQ(form->Menu[level].checked, std::string_view(level) == c.checkedLevel) << level;
    }
    Stop(form);
    EXPECT_NE(Settings().find(std::string("\r\nsecurity=") + c.writtenSecurity + "\r\n"),
              std::string::npos);
  }
}

// Here no [TEditor] section exists yet, so font.name and font.color from [frmOrvedit] decide the
// editor's font and colour.
TEST_F(ShellTest, EditorSectionTakesPrecedenceOverTheFontKeys) {
  app.Write("orvedit.ini", Sj("[frmOrvedit]\r\nfont.name=ＭＳ 明朝\r\nfont.color=255\r\n"));
  auto form = Start();
  EXPECT_EQ(Utf8(form->edtMain.Props().FontName), "ＭＳ 明朝");
  EXPECT_EQ(form->edtMain.Props().TextColor, 255);

  // The editor settings dialog writes its section at once, even when cancelled.
  form->viewHooks.EditEditorProperties = [](TEditorProps& props) {
    props.FontName = "Dialog Font";
    return false;
  };
  // A dialog that returns false still leaves a [TEditor] section in the file.
  form->mnuEditorSettingClick();
  EXPECT_NE(Settings().find("[TEditor]"), std::string::npos);
  form->viewHooks.EditEditorProperties = [](TEditorProps& props) {
    props.FontName = "Dialog Font";
    return true;
  };
  // The accepted dialog writes Dialog Font to [TEditor], and the next start takes it over
  // font.name in [frmOrvedit].
  form->mnuEditorSettingClick();
  Stop(form);

  form = Start();
  EXPECT_EQ(form->edtMain.Props().FontName, "Dialog Font");
  Stop(form);
}

// A .lumi file given on the command line is opened under an Orvanta installation without switching
// the mode to Lumira.
TEST_F(ShellTest, CommandLineFileIsOpenedWithoutChangingTheMode) {
  app.Write("orvanta.exe", "");
  app.Write("prog.lumi", "a\r\nb");
  auto form = Start({app / "prog.lumi"});
  EXPECT_TRUE(form->Menu["mnuOrvanta"].checked);
  EXPECT_EQ(form->FileName(), app / "prog.lumi");
  // Rows count from zero, so row 1 is the second line, "b".
  EXPECT_EQ(form->edtMain.RowText(1), "b");
  EXPECT_EQ(Caption(*form), "prog.lumi-おるばんたエディタ");
  Stop(form);

  // A missing file shows a message but still becomes the file name, leaving the editor empty.
  form = Start({app / "missing.ovt"});
  EXPECT_EQ(Utf8(ui.Texts("ShowMessage").at(0)), "\"" + app.Path() + "missing.ovt\"が開けません。");
  EXPECT_EQ(form->FileName(), app / "missing.ovt");
  EXPECT_EQ(form->edtMain.TextLength(), 0);
  Stop(form);
}

TEST_F(ShellTest, RunCopiesMadeSinceStartAreDeletedAtTheEnd) {
  app.Write("a/orvedit.bak", "x");
  app.Write("b/orvedit.bak", "x");
  auto form = Start();
  form->AddBakFile(app / "a/orvedit.bak");
  Stop(form);
  EXPECT_FALSE(app.Exists("a/orvedit.bak"));
  EXPECT_TRUE(app.Exists("b/orvedit.bak")) << "not made by this run";

  form = Start();
  // mnuDelBak is on by default; this click turns deletion off, so the file registered next
  // survives the close.
  form->mnuDelBakClick();
  form->AddBakFile(app / "b/orvedit.bak");
  Stop(form);
  EXPECT_TRUE(app.Exists("b/orvedit.bak"));
}

TEST_F(ShellTest, ClipboardHistoryIsLoadedAtStartAndSavedAtTheEnd) {
  app.Write("tools/clipbrd.txt", "one\r\ntwo\r\n");
  auto form = Start();
  EXPECT_EQ(form->ClipboardHistory().Entries(), (std::vector<std::string>{"one", "two"}));
  form->ClipboardHistory().Add("three");
  Stop(form);
  // The entry added last is written first, ahead of the lines that were loaded.
  EXPECT_EQ(app.Read("tools/clipbrd.txt"), "three\r\none\r\ntwo\r\n");
}

// Creating temporary files in the tools folder is made to fail. Each run then reads and writes
// clipbrd.txt and tool.txt in the data folder, while command.txt stays in the application folder.
TEST_F(ShellTest, AClosedToolsFolderKeepsTheHistoryInACopyInTheDataFolder) {
  TempFolder data;
  app.Write("tools/clipbrd.txt", "old\r\n");
  const std::string tools = app / "tools";
  // 13 is the failure the hook returns for that step; 0 lets every other step through.
  SetFileFaultHook([&](FileStep step, std::string_view path) {
    return step == FileStep::CreateTemp && path.starts_with(tools) ? 13 : 0;
  });
  TOrveditEnvironment env;
  env.appPath = app.Path();
  env.dataPath = data.Path();
  // The second run starts from the copy the first wrote to the data folder; that copy was seeded
  // from the original. So the copy ends as second, first, old, and the original is left unchanged.
  for (const char* copied : {"first", "second"}) {
    auto form = std::make_unique<TfrmOrvedit>(ui, env);
    form->FormCreate();
    EXPECT_EQ(form->ToolFiles().clipbrd, data / "tools/clipbrd.txt");
    EXPECT_EQ(form->ToolFiles().tool, data / "tools/tool.txt");
    EXPECT_EQ(form->ToolFiles().command, app / "tools/command.txt");
    form->ClipboardHistory().Add(copied);
    Stop(form);
  }
  // Clearing the hook keeps the fault from reaching later tests.
  SetFileFaultHook({});
  EXPECT_EQ(app.Read("tools/clipbrd.txt"), "old\r\n");
  EXPECT_EQ(data.Read("tools/clipbrd.txt"), "second\r\nfirst\r\nold\r\n");
}

// A writable folder is returned as given. An unusable one falls back to orvedit/ under
// $XDG_CONFIG_HOME, and that folder is created.
TEST(WritableDataFolder, FallsBackToTheUsersConfigFolder) {
  TempFolder config;
  test::ScopedEnv configHome{"XDG_CONFIG_HOME", config.Path()};
  EXPECT_EQ(WritableDataFolder(config.Path()), config.Path());
  EXPECT_EQ(WritableDataFolder("/nonexistent-orvedit/"), config / "orvedit/");
  EXPECT_TRUE(config.Exists("orvedit"));
}

}  // namespace
}  // namespace orv::test
