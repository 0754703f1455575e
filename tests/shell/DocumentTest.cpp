// The document: prompts, open, save, recent files, caption, drops and the work-in-progress
// file.

#include <sys/stat.h>

#include "ShellFixture.h"

namespace orv::test {
namespace {

using Strings = std::vector<std::string>;

using DocumentTest = OrvantaWindowTest;

// Four Cancels answer the prompts of New, Open, a drop and Close, each worded its own way; Cancel
// leaves the text, the flag and the window as they were.
TEST_F(DocumentTest, PromptsUseTheirWordingAndCancelAbandons) {
  app.Write("a.ovt", "A");
  app.Write("d.txt", "D");
  Type(form->edtMain, "text");
  EXPECT_EQ(Caption(*form), "無題-*おるばんたエディタ");

  // One reply per prompt; ExpectAllRepliesUsed at the end shows each one was asked.
  ui.yesNoCancel = {TModalResult::Cancel, TModalResult::Cancel, TModalResult::Cancel,
                    TModalResult::Cancel};
  form->mnuNewClick();
  form->mnuOpenClick();
  form->EditorFileDrop({Path("d.txt")}, true);
  // Close returns false when its prompt is cancelled.
  EXPECT_FALSE(form->Close());
  EXPECT_EQ(ui.Texts("AskYesNoCancel").size(), 4u);
  const Strings texts = ui.Texts("AskYesNoCancel");
  EXPECT_EQ(Utf8(texts[0]), "エディタ内容を初期化する前に、現在の内容を保存しますか？");
  EXPECT_EQ(Utf8(texts[1]), "\"無題\"は、変更されていますが、保存しますか？");
  EXPECT_EQ(Utf8(texts[2]), "現在の内容を保存しますか？");
  EXPECT_EQ(Utf8(texts[3]), "\"無題\"は、変更されていますが、保存しますか？");
  // The prompt's title is the window caption, with the * of a modified document.
  EXPECT_EQ(Utf8(ui.prompts.back().title), "無題-*おるばんたエディタ")
      << "captioned with the title";
  EXPECT_EQ(form->edtMain.Text(), "text");
  EXPECT_FALSE(form->Closed());
  ui.ExpectAllRepliesUsed();
}

TEST_F(DocumentTest, NoDiscardsAndYesSavesANamedDocumentInPlace) {
  app.Write("a.ovt", "old");
  ui.openFiles = {Path("a.ovt")};
  form->mnuOpenClick();
  // After the open the caret is at the start, so the text becomes new old.
  Type(form->edtMain, "new ");
  // Yes saves the named document in place with no file dialog, adding a final CR LF; New then
  // clears the name and the text.
  ui.yesNoCancel = {TModalResult::Yes};
  form->mnuNewClick();
  EXPECT_EQ(app.Read("a.ovt"), "new old\r\n");
  EXPECT_TRUE(form->FileName().empty());
  EXPECT_EQ(form->edtMain.TextLength(), 0);
  EXPECT_EQ(Caption(*form), "無題-おるばんたエディタ");

  Type(form->edtMain, "scratch");
  // No discards scratch without saving.
  ui.yesNoCancel = {TModalResult::No};
  form->mnuNewClick();
  EXPECT_EQ(form->edtMain.TextLength(), 0);
  ui.ExpectAllRepliesUsed();
}

TEST_F(DocumentTest, YesOnAnUntitledDocumentThenCancelledSaveAsAbandons) {
  // The proposed name comes from this first row: the leading quote and the dot are dropped, giving
  // 計算 ver2.
  form->edtMain.SetText(Sj("'計算 ver.2\r\nbody"));
  ui.yesNoCancel = {TModalResult::Yes};
  // Untitled, so Yes in the Open prompt leads to Save As first; the nullopt reply cancels that
  // dialog and the open is abandoned.
  ui.saveFiles = {std::nullopt};
  form->mnuOpenClick();
  EXPECT_EQ(ui.Texts("OpenFileDialog").size(), 0u) << "the open dialog never came";
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(Utf8(ui.fileDialogs[0].fileName), "計算 ver2");
  EXPECT_TRUE(ui.fileDialogs[0].overwritePrompt);
  EXPECT_TRUE(form->FileName().empty());
  EXPECT_TRUE(form->edtMain.Modified());
  EXPECT_EQ(Utf8(form->edtMain.RowText(0)), "'計算 ver.2");
}

TEST_F(DocumentTest, SaveKeepsAByte26ThatIsPartOfTheText) {
  // Reading stops at Ctrl+Z; writing must not, or the rest of the text is lost.
  app.Write("z.ovt", "");
  ui.openFiles = {Path("z.ovt")};
  form->mnuOpenClick();
  // The literal is split after \x1A because a hex escape takes every hex digit that follows, and b
  // is one.
  form->edtMain.SetText(
      "a\x1A"
      "b\r\nc");
  form->mnuSaveClick();
  // Save adds only the final CR LF; the byte 26 and what follows stay.
  EXPECT_EQ(app.Read("z.ovt"),
            "a\x1A"
            "b\r\nc\r\n");
}

// Open and Save give the bytes back: line breaks as they were, a final one added where there
// was none, the text as it was read up to a byte 26 (once the user agreed to lose the rest).
TEST_F(DocumentTest, OpenThenSaveKeepsTheBytes) {
  // Traced: a\r\nb\x1Ac\r\n is read as far as b, the rest is dropped once the save's question is
  // answered yes, and the final break is added, giving a\r\nb\r\n; the empty file gains no break.
  const struct {
    const char* name;
    std::string file;
    std::string saved;
    bool asks = false;
  } cases[] = {
      {"CR LF ending in a break comes back byte for byte", "a\r\n\x82\xA0\xFF\x81\r\n\r\nz\r\n",
       "a\r\n\x82\xA0\xFF\x81\r\n\r\nz\r\n"},
      {"no final break gains one CR LF", "a\r\nb", "a\r\nb\r\n"},
      {"LF and CR breaks stay as they were", "a\nb\rc\n", "a\nb\rc\n"},
      {"read up to the first byte 26",
       "a\r\nb\x1A"
       "c\r\n",
       "a\r\nb\r\n", true},
      {"an empty file stays empty", "", ""},
  };
  // Each case rewrites doc.ovt and opens it again; after the previous save the document is
  // unmodified.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app.Write("doc.ovt", c.file);
    ui.openFiles = {Path("doc.ovt")};
    form->mnuOpenClick();
    // Queued only for the case whose save asks; ExpectAllRepliesUsed below shows that it did.
    if (c.asks) ui.yesNo = {true};
    form->mnuSaveClick();
    EXPECT_EQ(app.Read("doc.ovt"), c.saved);
  }
  ui.ExpectAllRepliesUsed();
}

// ProposedSaveAsName is empty for an empty untitled text and otherwise comes from the text:
// {ゲーム:テスト} loses its braces and colon.
TEST_F(DocumentTest, SaveAsProposalsAndDialogs) {
  EXPECT_EQ(form->ProposedSaveAsName(), "") << "an empty untitled document";
  Type(form->edtMain, "{ゲーム:テスト}");
  EXPECT_EQ(Utf8(form->ProposedSaveAsName()), "ゲームテスト");

  ui.saveFiles = {Path("game.ovt")};
  // The file gets the text and a final CR LF, the flag is cleared, and the proposal becomes the
  // file name.
  form->MnuSaveAsClick();
  EXPECT_EQ(Utf8(app.Read("game.ovt")), "{ゲーム:テスト}\r\n");
  EXPECT_FALSE(form->edtMain.Modified());
  EXPECT_EQ(form->ProposedSaveAsName(), "game.ovt");
  EXPECT_EQ(ui.fileDialogs[0].defaultExt, "ovt");
  EXPECT_EQ(Utf8(ui.fileDialogs[0].filter),
            "おるばんたスクリプト(*.ovt)|*.ovt|テキストファイル(*.txt)|*.txt|全て(*.*)|*.*");

  // The second Save As is cancelled; only its dialog's settings are checked.
  ui.saveFiles = {std::nullopt};
  form->MnuSaveAsClick();
  EXPECT_EQ(ui.fileDialogs[1].initialDir, app.Path()) << "the document's folder";
  EXPECT_EQ(ui.fileDialogs[1].fileName, "game.ovt");
}

TEST_F(DocumentTest, OpenLoadsSwitchesModeAndClearsTheFlag) {
  // \x1Ag is a one-byte escape followed by g, which is no hex digit.
  app.Write("b.LUMI", "x\ry\nz\r\n\x1Agarbage");
  ui.openFiles = {Path("b.LUMI")};
  // The upper-case .LUMI extension still selects Lumira mode; a lone CR and a lone LF each become
  // CR LF, and the text ends at the byte 26.
  form->mnuOpenClick();
  EXPECT_EQ(form->edtMain.Text(), "x\r\ny\r\nz\r\n") << "breaks made CR LF, cut at Ctrl+Z";
  EXPECT_FALSE(form->edtMain.Modified());
  EXPECT_TRUE(form->Menu["mnuLumira"].checked) << "even though the item is disabled";
  EXPECT_EQ(Caption(*form), "b.LUMI-るみらエディタ");
  EXPECT_EQ(form->OpenDefaultExt, "lumi");

  // A .txt file switches back to Orvanta mode.
  app.Write("c.txt", "");
  ui.openFiles = {Path("c.txt")};
  form->mnuOpenClick();
  EXPECT_TRUE(form->Menu["mnuOrvanta"].checked);
  // The second dialog opens in the folder of the document just opened.
  EXPECT_EQ(ui.fileDialogs[1].initialDir, app.Path());

  // A missing file gives a message and keeps c.txt as the document.
  ui.openFiles = {Path("nothere.ovt")};
  form->mnuOpenClick();
  EXPECT_EQ(Utf8(ui.Texts("ShowMessage").at(0)), "\"" + Path("nothere.ovt") + "\"が開けません。");
  EXPECT_EQ(form->FileName(), Path("c.txt"));
}

TEST_F(DocumentTest, RecentListRules) {
  // Opens 1 to 8 in order; the list keeps seven, oldest first, so 1.ovt falls out.
  for (char c = '1'; c <= '8'; ++c) {
    const std::string name = std::string(1, c) + ".ovt";
    app.Write(name, name);
    ui.openFiles = {Path(name.c_str())};
    form->mnuOpenClick();
  }
  Strings expected;
  for (char c = '2'; c <= '8'; ++c) expected.push_back(app / (std::string(1, c) + ".ovt"));
  EXPECT_EQ(form->RecentFiles.Entries(), expected) << "the eighth file dropped the oldest";

  // Opening a listed file through the dialog leaves its place.
  ui.openFiles = {Path("3.ovt")};
  // Opening 3.ovt again through the dialog keeps it at index 1.
  form->mnuOpenClick();
  EXPECT_EQ(form->RecentFiles.Entries()[1], Path("3.ovt"));

  // Reopening from the menu moves it to the top of both menus.
  const TMenuItem& item = form->Menu["mnuOpenRecent"].items.back();
  // The menu lists the newest first, so its last item is the oldest, 2.ovt.
  EXPECT_EQ(item.caption, Path("2.ovt"));
  ASSERT_TRUE(form->Menu.Click(item.name));
  // Clicking it makes it the newest: last in Entries, first in the menu and in popHistory, and the
  // open document.
  EXPECT_EQ(form->RecentFiles.Entries().back(), Path("2.ovt"));
  EXPECT_EQ(form->Menu["mnuOpenRecent"].items.front().caption, Path("2.ovt"));
  EXPECT_EQ(form->popHistory.Roots().front().caption, Path("2.ovt"));
  EXPECT_EQ(form->edtMain.Text(), "2.ovt");
  EXPECT_EQ(form->FileName(), Path("2.ovt"));

  // A recent file that has gone: the message, the list already reordered.
  std::filesystem::remove(Path("4.ovt"));
  // Index 1 of Entries is 4.ovt, the list being 3, 4, 5, 6, 7, 8, 2 after the click above; it
  // moves to the end although the load fails, and 2.ovt stays the document.
  form->RecentItemClick(1);
  EXPECT_EQ(form->RecentFiles.Entries().back(), Path("4.ovt"));
  EXPECT_EQ(ui.Texts("ShowMessage").size(), 1u);
  EXPECT_EQ(form->FileName(), Path("2.ovt"));
}

TEST_F(DocumentTest, FailedSaveKeepsTheOldFileAndTheModifiedFlag) {
  const std::string old(4096, 'o');
  app.Write("doc.ovt", old);
  ui.openFiles = {Path("doc.ovt")};
  form->mnuOpenClick();
  // The caret goes to the end so the 8192 bytes of n follow the old text and the whole exceeds the
  // limit.
  form->edtMain.SetCaretOffset(form->edtMain.TextLength());
  Type(form->edtMain, std::string(8192, 'n'));

  // Writes past 1 KiB fail (as a full disk would), whatever the permissions of root.
  bool closed = true;
  WithFileSizeLimit(1024, [&] {
    form->mnuSaveClick();
    // Queued after the first save, which for a named document asks nothing; Yes in the close
    // prompt tries the save again, and that fails too.
    ui.yesNoCancel = {TModalResult::Yes};
    closed = form->Close();
  });

  // Both failures leave the file's 4096 bytes as they were and show one message each.
  EXPECT_EQ(app.Read("doc.ovt"), old);
  EXPECT_EQ(ui.Texts("ShowMessage").size(), 2u) << "the error is shown";
  EXPECT_TRUE(form->edtMain.Modified());
  EXPECT_EQ(Caption(*form), "doc.ovt-*おるばんたエディタ");
  EXPECT_FALSE(closed) << "a failed save in the close prompt stops the close";
}

// doc.ovt is reached through a link; the save goes to the target, the link stays a link and the
// 0640 permissions are kept.
TEST_F(DocumentTest, SaveKeepsPermissionsAndWritesThroughALink) {
  app.Write("real/doc.ovt", "old");
  std::filesystem::permissions(Path("real/doc.ovt"), std::filesystem::perms(0640));
  std::filesystem::create_symlink(Path("real/doc.ovt"), Path("link.ovt"));
  ui.openFiles = {Path("link.ovt")};
  form->mnuOpenClick();
  Type(form->edtMain, "x");
  form->mnuSaveClick();
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.ovt")));
  EXPECT_EQ(app.Read("real/doc.ovt"), "xold\r\n");
  EXPECT_EQ(std::filesystem::status(Path("real/doc.ovt")).permissions(),
            std::filesystem::perms(0640));
}

// The split view shares its text with the main view; the caption and the New prompt follow the
// modified flag of the view that has the focus.
TEST_F(DocumentTest, CaptionAndPromptsFollowTheActiveViewWithTheSplitFocused) {
  form->mnuSplitEditClick();
  ASSERT_TRUE(form->edtSub.SharesTextWith(form->edtMain));
  form->SetFocus(TfrmOrvedit::kEdtSub);
  Type(form->edtSub, "upper");
  EXPECT_EQ(form->edtMain.Text(), "upper");
  EXPECT_TRUE(form->edtMain.Modified()) << "an edit in either view marks both";
  EXPECT_EQ(Caption(*form), "無題-*おるばんたエディタ");

  // The flags are set apart: main clear, split view set, focus on main.
  form->edtMain.SetModified(false);
  form->edtSub.SetModified(true);  // only the split view's own flag
  form->SetFocus(TfrmOrvedit::kEdtMain);
  EXPECT_EQ(Caption(*form), "無題-おるばんたエディタ");
  form->mnuNewClick();  // no prompt: the main view is not modified
  EXPECT_TRUE(ui.prompts.empty());

  // Typing marks both views, so the flags are set apart again after the focus moves to the split
  // view.
  Type(form->edtSub, "again");
  form->SetFocus(TfrmOrvedit::kEdtSub);
  form->edtMain.SetModified(false);
  form->edtSub.SetModified(true);
  EXPECT_EQ(Caption(*form), "無題-*おるばんたエディタ");
  ui.yesNoCancel = {TModalResult::Cancel};
  form->mnuNewClick();
  EXPECT_EQ(ui.Texts("AskYesNoCancel").size(), 1u);
  // Cleared so the test ends with no view modified.
  form->edtSub.SetModified(false);
}

TEST_F(DocumentTest, DroppedFilesInsertedOrOpened) {
  app.Write("a.txt", "AAA");
  app.Write("b.exe", "BBB");
  app.Write("x.cs", "CCC");
  // The first click puts drops into insert mode; the second, before the next drop, makes them open
  // the file instead.
  form->mnuInsDropFileClick();
  ui.yesNo = {false};
  // Each inserted file is followed by CR LF; b.exe is asked about and, with No, left out.
  form->EditorFileDrop({Path("a.txt"), Path("b.exe"), Path("x.cs")}, false);
  EXPECT_EQ(form->edtMain.Text(), "AAA\r\nCCC\r\n") << "\".cs\" occurs in \".csv\"";
  ASSERT_EQ(ui.Texts("AskYesNo").size(), 1u);
  EXPECT_EQ(Utf8(ui.Texts("AskYesNo")[0]),
            "b.exe は、テキスト形式でない可能性がありますが\r\nエディタに内容を挿入しますか？");

  form->mnuInsDropFileClick();
  app.Write("p.lumi", "lumi");
  // The inserted text is modified, so the open asks first; No opens the first dropped file only.
  ui.yesNoCancel = {TModalResult::No};
  form->EditorFileDrop({Path("p.lumi"), Path("a.txt")}, false);
  EXPECT_EQ(form->edtMain.Text(), "lumi");
  EXPECT_EQ(form->FileName(), Path("p.lumi"));
  EXPECT_TRUE(form->Menu["mnuOrvanta"].checked) << "a shell drop keeps the mode";
  // The same file dropped on the editor switches to Lumira mode by its extension.
  form->edtMainDropFiles({Path("p.lumi")});
  EXPECT_TRUE(form->Menu["mnuLumira"].checked) << "an editor drop follows the extension";

  // A file that does not exist gives a message naming it.
  form->edtMainDropFiles({Path("none.txt")});
  EXPECT_EQ(Utf8(ui.Texts("ShowMessage").at(0)), Path("none.txt") + "の読み込みに失敗");
}

// The work-in-progress file is a header line of a quote, the document's name (empty when untitled)
// and CR LF, then the text with no break added.
TEST_F(DocumentTest, WorkInProgressRoundTrip) {
  form->edtMain.SetText("line1\r\nline2");
  // Closing through it asks nothing.
  form->mnuKakikakeCloseClick();
  EXPECT_TRUE(form->Closed());
  EXPECT_TRUE(ui.prompts.empty());
  form->FormDestroy();
  form.reset();
  EXPECT_EQ(Utf8(app.Read("おるばんた書きかけ.txt")), "'\r\nline1\r\nline2");

  // The next plain start restores the text untitled and modified, and keeps the file.
  form = Start();
  EXPECT_TRUE(form->FileName().empty());
  EXPECT_EQ(form->edtMain.Text(), "line1\r\nline2");
  EXPECT_TRUE(form->edtMain.Modified()) << "unsaved: a close must still ask";
  EXPECT_TRUE(app.Exists("おるばんた書きかけ.txt")) << "kept until the next ordinary close";

  // A named document keeps its name through the file.
  ui.saveFiles = {Path("named.ovt")};
  form->MnuSaveAsClick();
  Type(form->edtMain, "more ");
  form->mnuKakikakeCloseClick();
  form->FormDestroy();
  // Compares the quote, the path and CR LF: size + 3 bytes.
  EXPECT_EQ(app.Read("おるばんた書きかけ.txt").substr(0, Path("named.ovt").size() + 3),
            "'" + Path("named.ovt") + "\r\n");
  form = Start();
  // Restored with its name, and modified.
  EXPECT_EQ(form->FileName(), Path("named.ovt"));
  EXPECT_EQ(Caption(*form), "named.ovt-*おるばんたエディタ");
  // No at the close prompt discards the text, and the close deletes the file.
  ui.yesNoCancel = {TModalResult::No};
  Stop(form);
  EXPECT_FALSE(app.Exists("おるばんた書きかけ.txt")) << "an ordinary close deletes it";

  // With the command-line argument the file is not restored, and still deleted.
  app.Write("おるばんた書きかけ.txt", "'\r\nkept");
  // A start with a document on the command line ignores the kept file and still deletes it at the
  // close.
  form = Start({Path("named.ovt")});
  EXPECT_EQ(form->FileName(), Path("named.ovt"));
  Stop(form);
  EXPECT_FALSE(app.Exists("おるばんた書きかけ.txt"));
}

// A FIFO as the document, dropped or inserted would wait for a writer for good.
TEST_F(DocumentTest, FilesThatAreNoRegularFilesAreRefusedWithoutWaiting) {
  // Open, a drop and an insert-drop of the FIFO each give a message and return; a read that waited
  // for a writer would hang the test.
  ASSERT_EQ(::mkfifo(Path("fifo.ovt").c_str(), 0600), 0);
  ui.openFiles = {Path("fifo.ovt")};
  form->mnuOpenClick();
  form->edtMainDropFiles({Path("fifo.ovt")});
  // Switches drops to inserting for the second drop.
  form->mnuInsDropFileClick();
  form->edtMainDropFiles({Path("fifo.ovt")});
  EXPECT_EQ(ui.Texts("ShowMessage").size(), 3u);
  EXPECT_EQ(form->FileName(), "");
  EXPECT_EQ(form->edtMain.Text(), "");
}

// A file that could not be opened stayed the document's name: Save then replaced it with what
// was typed. The name goes with the failed load.
TEST_F(DocumentTest, AFileThatFailedToOpenIsNeverTheSaveTarget) {
  // The fixture's window is closed so a new one can start with the FIFO as its argument.
  Stop(form);
  ASSERT_EQ(::mkfifo(Path("fifo.ovt").c_str(), 0600), 0);
  form = Start({Path("fifo.ovt")});
  EXPECT_EQ(ui.Texts("ShowMessage").size(), 1u);
  EXPECT_EQ(form->FileName(), "");
  // The caption has no document part.
  EXPECT_EQ(Caption(*form), "おるばんたエディタ");
  Type(form->edtMain, "typed");
  // The save asks for a name, and the nullopt reply cancels it.
  ui.saveFiles = {std::nullopt};
  form->mnuSaveClick();
  EXPECT_EQ(ui.Texts("SaveFileDialog").size(), 1u) << "Save asks for a name";
}

// A 244,808-byte program became 1,744 bytes on Save, and a read-only file was overwritten
// without a word: both are asked first, and "No" leaves the file as it was.
TEST_F(DocumentTest, SaveAsksBeforeReplacingAFileNotWhollyReadOrReadOnly) {
  // Built with an explicit length of 5 because the header holds a NUL, which would end a plain C
  // string; 4096 bytes of 0xE8 follow.
  const std::string program = std::string("MZ\x90\0\x1A", 5) + std::string(4096, '\xE8');
  app.Write("prog.ovt", program);
  ui.openFiles = {Path("prog.ovt")};
  form->mnuOpenClick();
  // The open reads only part of the file and says so in the status bar.
  EXPECT_EQ(Utf8(form->StatusText()),
            "テキストでない部分があり、ファイルのすべては読み込めていません。");
  Type(form->edtMain, "x");
  // No to the question: SaveDocument returns false and the file and the flag stay.
  ui.yesNo = {false};
  EXPECT_FALSE(form->SaveDocument());
  EXPECT_EQ(app.Read("prog.ovt"), program);
  EXPECT_TRUE(form->edtMain.Modified());
  ui.yesNo = {true};
  EXPECT_TRUE(form->SaveDocument());
  EXPECT_EQ(ui.Texts("AskYesNo").size(), 2u);
  // Once saved, the file holds the text, so the third save asks nothing.
  EXPECT_TRUE(form->SaveDocument()) << "asked once: the file now holds the text";
  EXPECT_EQ(ui.Texts("AskYesNo").size(), 2u);

  app.Write("ro.ovt", "old");
  ::chmod(Path("ro.ovt").c_str(), 0444);
  ui.openFiles = {Path("ro.ovt")};
  form->mnuOpenClick();
  Type(form->edtMain, "new ");
  ui.yesNo = {false};
  // The read-only question: No keeps old, and Yes below overwrites it with new old and a final CR
  // LF.
  EXPECT_FALSE(form->SaveDocument());
  EXPECT_EQ(Utf8(ui.Texts("AskYesNo").back()), "読み取り専用です。上書きしますか？");
  EXPECT_EQ(app.Read("ro.ovt"), "old");
  ui.yesNo = {true};
  EXPECT_TRUE(form->SaveDocument());
  EXPECT_EQ(app.Read("ro.ovt"), "new old\r\n");
}

// A document named "x\n/home/u/other.ovt" made a restored text save over an unrelated file: a
// name that cannot be one line is not written, and the text comes back untitled, whole.
TEST_F(DocumentTest, WorkInProgressHeaderNeverTakesALineBreak) {
  // The chosen name holds a line break; Save As takes it, but the header is written untitled and
  // the text kept whole.
  const std::string name = Path("x") + "\n" + Path("other.ovt");
  ui.saveFiles = {name};
  form->edtMain.SetText("text");
  form->MnuSaveAsClick();
  form->mnuKakikakeCloseClick();
  form->FormDestroy();
  EXPECT_EQ(app.Read("おるばんた書きかけ.txt"), "'\r\ntext");
  form = Start();
  EXPECT_EQ(form->FileName(), "");
  EXPECT_EQ(form->edtMain.Text(), "text");
}

// "orvedit é.ovt": the name is refused with a message naming it, never opened as "ﾃｩ.ovt",
// and the work-in-progress file is not restored in its place.
TEST_F(DocumentTest, AnArgumentShiftJisCannotHoldOpensNothing) {
  // The fixture window is closed and a new one built with refusedArg set and no arguments.
  Stop(form);
  app.Write("おるばんた書きかけ.txt", "'\r\nkept");
  TOrveditEnvironment env;
  env.appPath = app.Path();
  env.refusedArg = Sj("ファイル名「<U+00E9>.ovt」には Shift-JIS で表せない文字が含まれています。");
  form = std::make_unique<TfrmOrvedit>(ui, env);
  form->FormCreate();
  form->FormShow();
  // The only message is refusedArg itself; nothing opens and the kept file is not restored.
  EXPECT_EQ(ui.Texts("ShowMessage"), std::vector<std::string>{env.refusedArg});
  EXPECT_EQ(form->FileName(), "");
  EXPECT_EQ(form->edtMain.Text(), "");
}

TEST_F(DocumentTest, WorkInProgressAsTheDefaultClose) {
  // Makes the work-in-progress file the default close; the save prompt still comes first, and
  // after No the text goes into the file.
  form->mnuKakikakeClick();
  Type(form->edtMain, "draft");
  ui.yesNoCancel = {TModalResult::No};
  EXPECT_TRUE(form->Close());
  EXPECT_EQ(ui.Texts("AskYesNoCancel").size(), 1u) << "the prompt comes first";
  form->FormDestroy();
  EXPECT_EQ(app.Read("おるばんた書きかけ.txt"), "'\r\ndraft");
}

TEST_F(DocumentTest, UnwritableWorkInProgressFileKeepsTheWindowOpen) {
  // A folder in the file's place makes the write fail.
  app.MakeFolder("おるばんた書きかけ.txt");  // a folder where the file should go
  Type(form->edtMain, "draft");
  form->mnuKakikakeCloseClick();
  // The failed write keeps the window open and shows one message.
  EXPECT_FALSE(form->Closed());
  EXPECT_EQ(ui.Texts("ShowMessage").size(), 1u);
  EXPECT_EQ(form->edtMain.Text(), "draft") << "the editor's text is unchanged";
  EXPECT_TRUE(form->edtMain.Modified());
  // remove deletes the empty folder so it does not stay in the app folder.
  std::filesystem::remove(app / "おるばんた書きかけ.txt");
}

TEST_F(DocumentTest, EndOfSessionKeepsAModifiedDocumentAndTheNextCloseAsks) {
  // s.ovt is saved holding saved, then more typing leaves the document modified.
  ui.saveFiles = {Path("s.ovt")};
  Type(form->edtMain, "saved");
  form->MnuSaveAsClick();
  Type(form->edtMain, " typed");
  // EndSession asks nothing, closes the window, writes the work-in-progress file and stores the
  // recent list in the settings.
  form->EndSession();
  EXPECT_TRUE(form->Closed());
  form->FormDestroy();
  form.reset();
  EXPECT_TRUE(ui.Texts("AskYesNoCancel").empty()) << "nothing asked while the session ends";
  EXPECT_TRUE(app.Exists("おるばんた書きかけ.txt"));
  EXPECT_NE(Settings().find("recent_files=" + Path("s.ovt")), std::string::npos);

  // The next start restores the text with its name and its flag.
  form = Start();
  EXPECT_EQ(form->edtMain.Text(), "saved typed");
  EXPECT_EQ(form->FileName(), Path("s.ovt"));
  EXPECT_TRUE(form->edtMain.Modified()) << "restored after a signal: still unsaved";
  EXPECT_EQ(Caption(*form), "s.ovt-*おるばんたエディタ");
  // Cancel at the close prompt: the prompt names s.ovt, which still holds only what Save As wrote.
  ui.yesNoCancel = {TModalResult::Cancel};
  EXPECT_FALSE(form->Close());
  EXPECT_EQ(Utf8(ui.Texts("AskYesNoCancel").at(0)),
            "\"" + Path("s.ovt") + "\"は、変更されていますが、保存しますか？");
  EXPECT_EQ(app.Read("s.ovt"), "saved\r\n");

  // An unmodified document at the end of the session leaves no file behind.
  ui.yesNoCancel = {TModalResult::Yes};
  // Yes saves and closes; the new window is unmodified, so EndSession leaves no file.
  ASSERT_TRUE(form->Close());
  form->FormDestroy();
  form = Start();
  form->EndSession();
  form->FormDestroy();
  EXPECT_FALSE(app.Exists("おるばんた書きかけ.txt"));
}

// The text kept at logout was deleted unread when the next start opened a file (a double-click
// on a script) and that window was closed: it is offered first, and kept when declined.
TEST_F(DocumentTest, EndOfSessionTextIsOfferedWhateverTheStartOpens) {
  app.Write("other.ovt", "other");
  Type(form->edtMain, "unsaved");
  form->EndSession();
  form->FormDestroy();
  // No to the offer opens other.ovt, and the close afterwards keeps the kept text's file.
  ui.yesNo = {false};
  form = Start({Path("other.ovt")});
  EXPECT_TRUE(
      Utf8(ui.Texts("AskYesNo").at(0)).starts_with("前回の終了時に保存されていなかった書きかけ"));
  EXPECT_EQ(form->edtMain.Text(), "other");
  ASSERT_TRUE(form->Close());
  form->FormDestroy();
  ASSERT_TRUE(app.Exists("おるばんた書きかけ.txt")) << "deleted unread";

  // Yes restores the kept text, untitled and modified, in place of other.ovt.
  ui.yesNo = {true};
  form = Start({Path("other.ovt")});
  EXPECT_EQ(form->edtMain.Text(), "unsaved");
  EXPECT_TRUE(form->edtMain.Modified());
  EXPECT_EQ(form->FileName(), "");
}

TEST_F(DocumentTest, EndOfSessionThatCannotWriteKeepsTheEarlierWorkInProgressFile) {
  // An earlier file and a 4096-byte text under a 1024-byte limit: the window still closes, and the
  // failed write leaves the earlier content.
  app.Write("おるばんた書きかけ.txt", "'\r\nearlier");
  form->edtMain.SetText(std::string(4096, 'x'));
  WithFileSizeLimit(1024, [&] { form->EndSession(); });
  EXPECT_TRUE(form->Closed());
  form->FormDestroy();
  EXPECT_EQ(app.Read("おるばんた書きかけ.txt"), "'\r\nearlier");
}

TEST_F(DocumentTest, GoToLine) {
  // 13 rows; each answer is checked against the 0-based caret row, always at column 0.
  form->edtMain.SetText("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13");
  // Traced: full-width １２ gives row 11; 14 lies past the end and lands on row 12, the last; abc
  // and the empty answer expect row 12, where the previous case left the caret.
  struct Case {
    const char* answer;
    int expectedRow;  // 0-based caret row afterwards
  } cases[] = {
      {"１２", 11}, {"3", 2}, {"13", 12}, {"14", 12}, {"abc", 12}, {"", 12}, {"2", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ui.inputs = {Sj(c.answer)};
    form->mnuMoveClick();
    EXPECT_EQ(form->edtMain.CaretRow(), c.expectedRow);
    EXPECT_EQ(form->edtMain.CaretCol(), 0);
  }
  EXPECT_EQ(Utf8(ui.prompts.back().text), "指定行へ移動|行数の入力");
}

}  // namespace
}  // namespace orv::test
