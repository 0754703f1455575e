#include "macros/ClipboardTab.h"

#include "editor/EditorEx.h"
#include "forms/ClipHistory.h"
#include "foundation/files.h"
#include "macros/ToolTexts.h"
#include "platform/Ui.h"
#include "shell/EditorHost.h"

namespace orv {

TClipboardTab::TClipboardTab(TEditorHost& host) : host_(host) {
  host.Hooks().ClipHistoryChanged = [this] { Changed(); };
  host.RegisterDragSource("lstClipbrd", [this] { return DraggedEntry(); });
}

const std::vector<std::string>& TClipboardTab::Entries() const {
  return host_.ClipboardHistory().Entries();
}

void TClipboardTab::Changed() {
  if (itemIndex >= static_cast<int>(Entries().size())) itemIndex = -1;
  ++revision_;
}

void TClipboardTab::btnClipLoadClick() {
  const TToolFiles& files = host_.ToolFiles();
  const std::string path = ToolFileToRead(files.clipbrd, files.clipbrdOrigin);
  if (FileExists(path)) {
    host_.ClipboardHistory().ReadFromFile(path);
    Changed();
  }
  host_.PlayCue(0);
}

void TClipboardTab::btnClipSaveClick() {
  const TToolFiles& files = host_.ToolFiles();
  if (PrepareToolFileWrite(files.clipbrd, files.clipbrdOrigin)) {
    host_.ClipboardHistory().WriteToFile(files.clipbrd);
  }
  host_.PlayCue(0);
}

void TClipboardTab::SpeedButton3Click() {
  if (!host_.Services().AskYesNo(tool_texts::kAskClearHistory)) return;
  host_.ClipboardHistory().Clear();
  Changed();
  host_.PlayCue(4);
}

void TClipboardTab::lstClipbrdDblClick() {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(Entries().size())) return;
  TEditorEx& editor = host_.ActiveEditor();
  editor.SetSelText(Entries()[itemIndex]);
  host_.PlayCue(4);
  host_.SetFocus(ActiveEditorName(host_));
}

std::string TClipboardTab::DraggedEntry() const {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(Entries().size())) return {};
  return Entries()[itemIndex];
}

}  // namespace orv
