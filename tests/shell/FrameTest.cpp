// The frame's commands: editing with cues and the clipboard history, the panel and its tabs,
// the split view, fonts, the Help menu, the wheel, the folder changes and the modes.

#include "ShellFixture.h"
#include "forms/TextBoxModel.h"

namespace orv::test {
namespace {

using FrameTest = OrvantaWindowTest;

// The top-level captions and the File menu's item names must match exactly and in order. Each name
// in the later list is disabled and its Click returns false, until a handler is registered under
// that name.
TEST_F(FrameTest, MenuBarHasEveryItemInOrderWithLaterOnesDisabled) {
  std::vector<std::string> top;
  for (const TMenuItem& menu : form->Menu.Roots()) top.push_back(Utf8(menu.caption));
  EXPECT_EQ(
      top, (std::vector<std::string>{"ファイル(&F)", "編集(&E)", "検索(&S)", "書式(&O)", "表示(&V)",
                                     "ツール(&T)", "実行(&R)", "設定(&S)", "ヘルプ(&H)"}));
  std::vector<std::string> file;
  for (const TMenuItem& item : form->Menu["mnuFile"].items) file.push_back(item.name);
  EXPECT_EQ(file, (std::vector<std::string>{"mnuNew", "", "mnuOpen", "mnuOpenRecent", "", "mnuSave",
                                            "MnuSaveAs", "mnuEncoding", "", "mnuMakeExeFile", "",
                                            "mnuKakikakeClose", "", "mnuClose"}));
  EXPECT_EQ(form->Menu["mnuNew"].shortcut, "Ctrl+N");
  EXPECT_EQ(form->Menu["mnuInsLine2"].shortcut, "Ctrl+Shift+Alt+L");
  // N46 and mnuHelpMouseGesture are expected hidden as well, with no recent file involved.
  EXPECT_FALSE(form->Menu["mnuOpenRecent"].visible) << "no recent files yet";
  EXPECT_FALSE(form->Menu["N46"].visible);
  EXPECT_FALSE(form->Menu["mnuHelpMouseGesture"].visible);
  // Every listed name must be both disabled and unclickable; the streamed name shows which one
  // failed.
  for (const char* later : {"mnuRun", "mnuFind", "mnuMakeExeFile", "mnuHelp", "mnuSkin",
                            "mnuArgDelim", "mnuVlumi", "mnuSecurityTool"}) {
    EXPECT_FALSE(form->Menu.IsEnabled(later)) << later;
    EXPECT_FALSE(form->Menu.Click(later)) << later;
  }
  int runs = 0;
  // Registering a handler under the item's own name is what makes the later Click return true.
  // runs then counts both the menu click and the toolbar button, hence 2.
  form->Commands().Register("mnuRun", [&] { ++runs; });
  EXPECT_TRUE(form->Menu.Click("mnuRun"));
  EXPECT_EQ(form->ToolBar[9].name, "btnRun");
  EXPECT_TRUE(form->RunCommand(form->ToolBar[9].command)) << "the button shares the item's entry";
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(form->ToolBar[1].dropDownMenu, "popHistory");
  // Index 9 is the tenth entry of each submenu, the one after 1 to 9, and it carries the digit 0
  // as caption and shortcut.
  EXPECT_EQ(Utf8(form->PopupMenu1["N15"].items[9].caption), "&0");
  EXPECT_EQ(form->PopupMenu1["N16"].items[9].shortcut, "Ctrl+0");
}

// The copy at first plays nothing and only fills the history. Each sound played is recorded as the
// bytes of its wav file, so "RIFF-pi" proves that tools/pi.wav was the cue chosen.
TEST_F(FrameTest, EditCommandsPlayCuesAndFeedTheClipboardHistory) {
  app.Write("tools/pi.wav", "RIFF-pi");
  app.Write("tools/pu.wav", "RIFF-pu");
  form->edtMain.SetText("hello world");
  form->edtMain.Select(0, 5);
  form->mnuCopyClick();
  EXPECT_TRUE(ui.soundsPlayed.empty()) << "cues are off by default";
  EXPECT_EQ(form->ClipboardHistory().Entries().front(), "hello");

  // The effect menu turns the cues on, so the next cut plays tools/pi.wav.
  form->mnuEffectClick();
  form->mnuCutClick();
  EXPECT_EQ(form->edtMain.Text(), " world");
  EXPECT_EQ(ui.soundsPlayed, (std::vector<std::string>{"RIFF-pi"}));
  form->mnuSelectAllClick();  // cue 3 has no file here: silence
  EXPECT_EQ(ui.soundsPlayed.size(), 1u);

  // With the search key box focused the box is cut, not the editor.
  TTextBoxModel findKey{"keyword", 0, 3};
  form->Registries().AddTextBox("edtFindKey", findKey);
  form->SetFocus("edtFindKey");
  form->mnuCutClick();
  EXPECT_EQ(findKey.text, "word");
  EXPECT_EQ(ui.clipboard, "key");
  EXPECT_EQ(form->ClipboardHistory().Entries().front(), "key");
  EXPECT_EQ(form->edtMain.Text(), " world");
  // The caret sits at 0 after the cut, so pasting "key" there gives back "keyword".
  form->mnuPasteClick();
  EXPECT_EQ(findKey.text, "keyword");
  // With clipboard text the editor cannot take, paste changes nothing and only sets the status
  // text.
  ui.clipboardNotShiftJis = true;
  form->mnuPasteClick();
  EXPECT_EQ(findKey.text, "keyword");
  EXPECT_EQ(form->StatusText(), TEditorEx::MsgCannotPaste) << "said, as the editor says it";
  ui.clipboardNotShiftJis = false;

  // Only the editor's own cut is undone. The box's edits never entered the editor's undo, so its
  // text returns to "hello world".
  form->SetFocus(TfrmOrvedit::kEdtMain);
  form->mnuUndoClick();
  EXPECT_EQ(form->edtMain.Text(), "hello world");
  form->mnuRedoClick();
  EXPECT_EQ(form->edtMain.Text(), " world");
}

// Closing the panel with the window active shrinks it to an 8-pixel strip, hides the close button
// and disables the split panel. A click on the strip restores the 190-pixel width.
TEST_F(FrameTest, PanelCollapsesAndTabCommandsBringItBack) {
  form->Frame.windowActive = true;
  form->ToolPanel().btnClosePanelClick();
  EXPECT_FALSE(form->Frame.pageVisible);
  EXPECT_EQ(form->Frame.panelWidth, 8);
  EXPECT_FALSE(form->Frame.closeButtonVisible);
  EXPECT_FALSE(form->Frame.splitPanelEnabled);
  EXPECT_EQ(Utf8(form->StatusText()), "エディタの左端をクリックすると、タブを再び表示できます。");

  form->ToolPanel().panelLeftTopClick();
  EXPECT_TRUE(form->Frame.pageVisible);
  EXPECT_EQ(form->Frame.panelWidth, 190);

  // Whatever state the panel toggle and the macro tab leave, the command tab command ends with
  // page 0 shown and the command tree focused.
  form->ToolPanel().mnuShowCmdPannelClick();
  form->ToolPanel().mnuShowMacroTabClick();
  form->ToolPanel().mnuTabCmdClick();
  EXPECT_TRUE(form->Frame.pageVisible);
  EXPECT_EQ(form->Frame.activePage, 0);
  EXPECT_EQ(form->FocusedControl(), "treeCmd");

  int macroTrees = 0;
  // The callback counts how often the macro tab becomes active, so one means the tab cycling below
  // reached it exactly once.
  form->Registries().OnToolTabActivated("tabMacro", [&] { ++macroTrees; });
  form->ToolPanel().mnuShowClipbrdTabClick();
  EXPECT_EQ(form->FocusedControl(), "lstClipbrd");
  form->SetStatusText("x");
  form->ToolPanel().mnuShowCmdPannelClick();
  // Five steps from the clipboard tab: one to the browser, one wrapping to the command tab at page
  // 0, then three more to the macro tab at page 3.
  form->ToolPanel().mnuNextToolTabClick();  // clipboard -> browser
  form->ToolPanel().mnuNextToolTabClick();  // browser -> command (wraps)
  form->ToolPanel().mnuNextToolTabClick();
  form->ToolPanel().mnuNextToolTabClick();
  form->ToolPanel().mnuNextToolTabClick();  // -> macro
  EXPECT_TRUE(form->Frame.pageVisible) << "a user's tab switch expands the panel";
  EXPECT_EQ(form->Frame.activePage, 3);
  EXPECT_EQ(macroTrees, 1);
  // After the cycling, focus rests on the page control and the status text set to "x" is cleared.
  EXPECT_EQ(form->FocusedControl(), "page");
  EXPECT_EQ(form->StatusText(), "");
}

// With a client height of 300, showing the split view gives the sub editor 100, a third. It shows
// the same text and has the same properties as the main editor.
TEST_F(FrameTest, SplitViewSharesTheTextAndFollowsFontAndMode) {
  form->edtMain.SetText("a\r\nb\r\nc");
  form->Frame.clientHeight = 300;
  form->mnuSplitEditClick();
  EXPECT_TRUE(form->Frame.splitEditVisible);
  EXPECT_EQ(form->Frame.subEditorHeight, 100);
  EXPECT_EQ(form->edtSub.Text(), "a\r\nb\r\nc");
  EXPECT_EQ(form->edtSub.Props(), form->edtMain.Props());

  form->SetFocus(TfrmOrvedit::kEdtSub);
  // Switching the mode while the sub editor has focus still gives both editors the same
  // highlighting, the form's current one.
  form->mnuLumiraClick();
  EXPECT_EQ(form->edtSub.Fountain(), form->edtMain.Fountain());
  EXPECT_EQ(form->edtMain.Fountain(), &form->CurrentFountain());

  TFontSpec chosen;
  chosen.name = "Chosen";
  chosen.height = 20;
  // Replies are consumed in order: the first font dialog returns "Chosen" at height 20, the second
  // is cancelled. The cancel leaves the font as chosen, and the second dialog opens on "Chosen".
  ui.fonts = {chosen, std::nullopt};
  form->mnuFontClick();
  EXPECT_EQ(Utf8(ui.fontDialogs[0].name), "ＭＳ ゴシック") << "the editor's font";
  EXPECT_EQ(ui.fontDialogs[0].color, form->edtMain.Props().TextColor);
  EXPECT_EQ(form->edtMain.Props().FontName, "Chosen");
  EXPECT_EQ(form->edtSub.Props().FontHeight, 20);
  form->mnuFontClick();
  EXPECT_EQ(ui.fontDialogs[1].name, "Chosen");
  EXPECT_EQ(form->edtMain.Props().FontName, "Chosen");

  // Hiding the split view sets its height to 0, but the sub editor keeps sharing the main editor's
  // text.
  form->mnuSplitEditClick();
  EXPECT_FALSE(form->Frame.splitEditVisible);
  EXPECT_EQ(form->Frame.subEditorHeight, 0);
  EXPECT_TRUE(form->edtSub.SharesTextWith(form->edtMain));
}

TEST_F(FrameTest, HelpMenuOpeningsAndTheWheel) {
  form->mnuListCommandClick();
  form->chkHistoryClick();
  form->mnuHomePageClick();
  // The three openings are recorded in call order: the command list, the history file, then the
  // home page.
  EXPECT_EQ(ui.shellOpened, (std::vector<std::string>{app / "doc/command.htm", app / "history.txt",
                                                      "https://www.orvanta.example/"}))
      << "the home page's default from section [web]";
  std::string text;
  for (int i = 0; i < 200; ++i) text += "row\r\n";
  form->edtMain.SetText(text);
  // One wheel notch of +120 scrolls up a row, 10 to 9, and two notches of -120 scroll down to 11.
  form->edtMain.SetTopRow(10);
  form->MouseWheel(120);
  EXPECT_EQ(form->edtMain.TopRow(), 9);
  form->MouseWheel(-120);
  form->MouseWheel(-120);
  EXPECT_EQ(form->edtMain.TopRow(), 11);
  form->SetFocus(TfrmOrvedit::kTreeCmd);
  form->MouseWheel(120);
  EXPECT_EQ(form->edtMain.TopRow(), 11) << "ignored with the focus elsewhere";
}

// The first "no" ends the command with no further question, after a message that quotes the
// current manual folder.
TEST_F(FrameTest, ManualFolderChange) {
  const std::string before = form->Options().docDir;
  ui.yesNo = {false};
  form->mnuChangeDocDirClick();
  EXPECT_EQ(Utf8(ui.Texts("AskYesNo")[0]), "おるばんたのマニュアルは、\r\n現在\"" + before +
                                               "\"にあります。\r\nこの設定を変更しますか？");
  // A cancelled folder dialog changes nothing. A folder without index.htm raises a second
  // question, and answering no keeps the old folder.
  ui.yesNo = {true};
  ui.folders = {std::nullopt};
  form->mnuChangeDocDirClick();
  ui.yesNo = {true, false};
  ui.folders = {app / "manual"};
  form->mnuChangeDocDirClick();
  EXPECT_EQ(form->Options().docDir, before);
  EXPECT_EQ(Utf8(ui.Texts("AskYesNo").back()),
            "インデックスファイルがありませんが、よろしいですか？");

  // Once index.htm exists, one "yes" and the folder suffice, and the folder is stored with a
  // trailing slash. ExpectAllRepliesUsed then confirms that no extra question consumed or missed a
  // reply.
  app.Write("manual/index.htm", "");
  ui.yesNo = {true};
  ui.folders = {app / "manual"};
  form->mnuChangeDocDirClick();
  EXPECT_EQ(form->Options().docDir, app / "manual/");
  ui.ExpectAllRepliesUsed();
}

TEST_F(FrameTest, ToolsFolderChangeOffersToCopyTheSettingFiles) {
  app.Write("tools/command.txt", "cmd");
  app.Write("tools/gui.txt", "gui");
  app.Write("tools/ki.wav", "wav");
  int reloads = 0;
  form->Registries().OnReloadToolTabs([&] { ++reloads; });
  app.MakeFolder("mine");
  // Two "yes" replies are needed, and the second answers the copy question. Only the .txt files
  // are copied, the tool files then point into the new folder, and the tool tabs reload once.
  ui.yesNo = {true, true};
  ui.folders = {app / "mine"};
  form->mnuChangeCustomizeClick();
  EXPECT_EQ(form->Options().toolsDir, app / "mine/");
  EXPECT_EQ(form->ToolFiles().command, app / "mine/command.txt");
  EXPECT_EQ(app.Read("mine/gui.txt"), "gui");
  EXPECT_FALSE(app.Exists("mine/ki.wav")) << "only *.txt";
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(Utf8(ui.Texts("AskYesNo")[1]),
            "指定フォルダには、設定ファイルがありませんが、\r\n設定ファイルをコピーしますか？");
}

TEST_F(FrameTest, LanguageOfAVlumiOnlyInstallationFollowsOpenedFiles) {
  // The form is stopped and started again so that the new start sees orvanta.exe gone and only
  // vlumi.exe present.
  Stop(form);
  std::filesystem::remove(app / "orvanta.exe");
  app.Write("vlumi.exe", "");
  app.Write("a.ovt", "");
  form = Start();
  EXPECT_TRUE(form->Menu["mnuLumira"].checked);
  EXPECT_FALSE(form->Menu["mnuOrvanta"].enabled);
  ui.openFiles = {app / "a.ovt"};
  // The open dialog still uses the Lumira filter, the mode in force when it opened. Loading a.ovt
  // switches to Orvanta mode, so the save filter is Orvanta's.
  form->mnuOpenClick();
  EXPECT_TRUE(form->Menu["mnuOrvanta"].checked);
  EXPECT_EQ(Caption(*form), "a.ovt-おるばんたエディタ");
  EXPECT_EQ(Utf8(ui.fileDialogs[0].filter),
            "るみら(*.lumi)|*.lumi|テキスト(*.txt)|*.txt|全て(*.*)|*.*");
  EXPECT_EQ(Utf8(form->SaveFilter), "おるばんた(*.ovt)|*.ovt|テキスト(*.txt)|*.txt|全て(*.*)|*.*");
}

}  // namespace
}  // namespace orv::test
