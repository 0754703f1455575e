/*
 * Handlers of the make-executable dialog, working on the models the view binds: radioExe picks the
 * program kind, lstMix holds the files to pack, and edtBasicPath holds the common base path
 * derived from them. Files come in by drop, by the add dialog or from a loaded text list, and the
 * list can be saved back as text. btnOKClick turns the list into stored names, checks them, asks
 * for the output file and hands everything to BuildExecutable. A successful build or btnCloseClick
 * sets CloseRequested, which FormShow clears on the next opening.
 */
#include "builder/frmMixFile.h"

#include "builder/BuilderTexts.h"
#include "builder/ExeKinds.h"
#include "builder/MixBuild.h"
#include "editor/EditorEx.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "platform/FileOps.h"
#include "platform/Ui.h"
#include "shell/host/Host.h"

namespace orv {

namespace t = builder_texts;

TfrmMixFile::TfrmMixFile(TDocumentHost& documents, TFeedbackHost& feedback, TSettingsHost& settings)
    : documents_(documents), feedback_(feedback), settings_(settings) {
  for (const TExeKind& kind : ExeKinds()) radioExe.items.push_back(kind.caption);
  // kOrvantaExe is only the starting choice; FormShow picks the kind again from the language mode
  // each time the dialog opens.
  radioExe.itemIndex = kOrvantaExe;
}

void TfrmMixFile::FormShow() {
  CloseRequested = false;
  // The Lumira kinds follow kLumiraRich in ExeKinds() order, so the stored run mode is added to it
  // as an offset; Orvanta mode always gets kOrvantaExe.
  radioExe.itemIndex = documents_.Mode() == TLanguageMode::Orvanta
                           ? kOrvantaExe
                           : kLumiraRich + settings_.Options().lumiraRunMode;
}

void TfrmMixFile::AddFiles(const std::vector<std::string>& files) {
  lstMix.insert(lstMix.end(), files.begin(), files.end());
  UpdateBasePath();
}

void TfrmMixFile::lstMixDropFiles(const std::vector<std::string>& files) { AddFiles(files); }

void TfrmMixFile::UpdateBasePath() {
  // With an empty list the old base path is kept; only btnClearClick empties it.
  if (lstMix.empty()) return;
  edtBasicPath = BasePathOf(lstMix);
}

void TfrmMixFile::btnClearClick() {
  lstMix.clear();
  edtBasicPath.clear();
}

void TfrmMixFile::btnFileAddClick() {
  TFileDialogRequest request;
  request.filter = t::kAnyFilter;
  AddFiles(feedback_.Services().OpenFilesDialog(request));
}

void TfrmMixFile::btnLoadListClick() {
  TFileDialogRequest request;
  request.filter = t::kTextFilter;
  request.defaultExt = "txt";
  const std::optional<std::string> file = feedback_.Services().OpenFileDialog(request);
  if (!file) return;
  std::string text;
  try {
    text = TextFromFileBytes(ReadFileBytes(*file));
  } catch (const Error& error) {
    feedback_.Services().ShowMessage(error.what());
    return;
  }
  // The list is replaced, not added to, and only after the file was read, so a read error leaves
  // it as it was; blank lines are dropped.
  lstMix.clear();
  for (std::string_view line : SplitLines(text)) {
    if (!line.empty()) lstMix.emplace_back(line);
  }
}

void TfrmMixFile::btnSaveListClick() {
  TFileDialogRequest request;
  request.filter = t::kTextFilter;
  request.defaultExt = "txt";
  request.overwritePrompt = true;
  const std::optional<std::string> file = feedback_.Services().SaveFileDialog(request);
  if (!file) return;
  std::string text;
  // Each name is followed by CR LF, the last one included.
  for (const std::string& item : lstMix) text += item + "\r\n";
  try {
    SaveFileSafely(*file, text);
  } catch (const Error& error) {
    feedback_.Services().ShowMessage(error.what());
  }
}

void TfrmMixFile::btnHelpClick() {
  feedback_.Services().ShellOpen(settings_.AppPath() + "doc" + PathDelim + "editor" + PathDelim +
                                 "runtime.htm");
}

void TfrmMixFile::btnHelpRuntimeClick() { feedback_.Services().ShowMessage(t::kHelpRuntime); }

void TfrmMixFile::btnCloseClick() { CloseRequested = true; }

void TfrmMixFile::btnOKClick() {
  Ui& ui = feedback_.Services();
  // No selection (index -1) falls back to the Orvanta kind.
  const int kind = radioExe.itemIndex < 0 ? kOrvantaExe : radioExe.itemIndex;
  const std::vector<std::string> names = StoredNames(lstMix, chkUsePath, edtBasicPath);
  // A duplicate stored name stops the build before any file dialog is shown.
  if (FirstDuplicateName(names)) {
    ui.ShowMessage(t::kDuplicate);
    lstMix.clear();
    return;
  }

  TFileDialogRequest request;
  // The suggested output name is the document's own name with ".exe"; an unsaved document gets no
  // suggestion.
  if (!documents_.FileName().empty()) {
    request.fileName = ChangeFileExt(ExtractFileName(documents_.FileName()), ".exe");
  }
  request.filter = t::kExeFilter;
  request.defaultExt = "exe";
  request.overwritePrompt = true;
  const std::optional<std::string> output = ui.SaveFileDialog(request);
  if (!output) {
    ui.ShowMessage(t::kCancelled);
    return;
  }
  // When ProtectedOutputName yields a name, the chosen output is refused: the message names it and
  // no build starts.
  if (const std::optional<std::string> name = ProtectedOutputName(*output)) {
    ui.ShowMessage(*name + t::kProtected);
    return;
  }

  TMixBuildResult result;
  try {
    // Any exception from the build becomes the generic failure message, so the dialog always
    // reports a result.
    result = BuildExecutable({kind, settings_.AppPath(), settings_.DataPath(),
                              documents_.MainEditor().Text(), lstMix, names, *output,
                              documents_.FileName()});
  } catch (const std::exception&) {
    result = {false, t::kFailed};
  }
  ui.ShowMessage(result.message);
  // Only a successful build closes the dialog; after a failure the list and options stay for
  // another try.
  if (result.built) CloseRequested = true;
}

}  // namespace orv
