/*
 * Connects the clipboard tab's list to the window's clipboard history. The tab keeps only a
 * selection index and the last revision it saw, and reads every entry from the host's history on
 * each call. Load and save use the tool-file paths from the settings, and clearing asks first. A
 * double click or a drag puts the selected entry into the active editor.
 */
#include "macros/ClipboardTab.h"

#include "editor/EditorEx.h"
#include "forms/ClipHistory.h"
#include "forms/CommandTable.h"
#include "foundation/files.h"
#include "macros/ToolTexts.h"
#include "platform/Ui.h"
#include "shell/host/Host.h"
#include "shell/host/HostRegistries.h"

namespace orv {

TClipboardTab::TClipboardTab(const THost& host) : host_(host) {
  // A dropped entry goes in as a double click puts it, with its cue and the editor's focus.
  host.window.Registries().AddDragSource(
      "lstClipbrd", [this] { return DraggedEntry(); }, [this] { lstClipbrdDblClick(); });
}

const std::vector<std::string>& TClipboardTab::Entries() const {
  return host_.feedback.ClipboardHistory().Entries();
}

// On a change of the history's revision, a selection that now lies past the end drops to -1. For
// example, index 5 after the history shrank to 3 entries becomes -1, so later reads do not index
// out of range.
std::uint64_t TClipboardTab::Revision() {
  const std::uint64_t history = host_.feedback.ClipboardHistory().Revision();
  if (history != shownHistory_) {
    shownHistory_ = history;
    if (itemIndex >= static_cast<int>(Entries().size())) itemIndex = -1;
  }
  return history;
}

// The cue plays whether or not the file exists, so a missing history file loads nothing and shows
// no message.
void TClipboardTab::btnClipLoadClick() {
  const TToolFiles& files = host_.settings.ToolFiles();
  const std::string path = ToolFileToRead(files.clipbrd, files.clipbrdOrigin);
  if (FileExists(path)) {
    host_.feedback.ClipboardHistory().ReadFromFile(path);
  }
  host_.feedback.PlayCue(TCue::Ki);
}

void TClipboardTab::btnClipSaveClick() {
  const TToolFiles& files = host_.settings.ToolFiles();
  if (PrepareToolFileWrite(files.clipbrd, files.clipbrdOrigin)) {
    host_.feedback.ClipboardHistory().WriteToFile(files.clipbrd);
  }
  host_.feedback.PlayCue(TCue::Ki);
}

void TClipboardTab::SpeedButton3Click() {
  if (!host_.feedback.Services().AskYesNo(tool_texts::kAskClearHistory)) return;
  host_.feedback.ClipboardHistory().Clear();
  host_.feedback.PlayCue(TCue::Pu);
}

// The range is checked again because the history may have changed since Revision was last called.
void TClipboardTab::lstClipbrdDblClick() {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(Entries().size())) return;
  TEditorEx& editor = host_.documents.ActiveEditor();
  editor.SetSelText(Entries()[itemIndex]);
  host_.feedback.PlayCue(TCue::Pu);
  host_.window.SetFocus(ActiveEditorName(host_.documents));
}

std::string TClipboardTab::DraggedEntry() const {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(Entries().size())) return {};
  return Entries()[itemIndex];
}

}  // namespace orv
