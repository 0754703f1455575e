#pragma once

// The recovery journal of the window's document. It follows the text through the text's
// watchers: the first edit away from the saved text starts a journal, every edit after it is
// recorded, a save (or an undo back to the saved text) removes it. The window tells it the
// few things the text cannot: that the user let the unsaved text go ("No" to the save
// question), and that a text without edits is unsaved all the same (a recovered one).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/DocWatcher.h"
#include "recovery/JournalWriter.h"
#include "recovery/RecoveryFolder.h"

namespace orv {

class TEditorEx;

class TDocumentJournal : public TDocWatcher {
 public:
  // What a journal records besides the text: the document's Shift-JIS path (empty when
  // untitled), the language mode and the file's format, read when a journal starts.
  struct TDocumentFacts {
    std::function<std::string()> Path;
    std::function<std::string()> LanguageMode;
    std::function<std::string()> Format;
  };
  using ProblemSink = std::function<void(const std::string&)>;

  // Watches `editor`'s text until destroyed. A failure to write is told once to `problem`
  // (the status bar); editing goes on.
  TDocumentJournal(TEditorEx& editor, std::shared_ptr<RecoveryFolder> folder, TDocumentFacts facts,
                   ProblemSink problem, JournalTiming timing = {});
  // Ends as a close does: the journal goes when the user let the text go, else it stays.
  ~TDocumentJournal() override;
  TDocumentJournal(const TDocumentJournal&) = delete;
  TDocumentJournal& operator=(const TDocumentJournal&) = delete;

  void TextEdited(const TTextChange& change, const TextBuffer& text) override;
  void TextReplaced(const TextBuffer& text) override;
  void SavePointChanged(bool atSavePoint) override;

  // The user answered "No" to saving the text: when it is replaced or the window closes, its
  // journal goes. Editing it again takes that back.
  void LetGo() { letGo_ = true; }
  // The text is unsaved although nobody edited it (it was recovered): a journal starts now.
  void StartNow();
  // Waits until everything recorded is on disk and the journals ended are gone or finished
  // (or failed).
  void Flush();
  // The file name of the current journal; empty when none runs.
  std::string CurrentName() const;
  RecoveryFolder& Folder() { return *folder_; }

 private:
  void Start();
  void End(JournalEnd end);
  void TellProblem();

  TEditorEx& editor_;
  std::shared_ptr<RecoveryFolder> folder_;
  TDocumentFacts facts_;
  ProblemSink problem_;
  JournalTiming timing_;
  std::unique_ptr<JournalWriter> writer_;
  // Journals still writing out a replaced text; they finish on their own.
  std::vector<std::unique_ptr<JournalWriter>> retiring_;
  bool letGo_ = false;
  bool failed_ = false;  // one warning per failing journal; no new journal until the next save
};

}  // namespace orv
