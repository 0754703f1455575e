// The window's recovery journal: started with the window, and the offer of what a program
// that ended without saving left behind.

#include "foundation/error.h"
#include "recovery/RecoveryFolder.h"
#include "shell/DocumentJournal.h"
#include "shell/DocumentText.h"
#include "shell/RecoveryOffer.h"
#include "shell/frmOrvedit.h"

namespace orv {

void TfrmOrvedit::StartJournal() {
  if (env_.recoveryPath.empty()) return;
  std::string reason;
  std::shared_ptr<RecoveryFolder> folder = RecoveryFolder::Open(env_.recoveryPath, &reason);
  if (!folder) {
    status_ = reason;  // the editor works on without a safety net, and says so once
    return;
  }
  folder->Purge(std::chrono::system_clock::now());
  // The empty text of a new window is as good as saved: an undo back to it leaves no journal.
  edtMain.SetModified(false);
  // The formats only: the marks belong to the text as it was when the journal began.
  TDocumentJournal::TDocumentFacts facts{[this] { return fileName_; }, [this] { return modeName_; },
                                         [this] { return document_.Record(); }};
  journal_ =
      std::make_unique<TDocumentJournal>(edtMain, std::move(folder), std::move(facts),
                                         [this](const std::string& problem) { status_ = problem; });
}

void TfrmOrvedit::OfferRecovery(const std::string& documentPath) {
  if (!journal_) return;
  RecoveryFolder& folder = journal_->Folder();
  std::vector<JournalListing> journals;
  if (documentPath.empty()) {
    for (JournalListing& listing : folder.List()) {
      if (listing.Orphaned()) journals.push_back(std::move(listing));
    }
  } else {
    journals = folder.Orphans(documentPath);
  }
  if (journals.empty()) return;
  const TDocumentReader readDocument = [](const std::string& path) -> std::optional<std::string> {
    try {
      TEditorEx reader;
      LoadDocument(reader, path);
      return reader.Buffer().Text();
    } catch (const Error&) {
      return std::nullopt;
    }
  };
  if (std::optional<TRecoveredDocument> recovered =
          orv::OfferRecovery(folder, ui_, journals, readDocument)) {
    TakeRecovered(*recovered);
  }
}

void TfrmOrvedit::TakeRecovered(TRecoveredDocument& recovered) {
  // The text it replaces (a work-in-progress text left modified) stays recoverable too.
  if (edtMain.Modified() && journal_->CurrentName().empty()) journal_->StartNow();
  edtMain.LoadText(recovered.Text);
  document_.Restore(recovered.DocumentFormat, static_cast<std::size_t>(edtMain.Buffer().Length()));
  SetFileName(recovered.DocumentPath);
  for (TLanguageMode mode : {TLanguageMode::Orvanta, TLanguageMode::Lumira}) {
    if (recovered.LanguageMode == ModeTraits(mode).modeName) SwitchMode(mode);
  }
  edtMain.SetModified(true);
  // The recovered text is safe in a journal of its own before the old one is put aside.
  journal_->StartNow();
  journal_->Flush();
  std::string notices;
  for (const std::string& notice : recovered.Notices) notices += notice;
  std::string reason;
  if (!journal_->Folder().Discard(recovered.JournalName, &reason)) notices += reason;
  if (!notices.empty()) status_ = notices;
  UpdateCaption();
}

}  // namespace orv
