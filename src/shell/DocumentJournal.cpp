#include "shell/DocumentJournal.h"

#include <algorithm>

#include "editor/EditorEx.h"
#include "editor/TextBuffer.h"
#include "recovery/TextSnapshot.h"

namespace orv {

TDocumentJournal::TDocumentJournal(TEditorEx& editor, std::shared_ptr<RecoveryFolder> folder,
                                   TDocumentFacts facts, ProblemSink problem, JournalTiming timing)
    : editor_(editor),
      folder_(std::move(folder)),
      facts_(std::move(facts)),
      problem_(std::move(problem)),
      timing_(timing) {
  editor_.AddDocWatcher(this);
}

TDocumentJournal::~TDocumentJournal() {
  editor_.RemoveDocWatcher(this);
  End(letGo_ ? JournalEnd::Remove : JournalEnd::Keep);
  retiring_.clear();  // each waits until its journal is written out
}

void TDocumentJournal::TextEdited(const TTextChange& change, const TextBuffer& /*text*/) {
  letGo_ = false;
  if (!writer_) {
    // The journal starts from the text as it is now, this edit included.
    if (!failed_) Start();
    return;
  }
  writer_->RecordEdit(static_cast<std::uint64_t>(change.Offset),
                      static_cast<std::uint64_t>(change.RemovedLength), change.Inserted);
  TellProblem();
}

void TDocumentJournal::TextReplaced(const TextBuffer& /*text*/) {
  // Replaced after the user said "No": gone. Replaced without a question (a macro's "open"
  // or "new"): kept, marked, and offered at the next start.
  End(letGo_ ? JournalEnd::Remove : JournalEnd::Replaced);
  letGo_ = false;
}

void TDocumentJournal::SavePointChanged(bool atSavePoint) {
  if (!atSavePoint) return;
  End(JournalEnd::Remove);
  failed_ = false;
  letGo_ = false;
}

void TDocumentJournal::StartNow() {
  End(JournalEnd::Keep);
  Start();
}

void TDocumentJournal::Start() {
  JournalStart start;
  start.DocumentPath = facts_.Path ? facts_.Path() : std::string();
  start.LanguageMode = facts_.LanguageMode ? facts_.LanguageMode() : std::string();
  start.DocumentFormat = facts_.Format ? facts_.Format() : std::string();
  start.Base = std::make_shared<FrozenSnapshot>(editor_.FreezeText());
  TEditorEx* editor = &editor_;
  TextFreezer freeze = [editor] { return std::make_shared<FrozenSnapshot>(editor->FreezeText()); };
  writer_ = std::make_unique<JournalWriter>(folder_, folder_->NewJournalName(start.DocumentPath),
                                            std::move(start), std::move(freeze), timing_);
}

void TDocumentJournal::End(JournalEnd end) {
  std::erase_if(retiring_, [](const auto& writer) { return writer->Finished(); });
  if (!writer_) return;
  TellProblem();
  writer_->Close(end);
  // The window never waits for the disk: a journal kept may still be writing its snapshot,
  // one removed may be in the middle of a sync.
  retiring_.push_back(std::move(writer_));
}

void TDocumentJournal::Flush() {
  for (const auto& writer : retiring_) writer->Flush();
  if (!writer_) return;
  writer_->Flush();
  TellProblem();
}

std::string TDocumentJournal::CurrentName() const { return writer_ ? writer_->Name() : ""; }

void TDocumentJournal::TellProblem() {
  if (!writer_) return;
  if (std::optional<std::string> problem = writer_->TakeProblem()) {
    failed_ = true;
    if (problem_) problem_(*problem);
  }
}

}  // namespace orv
