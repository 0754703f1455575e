// The window's recovery journal: what a window that died without saving leaves is offered at
// the next start, recovered modified, discarded or looked at first; what a living window or a
// save leaves is never offered.

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "ShellFixture.h"
#include "recovery/RecoveryFolder.h"
#include "shell/DocumentJournal.h"

namespace orv::test {
namespace {

// Answers queued in ui.choices for the question asked at start; the numbers are the replies handed
// back.
enum Choice { kRecover = 0, kShow = 1, kDiscard = 2 };

// Every window here, parent or child, uses the one recovery folder under state, so journals left
// by a child are found by the next start in the parent.
class DocumentRecoveryTest : public ShellTest {
 protected:
  void SetUp() override { app.Write("orvanta.exe", ""); }

  // Starts a window in the order FormCreate then FormShow; the recovery question has been asked
  // and answered by the time this returns.
  std::unique_ptr<TfrmOrvedit> StartWithJournal(std::vector<std::string> args = {}) {
    TOrveditEnvironment env;
    env.appPath = app.Path();
    env.args = std::move(args);
    env.recoveryPath = state.Path() + "recovery";
    auto form = std::make_unique<TfrmOrvedit>(ui, env);
    form->FormCreate();
    form->FormShow();
    return form;
  }

  // A window in another process types `typed` into the document (untitled when empty), waits
  // until its journal is on disk and then dies without a word, as under kill -9. With
  // `stayAlive` it lives on until Reap.
  pid_t WindowThatDies(const std::string& document, const std::string& typed,
                       bool stayAlive = false) {
    // The child has its own ScriptedUi and form and ends with _exit, which runs no destructors or
    // exit handlers, so the window never closes normally and its journal stays behind.
    const pid_t child = fork();
    if (child == 0) {
      ScriptedUi childUi;
      TOrveditEnvironment env;
      env.appPath = app.Path();
      if (!document.empty()) env.args = {document};
      env.recoveryPath = state.Path() + "recovery";
      TfrmOrvedit* form = new TfrmOrvedit(childUi, env);  // never destroyed: the process dies
      form->FormCreate();
      // The caret at the document's start puts the typed text before the first row, which gives
      // recovered texts such as 追加した一行目.
      form->edtMain.SetCaret(0, 0);
      Type(form->edtMain, typed);
      // Flush puts the journal on disk before the process ends.
      form->Journal()->Flush();
      // pause blocks until a signal arrives; the SIGKILL from Reap ends it.
      if (stayAlive) pause();
      _exit(0);
    }
    // A dying child is waited for here, so it has exited before the parent starts a window.
    if (!stayAlive) Reap(child, false);
    return child;
  }
  // With kill the child gets SIGKILL first; waitpid then blocks until it has exited, and its
  // status is not looked at.
  void Reap(pid_t child, bool kill) {
    if (kill) ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
  }
  // A folder that cannot be opened reads as no journals; the reason is not examined.
  std::vector<JournalListing> Journals() const {
    std::string reason;
    auto folder = RecoveryFolder::Open(state.Path() + "recovery", &reason);
    return folder ? folder->List() : std::vector<JournalListing>{};
  }
  // Counts the entries of recovery/discarded, where put-aside journals go; 0 while that folder
  // does not exist.
  std::size_t Discarded() const {
    const std::string path = state.Path() + "recovery/discarded";
    if (!std::filesystem::exists(path)) return 0;
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path)) ++count;
    return count;
  }
  std::string Text(TfrmOrvedit& form) const { return Utf8(form.edtMain.Text()); }
  // Clearing the modified flag first leaves the close no unsaved text to ask about.
  void End(std::unique_ptr<TfrmOrvedit>& form) {
    form->edtMain.SetModified(false);
    Stop(form);
  }

  TempFolder state;
};

TEST_F(DocumentRecoveryTest, TheTextOfAWindowThatDiedIsRecoveredModifiedAndSavedByteForByte) {
  app.Write("doc.ovt", Sj("一行目\r\n二行目\r\n"));
  // The child opens doc.ovt, types at its start and dies.
  WindowThatDies(app / "doc.ovt", "追加した");

  ui.choices = {kRecover};
  auto form = StartWithJournal({app / "doc.ovt"});
  ASSERT_EQ(ui.Texts("AskChoice").size(), 1u);
  EXPECT_TRUE(Utf8(ui.Texts("AskChoice")[0])
                  .starts_with("保存されていない変更が見つかりました（最終更新: "))
      << Utf8(ui.Texts("AskChoice")[0]);
  EXPECT_EQ(Text(*form), "追加した一行目\r\n二行目\r\n");
  EXPECT_TRUE(form->edtMain.Modified());
  EXPECT_EQ(Caption(*form), "doc.ovt-*おるばんたエディタ");
  EXPECT_EQ(app.Read("doc.ovt"), Sj("一行目\r\n二行目\r\n")) << "nothing written before a save";
  // The old journal is put aside once the recovered text has a journal of its own.
  EXPECT_EQ(Discarded(), 1u);
  ASSERT_EQ(Journals().size(), 1u);
  // The one remaining journal is the new window's own.
  EXPECT_EQ(Journals()[0].Name, form->Journal()->CurrentName());

  // doc.ovt is named, so the save needs no dialog; after it and a Flush no journal is left.
  form->mnuSaveClick();
  EXPECT_EQ(app.Read("doc.ovt"), Sj("追加した一行目\r\n二行目\r\n"));
  form->Journal()->Flush();
  EXPECT_TRUE(Journals().empty());
  Stop(form);
  ui.ExpectAllRepliesUsed();
}

TEST_F(DocumentRecoveryTest, DiscardPutsTheJournalAsideAndShowTellsTheDifferenceFirst) {
  app.Write("doc.ovt", Sj("同じ\r\n古い\r\n"));
  struct Case {
    const char* name;
    std::vector<int> choices;
    const char* text;
    std::size_t discarded;
  } cases[] = {
      {"discard", {kDiscard}, "同じ\r\n古い\r\n", 1},
      {"show, then recover", {kShow, kRecover}, "同じ\r\n新しい\r\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh ui and an empty recovery folder, so the first case's journal
    // and put-aside copy do not count in the second.
    ui = ScriptedUi();
    std::filesystem::remove_all(state.Path() + "recovery");
    {
      // As in WindowThatDies, but the child replaces the second row instead of typing at the
      // start; in Shift-JIS the two 2-byte characters and CR LF put that row at byte 6.
      const pid_t child = fork();
      if (child == 0) {
        ScriptedUi childUi;
        TOrveditEnvironment env{
            app.Path(), app.Path(), "orvedit", {app / "doc.ovt"}, state.Path() + "recovery", {}};
        TfrmOrvedit* form = new TfrmOrvedit(childUi, env);
        form->FormCreate();
        form->edtMain.SetSelection(6, 10);  // 古い
        form->edtMain.SetSelText(Sj("新しい"));
        form->Journal()->Flush();
        _exit(0);
      }
      Reap(child, false);
    }
    // Show asks the question again after its message, so that case needs a second reply.
    ui.choices.assign(c.choices.begin(), c.choices.end());
    auto form = StartWithJournal({app / "doc.ovt"});
    EXPECT_EQ(Text(*form), c.text);
    // Discarding and recovering both put the old journal aside, so both cases count one.
    EXPECT_EQ(Discarded(), c.discarded);
    if (c.choices.front() == kShow) {
      // One message shows the changed row, removed and added.
      ASSERT_EQ(ui.Texts("ShowMessage").size(), 1u);
      EXPECT_EQ(Utf8(ui.Texts("ShowMessage")[0]),
                "保存されている文書と、復元される文章の違い:\r\n－ 古い\r\n＋ 新しい");
    }
    End(form);
    ui.ExpectAllRepliesUsed();
  }
}

TEST_F(DocumentRecoveryTest, ADocumentChangedSinceIsToldAndTheJournalsTextRecovered) {
  app.Write("doc.ovt", "before\r\n");
  WindowThatDies(app / "doc.ovt", "typed ");
  // The file is rewritten after the child died; recovery still gives the journal's text over the
  // old content, and the question mentions the change.
  app.Write("doc.ovt", "written elsewhere\r\n");
  ui.choices = {kRecover};
  auto form = StartWithJournal({app / "doc.ovt"});
  EXPECT_EQ(Text(*form), "typed before\r\n");
  EXPECT_NE(Utf8(ui.Texts("AskChoice").at(0)).find("ほかで書き換えられています"), std::string::npos)
      << Utf8(ui.Texts("AskChoice").at(0));
  End(form);
}

TEST_F(DocumentRecoveryTest, AtAStartWithoutADocumentUntitledTextsAreOfferedToo) {
  // An empty document name makes the child's window untitled.
  WindowThatDies("", "無題の文章");
  ui.choices = {kRecover};
  auto form = StartWithJournal();
  EXPECT_EQ(Text(*form), "無題の文章");
  EXPECT_EQ(Caption(*form), "無題-*おるばんたエディタ");
  EXPECT_TRUE(Utf8(ui.Texts("AskChoice").at(0)).ends_with("文書: 無題"));
  End(form);
}

// Offered at a start without a document, a UTF-8 document's text is saved as UTF-8 LF again.
TEST_F(DocumentRecoveryTest, ARecoveredDocumentIsSavedInItsFilesEncoding) {
  // Written as raw UTF-8 with LF breaks, not through Sj.
  app.Write("doc.ovt", "一行目\n二行目\n");
  WindowThatDies(app / "doc.ovt", "追加した");
  ui.choices = {kRecover};
  // No document is named at this start: recovering brings doc.ovt back as the name, so the save
  // below writes there with no saveFiles reply queued.
  auto form = StartWithJournal();
  EXPECT_EQ(Text(*form), "追加した一行目\r\n二行目\r\n");
  form->mnuSaveClick();
  EXPECT_EQ(app.Read("doc.ovt"), "追加した一行目\n二行目\n");
  End(form);
  ui.ExpectAllRepliesUsed();
}

TEST_F(DocumentRecoveryTest, OpeningADocumentOffersItsJournalOnly) {
  app.Write("doc.ovt", "doc\r\n");
  app.Write("other.ovt", "other\r\n");
  WindowThatDies(app / "doc.ovt", "lost ");
  // Starting with other.ovt asks nothing, though doc.ovt's journal is in the folder.
  auto form = StartWithJournal({app / "other.ovt"});
  EXPECT_TRUE(ui.Texts("AskChoice").empty()) << "another document's journal waits for it";

  ui.openFiles = {app / "doc.ovt"};
  ui.choices = {kRecover};
  // Opening doc.ovt through the menu brings its journal up.
  form->mnuOpenClick();
  EXPECT_EQ(Text(*form), "lost doc\r\n");
  EXPECT_TRUE(form->edtMain.Modified());
  End(form);
  ui.ExpectAllRepliesUsed();
}

TEST_F(DocumentRecoveryTest, AJournalOfALiveWindowIsNeverOffered) {
  app.Write("doc.ovt", "a\r\n");
  // The child waits in pause with its journal written, a writer still alive.
  const pid_t live = WindowThatDies(app / "doc.ovt", "typing", /*stayAlive=*/true);
  // Its journal is there once it has been synced; it is not offered while its writer lives.
  for (int i = 0; i < 200 && Journals().empty(); ++i) usleep(10'000);
  ASSERT_EQ(Journals().size(), 1u);
  auto form = StartWithJournal({app / "doc.ovt"});
  EXPECT_TRUE(ui.Texts("AskChoice").empty());
  EXPECT_EQ(Text(*form), "a\r\n");
  End(form);
  EXPECT_EQ(Journals().size(), 1u) << "left alone";

  // Once the writer is killed the same journal is offered, and recovering puts the typed text
  // before the file's a.
  Reap(live, /*kill=*/true);
  ui.choices = {kRecover};
  form = StartWithJournal({app / "doc.ovt"});
  EXPECT_EQ(Text(*form), "typinga\r\n");
  End(form);
}

TEST_F(DocumentRecoveryTest, SavingOrLettingTheTextGoRemovesTheJournalAndCancelKeepsIt) {
  auto form = StartWithJournal();
  // The window is untitled, so the saved text it is compared with is empty.
  Type(form->edtMain, "abc");
  form->Journal()->Flush();
  EXPECT_EQ(Journals().size(), 1u) << "the first edit starts a journal";

  // Undo back to the empty text ends the journal; each look at the folder follows a Flush so the
  // file changes are on disk.
  form->edtMain.Undo();
  form->Journal()->Flush();  // and the journals it ended
  EXPECT_TRUE(Journals().empty()) << "an undo back to the saved text removes it";

  Type(form->edtMain, "abc");
  // Cancel in the New prompt keeps the text, so the journal stays.
  ui.yesNoCancel = {TModalResult::Cancel};
  form->mnuNewClick();
  form->Journal()->Flush();
  EXPECT_EQ(Journals().size(), 1u) << "Cancel keeps the text and its journal";

  ui.yesNoCancel = {TModalResult::No};
  form->mnuNewClick();
  form->Journal()->Flush();
  EXPECT_TRUE(Journals().empty()) << "\"No\" and New remove it";

  Type(form->edtMain, "def");
  // Untitled, so Save asks for a name; saved.ovt is the reply.
  ui.saveFiles = {app / "saved.ovt"};
  form->mnuSaveClick();
  form->Journal()->Flush();
  EXPECT_TRUE(Journals().empty()) << "a save removes it";

  Type(form->edtMain, "ghi");
  ui.yesNoCancel = {TModalResult::No};
  // No Flush after Stop: the close itself leaves the folder empty.
  Stop(form);
  EXPECT_TRUE(Journals().empty()) << "\"No\" on close removes it";
  // Journals ended this way are removed, not put aside.
  EXPECT_EQ(Discarded(), 0u);
  ui.ExpectAllRepliesUsed();
}

TEST_F(DocumentRecoveryTest, ATextReplacedWithoutAQuestionIsOfferedAtTheNextStart) {
  app.Write("other.ovt", "other\r\n");
  auto form = StartWithJournal();
  Type(form->edtMain, "unsaved work");
  form->LoadFile(app / "other.ovt");  // a macro's "open": no question
  // End clears the flag and closes; the journal of the replaced text remains in the folder.
  End(form);

  ui.choices = {kRecover};
  // The next untitled start offers it, and recovering gives the text back.
  form = StartWithJournal();
  EXPECT_EQ(Text(*form), "unsaved work");
  End(form);
  ui.ExpectAllRepliesUsed();
}

TEST_F(DocumentRecoveryTest, ADamagedJournalIsRefusedWithAMessageAndPutAside) {
  // 300 bytes of q, so a byte 100 into the typed text lies well inside its record.
  const std::string typed(300, 'q');
  WindowThatDies("", typed);
  ASSERT_EQ(Journals().size(), 1u);
  const std::string path = state.Path() + "recovery/" + Journals()[0].Name;
  std::string bytes = ReadFileBytes(path);
  ASSERT_NE(bytes.find(typed), std::string::npos);
  bytes[bytes.find(typed) + 100] ^= 0x55;  // within the snapshot's record
  // q is 0x71 and XOR 0x55 makes it 0x24; the record keeps its length but not its bytes.
  WriteFileBytes(path, bytes);

  // The start asks nothing, shows one message, puts the journal aside and opens an empty untitled
  // text.
  auto form = StartWithJournal();
  EXPECT_TRUE(ui.Texts("AskChoice").empty());
  ASSERT_EQ(ui.Texts("ShowMessage").size(), 1u);
  EXPECT_TRUE(Utf8(ui.Texts("ShowMessage")[0]).starts_with("復元用の記録"))
      << Utf8(ui.Texts("ShowMessage")[0]);
  EXPECT_EQ(Discarded(), 1u);
  EXPECT_EQ(Text(*form), "");
  End(form);
}

TEST_F(DocumentRecoveryTest, AJournalThatCannotBeWrittenIsToldOnceAndEditingGoesOn) {
  auto form = StartWithJournal();
  // Under a 64-byte file size limit, writing the 200 typed bytes fails.
  WithFileSizeLimit(64, [&] {
    Type(form->edtMain, std::string(200, 'x'));
    form->Journal()->Flush();
    Type(form->edtMain, "y");
    // By the time y is typed the status bar holds the warning.
    const std::string warning = Utf8(form->StatusText());
    EXPECT_TRUE(warning.starts_with("復元用の記録を書けません。")) << warning;
    // After the status is cleared, the next edit and flush under the same limit put nothing new
    // there.
    form->SetStatusText("");
    Type(form->edtMain, "z");
    form->Journal()->Flush();
  });
  EXPECT_EQ(form->StatusText(), "") << "told once";
  // Editing is unaffected: all 202 typed characters are there.
  EXPECT_EQ(Text(*form), std::string(200, 'x') + "yz");
  End(form);
}

TEST_F(DocumentRecoveryTest, TheWorkInProgressFileTakesTheTextOverFromTheJournal) {
  // "書きかけ終了", then the end of the session (which keeps the text modified).
  const std::function<void(TfrmOrvedit&)> ends[] = {
      [](TfrmOrvedit& form) { form.mnuKakikakeCloseClick(); },
      [](TfrmOrvedit& form) { form.EndSession(); }};
  for (const auto& end : ends) {
    auto form = StartWithJournal();
    // SelectAll makes the typed text replace whatever the start loaded.
    form->edtMain.SelectAll();
    Type(form->edtMain, "途中まで");
    end(*form);
    EXPECT_TRUE(form->Closed());
    // FormDestroy then reset, so the window is gone before the folder is looked at.
    form->FormDestroy();
    form.reset();
    EXPECT_TRUE(Journals().empty());

    form = StartWithJournal();
    EXPECT_TRUE(ui.Texts("AskChoice").empty());
    EXPECT_EQ(Text(*form), "途中まで");
    End(form);
  }
}

}  // namespace
}  // namespace orv::test
