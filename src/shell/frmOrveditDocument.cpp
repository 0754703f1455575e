// The document: New, Open, Save, Save As, the recent files, the caption, going to a line,
// dropped files and the work-in-progress file.

#include <array>
#include <chrono>
#include <filesystem>

#include "encoding/EncodingMessages.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "foundation/sjis.h"
#include "platform/FileOps.h"
#include "shell/DocumentJournal.h"
#include "shell/DocumentText.h"
#include "shell/Texts.h"
#include "shell/frmOrvedit.h"

namespace orv {

namespace {

constexpr const char* kEditorDropExtensions = ".lumi.bat.txt.ovt.mml.c.pas.h.dpr.csv.ini.htm.html";
constexpr const char* kShellDropExtensions = ".bat.txt.ovt.mml.c.pas.h.dpr.csv.ini.htm.html";

std::string CurrentFolder() {
  std::error_code ec;
  const std::string cwd = std::filesystem::current_path(ec).string();
  return ec ? std::string() : IncludeTrailingPathDelimiter(FromOsPath(cwd).value_or(""));
}

}  // namespace

std::string TfrmOrvedit::DialogFolder() const {
  return fileName_.empty() ? CurrentFolder() : ExtractFilePath(fileName_);
}

// The modified prompt: true when the operation may go on.
bool TfrmOrvedit::ConfirmSave(Wording wording) {
  if (!ActiveEditor().Modified() || endingSession_) return true;
  std::string question;
  switch (wording) {
    case Wording::New:
      question = texts::kAskSaveBeforeNew;
      break;
    case Wording::Open:
      question = "\"" + (fileName_.empty() ? std::string(texts::kUntitled) : fileName_) + "\"" +
                 texts::kAskSaveModified;
      break;
    case Wording::Drop:
      question = texts::kAskSaveBeforeDrop;
      break;
  }
  switch (ui_.AskYesNoCancel(question)) {
    case TModalResult::Cancel:
      return false;
    case TModalResult::No:
      if (journal_) journal_->LetGo();
      return true;
    case TModalResult::Yes:
      break;
  }
  // A save that fails or a Save As that is cancelled keeps the document: nothing goes on.
  if (fileName_.empty()) return SaveDocumentAs() && !fileName_.empty();
  return SaveDocument();
}

// Reads a file into the editor as the document's text, in its encoding; a file that is no text
// is said so and remembered, so that a save asks before it replaces the file with less.
void TfrmOrvedit::ReadDocument(TEditorEx& editor, const std::string& path,
                               std::optional<TextEncoding> chosen) {
  TLoadLoss loss;
  TransferDocument(false, [&](const FileProgress& progress) {
    document_.Read(LoadDocument(editor, path, progress, chosen, &loss));
  });
  lossyFile_ = loss.Any() ? path : std::string();
  if (loss.Any()) status_ = texts::kLoadLossStatus;
}

// Before a save replaces the file at path: true when it may.
bool TfrmOrvedit::ConfirmReplace(const std::string& path) {
  if (!lossyFile_.empty() && lossyFile_ == path && !ui_.AskYesNo(texts::kAskReplaceLossy)) {
    return false;
  }
  return !IsReadOnlyFile(path) || ui_.AskYesNo(texts::kAskOverwriteReadOnly);
}

bool TfrmOrvedit::LoadIntoActiveEditor(const std::string& path,
                                       std::optional<TextEncoding> chosen) {
  try {
    ReadDocument(ActiveEditor(), path, chosen);
  } catch (const Error& error) {
    ui_.ShowMessage(error.what());
    return false;
  }
  ActiveEditor().SetModified(false);
  return true;
}

void TfrmOrvedit::TransferDocument(bool writing,
                                   const std::function<void(const FileProgress&)>& work) {
  if (transferring_) {  // within another read or write: that one shows the progress
    work(FileProgress());
    return;
  }
  using Clock = std::chrono::steady_clock;
  constexpr auto kProgressDelay = std::chrono::milliseconds(500);
  constexpr auto kProgressInterval = std::chrono::milliseconds(100);
  const auto start = Clock::now();
  auto lastShown = start;
  bool shown = false;
  const FileProgress progress = [&](std::uint64_t done, std::uint64_t total) {
    const auto now = Clock::now();
    if (now - start < kProgressDelay || (shown && now - lastShown < kProgressInterval)) return;
    lastShown = now;
    shown = true;
    const std::uint64_t percent =
        total == 0 ? 100 : std::min<std::uint64_t>(done * 100 / total, 100);
    status_ = (writing ? texts::kWritingProgress : texts::kReadingProgress) +
              std::to_string(percent) + "%";
    if (viewHooks.PaintWhileBusy) viewHooks.PaintWhileBusy();
  };
  // Ends the operation however `work` ends: the held input then goes on.
  struct Ending {
    TfrmOrvedit& form;
    const std::string statusBefore;
    const bool& shown;
    ~Ending() {
      form.transferring_ = false;
      if (shown) form.status_ = statusBefore;
      if (form.viewHooks.Transferring) form.viewHooks.Transferring(false);
    }
  } ending{*this, status_, shown};
  transferring_ = true;
  if (viewHooks.Transferring) viewHooks.Transferring(true);
  work(progress);
}

void TfrmOrvedit::LoadFile(const std::string& path) {
  TEditorEx& editor = ActiveEditor();
  ReadDocument(editor, path);
  editor.SetModified(false);
  SetFileName(path);
}

void TfrmOrvedit::WriteCopy(const std::string& path, SaveTarget target) {
  TransferDocument(true, [&](const FileProgress& progress) {
    SaveEditorText(path, ActiveEditor(), progress, target);
  });
}

void TfrmOrvedit::WriteDocumentCopy(const std::string& path) {
  TransferDocument(true, [&](const FileProgress& progress) {
    SaveDocumentText(path, ActiveEditor(), document_, progress);
  });
}

std::string TfrmOrvedit::ReadInsertText(const std::string& path) { return ReadInsertedText(path); }

void TfrmOrvedit::edtMainChange() { UpdateCaption(); }

void TfrmOrvedit::UpdateCaption() {
  const std::string name = fileName_.empty() ? texts::kUntitled : ExtractFileName(fileName_);
  Caption = name + (ActiveEditor().Modified() ? "-*" : "-") + modeName_ + texts::kEditorWord;
  ui_.SetApplicationTitle(Caption);
}

void TfrmOrvedit::SetFileName(const std::string& name) {
  fileName_ = name;
  UpdateCaption();
  RecentFiles.Add(name);
  RebuildRecentMenus();
}

void TfrmOrvedit::RebuildRecentMenus() {
  // The newest entry first; each item hands its entry's index to the command.
  std::vector<TMenuItem> recent, history;
  const std::vector<std::string>& entries = RecentFiles.Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    TMenuItem item;
    item.caption = entries[i];
    item.command = "mnuRecent";
    item.tag = static_cast<int>(i);
    item.name = "mnuRecent" + std::to_string(i);
    recent.insert(recent.begin(), item);
    item.name = "popHistory" + std::to_string(i);
    history.insert(history.begin(), item);
  }
  Menu.SetItems("mnuOpenRecent", std::move(recent));
  popHistory.SetRoots(std::move(history));
  Menu.SetVisible("mnuOpenRecent", !entries.empty());
}

void TfrmOrvedit::RecentItemClick(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= RecentFiles.Entries().size()) return;
  const std::string path = RecentFiles.Entries()[static_cast<std::size_t>(index)];
  if (!ConfirmSave(Wording::Open)) return;
  // Saving under a new name may have dropped the oldest entry: the index is stale by now.
  RecentFiles.MoveToEnd(path);
  RebuildRecentMenus();
  if (!LoadIntoActiveEditor(path)) return;
  SetFileName(path);
  GoToLine(0);
  OfferRecovery(path);
}

void TfrmOrvedit::GoToLine(int line) {
  TEditorEx& editor = ActiveEditor();
  SetFocus(&editor == &edtSub ? kEdtSub : kEdtMain);
  if (line < 0 || line > editor.RowCount()) return;
  if (line == 0) {
    editor.SetTopRow(0);
    editor.SetCaret(editor.CaretRow(), 0);
    return;
  }
  editor.ScrollBy(line - (editor.CaretRow() + 1));
  editor.SetCaret(line - 1, 0);
}

// ------------------------------------------------------------------------- commands

void TfrmOrvedit::mnuNewClick() {
  if (!ConfirmSave(Wording::New)) return;
  // LoadText("") rather than Clear(): Clear() hands the buffer a null view, which the
  // sanitizer builds stop on.
  ActiveEditor().LoadText("");
  ActiveEditor().SetModified(false);
  document_.New();
  SetFileName("");
  registries_.NewDocument();
  ApplyImeMode();
}

void TfrmOrvedit::mnuOpenClick() {
  if (ConfirmSave(Wording::Open)) {
    TFileDialogRequest request;
    request.initialDir = DialogFolder();
    request.filter = OpenFilter;
    request.defaultExt = OpenDefaultExt;
    if (const std::optional<std::string> path = ui_.OpenFileDialog(request)) {
      if (LoadIntoActiveEditor(*path)) {
        SetFileName(*path);
        ModeFromExtension();
        GoToLine(0);
        ActiveEditor().SetModified(false);
        UpdateCaption();
        OfferRecovery(*path);
      }
    }
  }
  ApplyImeMode();
}

bool TfrmOrvedit::SaveDocument() {
  if (fileName_.empty()) return SaveDocumentAs();
  return SaveDocumentTo(fileName_);
}

// The document takes the name only once its text is there: a failed write leaves it named as
// it was, so the next save does not go to a place that cannot be written.
bool TfrmOrvedit::SaveDocumentTo(std::string path) {
  if (!ConfirmReplace(path) || !ConfirmConversion(path)) return false;
  try {
    TransferDocument(true, [&](const FileProgress& progress) {
      SaveDocumentText(path, ActiveEditor(), document_, progress);
    });
  } catch (const Error& error) {
    ui_.ShowMessage(error.what());
    return false;
  }
  document_.Saved();
  ActiveEditor().SetModified(false);
  lossyFile_.clear();
  SetFileName(path);
  PlayCue(TCue::Pu);
  ApplyImeMode();
  return true;
}

void TfrmOrvedit::mnuSaveClick() { SaveDocument(); }

std::string TfrmOrvedit::ProposedSaveAsName() {
  if (!fileName_.empty()) return ExtractFileName(fileName_);
  TEditorEx& editor = ActiveEditor();
  if (editor.TextLength() == 0) return {};
  return ProposeSaveAsName(editor.RowText(0));
}

bool TfrmOrvedit::SaveDocumentAs() {
  TFileDialogRequest request;
  request.initialDir = DialogFolder();
  request.fileName = ProposedSaveAsName();
  request.filter = SaveFilter;
  request.defaultExt = SaveDefaultExt;
  request.overwritePrompt = true;
  const std::optional<std::string> path = ui_.SaveFileDialog(request);
  return path && SaveDocumentTo(*path);
}

void TfrmOrvedit::MnuSaveAsClick() { SaveDocumentAs(); }

void TfrmOrvedit::mnuCloseClick() { Close(); }

void TfrmOrvedit::mnuKakikakeClick() { Flip(&TOptions::closeToWorkInProgress); }

void TfrmOrvedit::mnuDelBakClick() { Flip(&TOptions::deleteRunCopies); }

void TfrmOrvedit::mnuInsDropFileClick() { Flip(&TOptions::insertDroppedFiles); }

// ------------------------------------------------------------------------- dropped files

void TfrmOrvedit::EditorFileDrop(const std::vector<std::string>& files, bool fromEditor) {
  if (files.empty()) return;
  if (options_.insertDroppedFiles) {
    const std::string_view known = fromEditor ? kEditorDropExtensions : kShellDropExtensions;
    for (const std::string& path : files) {
      const std::string ext = ToLowerMb(ExtractFileExt(path));
      if (ext.empty() || known.find(ext) == std::string_view::npos) {
        const std::string question =
            ExtractFileName(path) + texts::kDropNotText + "\r\n" + texts::kDropInsertQuestion;
        if (!ui_.AskYesNo(question)) continue;
      }
      std::string text;
      try {
        text = ReadInsertedText(path);
      } catch (const EncodingRefusal& refusal) {
        ui_.ShowMessage(refusal.what());
        continue;
      } catch (const Error&) {
        ui_.ShowMessage(path + texts::kDropLoadFailed);
        continue;
      }
      ActiveEditor().SetSelText(text);
    }
    return;
  }
  const std::string& path = files.front();
  if (!ConfirmSave(Wording::Drop)) return;
  try {
    ReadDocument(ActiveEditor(), path);
  } catch (const EncodingRefusal& refusal) {
    ui_.ShowMessage(refusal.what());
    return;
  } catch (const Error&) {
    ui_.ShowMessage(path + texts::kDropLoadFailed);
    return;
  }
  ActiveEditor().SetModified(false);
  SetFileName(path);
  if (fromEditor) ModeFromExtension();
}

// --------------------------------------------------------------------- work in progress

bool TfrmOrvedit::WriteWorkInProgress(bool markAsModified) {
  // The name line goes into the file only: the editor's text stays as the user left it, so
  // a failed write changes nothing. The text is written as it stands, from the editor, in
  // Shift-JIS; the file's own format goes beside it, for the next save after the restore.
  const std::string head = WorkInProgressHead(fileName_);
  const TextBuffer& buffer = ActiveEditor().Buffer();
  const std::array<std::string_view, 2> text = buffer.Pieces();
  const std::string_view pieces[] = {head, text[0], text[1]};
  const std::string format = document_.Record(static_cast<std::size_t>(buffer.Length()));
  try {
    TransferDocument(true, [&](const FileProgress& progress) {
      SaveOwnFile(WorkInProgressPath(), pieces, progress);
    });
    SaveOwnFile(WorkInProgressFormatPath(), format);
    if (markAsModified) {
      SaveOwnFile(WorkInProgressMarkerPath(), "");
    } else if (FileExists(WorkInProgressMarkerPath())) {
      DeleteFileAt(WorkInProgressMarkerPath());
    }
  } catch (const Error& error) {
    if (!endingSession_) ui_.ShowMessage(error.what());
    return false;
  }
  return true;
}

void TfrmOrvedit::DeleteWorkInProgress() {
  if (FileExists(WorkInProgressPath())) DeleteFileAt(WorkInProgressPath());
  if (FileExists(WorkInProgressMarkerPath())) DeleteFileAt(WorkInProgressMarkerPath());
  if (FileExists(WorkInProgressFormatPath())) DeleteFileAt(WorkInProgressFormatPath());
}

void TfrmOrvedit::mnuKakikakeCloseClick() {
  // Restored unmodified, the text would be closed next time without a question and the file
  // deleted: the edits would be gone. An untitled text has no file that holds it at all.
  const bool unsaved = ActiveEditor().Modified() || edtMain.Modified() ||
                       (fileName_.empty() && edtMain.TextLength() > 0);
  if (!WriteWorkInProgress(unsaved)) return;
  KakikakeSaved = true;
  KakikakeClosing = true;
  edtMain.SetModified(false);
  Close();
}

void TfrmOrvedit::RestoreWorkInProgress() {
  const std::string path = WorkInProgressPath();
  if (!FileExists(path)) return;
  std::string text;
  if (!LoadText(path, text)) return;
  const TWorkInProgress restored = ParseWorkInProgress(text);
  edtMain.LoadText(restored.text);
  // A file written before formats were kept has none: its text is Shift-JIS CR LF.
  std::string format;
  if (FileExists(WorkInProgressFormatPath())) {
    try {
      format = ReadFileBytes(WorkInProgressFormatPath());
    } catch (const Error&) {
      // The text still comes back; without its format it is taken as Shift-JIS.
    }
  }
  document_.Restore(format, static_cast<std::size_t>(edtMain.Buffer().Length()));
  SetFileName(restored.name);
  const bool signalled = FileExists(WorkInProgressMarkerPath());
  edtMain.SetModified(signalled);
  if (signalled) DeleteFileAt(WorkInProgressMarkerPath());
  UpdateCaption();
}

}  // namespace orv
