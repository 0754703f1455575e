// The frame's own commands: editing, go to line, the toggles, the split view, fonts and editor
// settings, the Help-menu openings, the mouse wheel, activation and the folder changes.

#include <algorithm>

#include "forms/TextBoxModel.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "foundation/sjis.h"
#include "platform/FileOps.h"
#include "platform/IniFile.h"
#include "shell/Texts.h"
#include "shell/frmOrvedit.h"

namespace orv {

// --------------------------------------------------------------------------- editing

void TfrmOrvedit::mnuUndoClick() {
  ActiveEditor().Undo();
  // Undo and redo always act on the active editor, even when a text box has focus, unlike cut,
  // copy and paste below.
  PlayCue(TCue::N);
}

void TfrmOrvedit::mnuRedoClick() {
  ActiveEditor().Redo();
  PlayCue(TCue::N);
}

void TfrmOrvedit::mnuCutClick() {
  // A text box that registries_ knows by the focused control takes the cut; any other focus sends
  // it to the active editor.
  if (TTextBoxModel* box = registries_.TextBox(focusedControl_)) {
    CutSelection(*box, ui_);
  } else {
    ActiveEditor().CutToClipboard();
  }
  PlayCue(TCue::Pi);
  // The history is fed from what the clipboard holds after the cut, not from the selection; when
  // ClipboardText gives no value, nothing is added.
  if (const std::optional<std::string> text = ui_.ClipboardText()) clipHistory_.Add(*text);
}

void TfrmOrvedit::mnuCopyClick() {
  if (TTextBoxModel* box = registries_.TextBox(focusedControl_)) {
    CopySelection(*box, ui_);
  } else {
    ActiveEditor().CopyToClipboard();
  }
  PlayCue(TCue::Pi);
  if (const std::optional<std::string> text = ui_.ClipboardText()) clipHistory_.Add(*text);
}

void TfrmOrvedit::mnuPasteClick() {
  if (TTextBoxModel* box = registries_.TextBox(focusedControl_)) {
    // Messages the text box reports while pasting become the status text; paste adds nothing to
    // the clipboard history.
    PasteClipboard(*box, ui_, [this](std::string_view message) { status_ = message; });
  } else {
    ActiveEditor().PasteFromClipboard();
  }
  PlayCue(TCue::To);
}

void TfrmOrvedit::mnuSelectAllClick() {
  ActiveEditor().SelectAll();
  PlayCue(TCue::Pou);
}

void TfrmOrvedit::mnuMoveClick() {
  const std::string answer = ui_.InputBox(texts::kGoToLineCaption, texts::kGoToLinePrompt, "");
  if (answer.empty()) return;
  // ToHalfWidth is applied before StrToIntDef, and text that still isn't a number gives the
  // default 0, e.g. "abc" calls GoToLine(0).
  GoToLine(StrToIntDef(ToHalfWidth(answer), 0));
}

// --------------------------------------------------------------------------- toggles

void TfrmOrvedit::mnuToolButtonClick() {
  Flip(&TOptions::toolBar);
  // Flip only changes the option; the toggles that take effect at once copy the new value to the
  // frame or editor themselves.
  Frame.toolBarVisible = options_.toolBar;
}

void TfrmOrvedit::mnuOrikaesiClick() {
  Flip(&TOptions::wrap);
  ActiveEditor().SetWordWrap(options_.wrap);
}

void TfrmOrvedit::mnuJapaneseClick() {
  Flip(&TOptions::japaneseInput);
  ApplyImeMode();
}

// These toggles only flip the option; their check marks follow through ShowOptions, which
// RegisterCommands sets as commands_.AfterRun.
void TfrmOrvedit::mnuChangeLineClick() { Flip(&TOptions::formatOnRowChange); }
void TfrmOrvedit::mnuEffectClick() { Flip(&TOptions::soundCues); }
void TfrmOrvedit::mnuHelpUseTabClick() { Flip(&TOptions::helpInTab); }
void TfrmOrvedit::mnuNoRuntimeClick() { Flip(&TOptions::noRuntimeDefault); }
void TfrmOrvedit::mnuUseMouseGestureClick() { Flip(&TOptions::mouseGesture); }
void TfrmOrvedit::mnuRunLineNoClick() { Flip(&TOptions::followRunningLine); }

// ----------------------------------------------------------------------- split view

void TfrmOrvedit::mnuSplitEditClick() {
  Flip(&TOptions::splitView);
  if (options_.splitView) {
    Frame.splitEditVisible = true;
    // The lower editor gets a third of the client height by integer division, e.g. 600 gives 200
    // and 400 gives 133.
    Frame.subEditorHeight = Frame.clientHeight / 3;
    SyncSubEditor();
  } else {
    Frame.splitEditVisible = false;
    Frame.subEditorHeight = 0;
  }
}

void TfrmOrvedit::SyncSubEditor() {
  edtSub.SetProps(edtMain.Props());
  edtSub.OnChange = edtMain.OnChange;
  edtSub.OnCaretMove = edtMain.OnCaretMove;
  edtSub.OnStatusMessage = edtMain.OnStatusMessage;
  edtSub.OnKeyDown = edtMain.OnKeyDown;
  edtSub.OnKeyUp = edtMain.OnKeyUp;
  edtSub.OnKeyPress = edtMain.OnKeyPress;
  edtSub.OnDblClick = edtMain.OnDblClick;
  edtSub.OnDragOver = edtMain.OnDragOver;
  edtSub.OnDragDrop = edtMain.OnDragDrop;
  edtSub.OnDrawLine = edtMain.OnDrawLine;
  // Attaching happens once; later calls, from the font and settings commands, find the text
  // already shared and skip it.
  if (!edtSub.SharesTextWith(edtMain)) edtSub.AttachTo(edtMain);
  // The sub pane takes the rows the main pane showed and the main pane moves one screen down, e.g.
  // top 10 with 20 visible rows gives sub top 10 and main top 30; this happens on every call.
  const int top = edtMain.TopRow();
  edtSub.SetTopRow(top);
  edtMain.SetTopRow(top + edtMain.VisibleRowCount());
  edtSub.SetFountain(edtMain.Fountain());
}

// ------------------------------------------------------------ fonts and editor settings

void TfrmOrvedit::mnuFontClick() {
  // The dialog opens at the editor's font and colour: the platform's dialog has no colour of
  // its own to give back, and any other would repaint the text.
  TEditorProps props = edtMain.Props();
  TFontSpec current;
  current.name = props.FontName;
  current.height = props.FontHeight;
  current.color = props.TextColor;
  current.style = props.FontStyle;
  const std::optional<TFontSpec> font = ui_.PickFont(current);
  if (!font) return;
  // Taken before SetProps because a new font height changes which rows fit on the screen.
  const int caretFromTop = edtMain.CaretRow() - edtMain.TopRow();
  props.FontName = font->name;
  // A positive height from the dialog is used as it is; otherwise the size in points sets it.
  if (font->height > 0) {
    props.FontHeight = font->height;
  } else {
    props.SetFontSizePoints(font->size);
  }
  props.TextColor = font->color;
  props.FontStyle = static_cast<std::uint8_t>(font->style);
  edtMain.SetProps(props);
  SyncSubEditor();
  // The caret's row stays where it was on the screen, as far as the new rows allow.
  const int keep = std::clamp(caretFromTop, 0, std::max(edtMain.VisibleRowCount() - 1, 0));
  // E.g. caret row 50 with top 40 gives 10; if the new font leaves 8 visible rows, keep is 7 and
  // the top becomes 43; max with 0 keeps the top at 0 near the start.
  edtMain.SetTopRow(std::max(edtMain.CaretRow() - keep, 0));
}

void TfrmOrvedit::mnuEditorSettingClick() {
  TEditorProps props = edtMain.Props();
  // The hook is optional; when it is missing or returns false the properties stay as they were.
  if (viewHooks.EditEditorProperties && viewHooks.EditEditorProperties(props)) {
    edtMain.SetProps(props);
  }
  // Written whether the dialog was confirmed or not: from now on the section decides.
  try {
    // An Error from any write skips the remaining keys and EndUpdate and is shown as a message;
    // SyncSubEditor still runs after it.
    Ini->BeginUpdate();
    for (const auto& [key, value] : edtMain.Props().ToKeyValues()) {
      Ini->WriteString(kEditorSection, key, value);
    }
    Ini->EndUpdate();
  } catch (const Error& error) {
    ui_.ShowMessage(error.what());
  }
  SyncSubEditor();
}

// ------------------------------------------------------------------------ Help menu

void TfrmOrvedit::mnuListCommandClick() { ui_.ShellOpen(options_.docDir + "command.htm"); }

void TfrmOrvedit::chkHistoryClick() { ui_.ShellOpen(env_.appPath + "history.txt"); }

void TfrmOrvedit::mnuHomePageClick() {
  if (!webAddresses_.homePage.empty()) ui_.ShellOpen(webAddresses_.homePage);
}

// ------------------------------------------------------------- wheel and activation

void TfrmOrvedit::MouseWheel(int delta) {
  // Wheel turns reach an editor only while one of the two editor panes has focus.
  if (focusedControl_ != kEdtMain && focusedControl_ != kEdtSub) return;
  // One row per turn whatever the delta's size: a positive delta scrolls up one row, zero or
  // negative down one.
  ActiveEditor().ScrollBy(delta > 0 ? -1 : 1);
}

void TfrmOrvedit::FormActivate() {
  Frame.windowActive = true;
  Frame.tabBarActiveColour = true;
}

void TfrmOrvedit::FormDeactivate() {
  Frame.windowActive = false;
  Frame.tabBarActiveColour = false;
  if (viewHooks.RedrawTabBar) viewHooks.RedrawTabBar();
}

// ----------------------------------------------------------------- folder changes

// What both folder changes ask first: the question, the folder picker and the final
// delimiter. "" when the user keeps the setting.
std::string TfrmOrvedit::AskFolder(const std::string& intro, const std::string& current) {
  const std::string question = intro + "\r\n" + texts::kNow + "\"" + current + "\"" + texts::kIsIn +
                               "\r\n" + texts::kAskChangeSetting;
  if (!ui_.AskYesNo(question)) return {};
  const std::optional<std::string> folder = ui_.PickFolder(current);
  if (!folder || folder->empty()) return {};
  // The trailing delimiter lets callers append a file name directly, as in folder + "index.htm".
  return IncludeTrailingPathDelimiter(*folder);
}

void TfrmOrvedit::mnuChangeDocDirClick() {
  const std::string folder = AskFolder(texts::kDocDirIntro, options_.docDir);
  if (folder.empty()) return;
  // A folder without index.htm is taken only if the user agrees; otherwise the old one stays.
  if (!FileExists(folder + "index.htm") && !ui_.AskYesNo(texts::kAskNoIndex)) return;
  options_.docDir = folder;
  PlayCue(TCue::Ki);
}

void TfrmOrvedit::mnuChangeCustomizeClick() {
  const std::string folder = AskFolder(texts::kToolsDirIntro, options_.toolsDir);
  if (folder.empty()) return;
  // When the new folder has no command.txt the user may copy the old folder's *.txt files into it;
  // declining still switches folders.
  if (!FileExists(folder + "command.txt") && ui_.AskYesNo(texts::kAskCopyToolFiles)) {
    // Copied before toolsDir is replaced, since the source is the old folder.
    CopyFiles(options_.toolsDir + "*.txt", folder);
  }
  options_.toolsDir = folder;
  ResolveToolFiles();
  ReloadToolTabs();
  PlayCue(TCue::Ki);
}

}  // namespace orv
