/*
 * Lets the find dialog, the replace dialog and TFinder share one TSearchState that TFinder owns.
 * The dialogs only write the key and options into it. TFinder's find next reads that state to
 * select the next occurrence after the caret, and its replace command shows the replace dialog
 * modally and then replaces in the active editor. The find dialog also keeps its own undo history
 * of key texts and a popup menu bound to commands in its own table.
 */
#include "search/frmFind.h"

#include <algorithm>

#include "editor/EditorEx.h"
#include "editor/TextBuffer.h"
#include "forms/CommandTable.h"
#include "foundation/cp932.h"
#include "foundation/sjis.h"
#include "platform/Ui.h"
#include "search/SearchTexts.h"
#include "shell/host/Host.h"
#include "shell/host/HostRegistries.h"

namespace orv {

namespace texts = search_texts;

namespace {

const char* const kEdtKey = "edtKey";

// The command name is also the item's name, so choosing the item runs the handler registered under
// it.
TMenuItem PopupItem(const char* name, const char* caption, const char* shortcut) {
  TMenuItem item;
  item.name = name;
  item.caption = Sjis(caption);
  item.shortcut = shortcut;
  item.command = name;
  return item;
}

}  // namespace

TDialogPos CentredPos(int ownerWidth, int ownerHeight, int width, int height) {
  // Example: an owner 800 wide and a dialog 300 wide give left 250; a dialog wider than its owner
  // gets a negative offset.
  return {(ownerWidth - width) / 2, (ownerHeight - height) / 2};
}

// ---------------------------------------------------------------------------- find dialog

TfrmFind::TfrmFind(TFinder& finder) : finder_(finder) {
  const std::pair<const char*, void (TfrmFind::*)()> handlers[] = {
      {"popUndo", &TfrmFind::popUndoClick}, {"popCut", &TfrmFind::popCutClick},
      {"popCopy", &TfrmFind::popCopyClick}, {"popPaste", &TfrmFind::popPasteClick},
      {"popAll", &TfrmFind::popAllClick},
  };
  for (const auto& [name, handler] : handlers) {
    // The init-capture copies the member pointer into each lambda, and `this` binds it to this
    // dialog.
    popCommands_.Register(name, [this, handler = handler] { (this->*handler)(); });
  }
  popFind.SetRoots({PopupItem("popUndo", "元に戻す(&Z)", "Ctrl+Z"),
                    PopupItem("popCut", "切り取り(&X)", "Ctrl+X"),
                    PopupItem("popCopy", "コピー(&C)", "Ctrl+C"),
                    PopupItem("popPaste", "貼り付け(&V)", "Ctrl+V"),
                    PopupItem("popAll", "全て選択(&A)", "Ctrl+A")});
}

void TfrmFind::Show() {
  Visible = true;
  // FormShow fills the field before the view shows the window, so it opens with the current key.
  FormShow();
  if (OnShow) OnShow();
}

void TfrmFind::FormShow() { edtKey.SetText(finder_.State().key); }

void TfrmFind::FormActivate() { FocusedControl = kEdtKey; }

void TfrmFind::Close() {
  Visible = false;
  // Cleared so the next FormActivate sets it again.
  FocusedControl.clear();
  if (OnClose) OnClose();
}

// Every change is appended, including repeats of the same text; the last entry is the current
// text.
void TfrmFind::edtKeyChange() { history_.push_back(edtKey.text); }

void TfrmFind::edtKeyKeyPress(std::string& key) {
  if (key == "\r") {
    key.clear();
    Button1Click();
  } else if (key == "\x1b") {
    key.clear();
    Button2Click();
  }
}

void TfrmFind::Button1Click() {
  // Each search adds the key at the front, even one already listed.
  edtKeyItems.insert(edtKeyItems.begin(), edtKey.text);
  TSearchState& state = finder_.State();
  state.key = edtKey.text;
  state.caseOption = chkCase;
  // Runs the search at once, using the key just stored.
  finder_.mnuFindNextClick();
}

void TfrmFind::Button2Click() {
  // With the key empty, the next F3 opens this dialog instead of searching.
  finder_.State().key.clear();
  Close();
}

void TfrmFind::popUndoClick() {
  // Keeps at least one entry, so undo can never empty the history.
  if (history_.size() <= 1) return;
  history_.pop_back();
  // Setting the text does not call edtKeyChange, so the restored text is not recorded again.
  edtKey.SetText(history_.back());
}

void TfrmFind::popCutClick() {
  // Records the change only when the cut actually took text.
  if (CutSelection(edtKey, finder_.Host().feedback.Services())) edtKeyChange();
}

void TfrmFind::popCopyClick() { CopySelection(edtKey, finder_.Host().feedback.Services()); }

void TfrmFind::popPasteClick() {
  TFeedbackHost& feedback = finder_.Host().feedback;
  const auto status = [&feedback](std::string_view message) { feedback.SetStatusText(message); };
  if (PasteClipboard(edtKey, feedback.Services(), status)) edtKeyChange();
}

void TfrmFind::popAllClick() { edtKey.SelectAll(); }

// ------------------------------------------------------------------------- replace dialog

TfrmReplace::TfrmReplace(TFinder& finder) : finder_(finder) {}

// Read from the main editor, although the replacement acts on the active one.
void TfrmReplace::FormShow() { chkSelect = finder_.Host().documents.MainEditor().HasSelection(); }

void TfrmReplace::TakeOver() {
  TSearchState& state = finder_.State();
  state.key = cmbKey.text;
  // Non-empty texts are appended each time, repeats included.
  if (!cmbKey.text.empty()) cmbKey.items.push_back(cmbKey.text);
  state.replacement = cmbReplace.text;
  if (!cmbReplace.text.empty()) cmbReplace.items.push_back(cmbReplace.text);
  state.caseOption = chkCase;
  // Every button passes through this, so the state always mirrors the dialog, even on cancel.
  state.selectionOnly = chkSelect;
}

void TfrmReplace::btnReplaceOneClick() {
  TakeOver();
  finder_.State().replaceAll = false;
  if (OnClose) OnClose();
}

void TfrmReplace::btnReplaceAllClick() {
  TakeOver();
  finder_.State().replaceAll = true;
  if (OnClose) OnClose();
}

void TfrmReplace::btnCancelClick() {
  // Clearing the key first makes TakeOver store an empty key, which stops mnuReplaceTextClick
  // before it replaces.
  cmbKey.text.clear();
  TakeOver();
  if (OnClose) OnClose();
}

// -------------------------------------------------------------------------------- finder

TFinder::TFinder(const THost& host) : host_(host), find_(*this), replace_(*this) {
  TCommandTable& commands = host.window.Commands();
  commands.Register("mnuFind", [this] { mnuFindClick(); });
  commands.Register("mnuFindNext", [this] { mnuFindNextClick(); });
  commands.Register(
      "mnuReplaceText", [this] { mnuReplaceTextClick(); }, TCommandKind::ChangesText);
}

void TFinder::mnuFindClick() { find_.Show(); }

void TFinder::mnuFindNextClick() {
  // No key yet, so ask for one instead of searching.
  if (state_.key.empty()) {
    find_.Show();
    return;
  }
  TEditorEx& editor = host_.documents.ActiveEditor();
  const int caret = editor.SelStart();
  const std::string text = editor.Text();
  // The search starts with the character after the caret's, so repeated F3 steps through
  // overlapping occurrences. Starting one byte later, as a byte position, would take the
  // second byte of a two-byte character at the caret for the start of a character.
  const int from =
      caret + static_cast<int>(std::max<std::size_t>(1, CharLengthAt(text, caret))) + 1;
  // caseOption set means the search is case-sensitive.
  const int found = state_.caseOption ? PosFromByte(state_.key, text, from)
                                      : PosFromByteNoCase(state_.key, text, from);
  // 0 means no hit between the start point and the end of the text.
  if (found == 0) {
    host_.feedback.Services().ShowMessage(state_.key + search_texts::kNotFound);
    return;
  }
  host_.window.SetFocus(ActiveEditorName(host_.documents));
  editor.ClearSelection();
  // Lets pending window messages run after the focus change and before the new selection is made.
  host_.feedback.Services().ProcessMessages();
  // The 1-based hit becomes a 0-based offset, and the key is selected by its byte length.
  editor.Select(found - 1, static_cast<int>(state_.key.size()));
}

void TFinder::mnuReplaceTextClick() {
  replace_.FormShow();
  // Without a view, neither the dialog nor the replacement runs.
  if (!replace_.ShowModal) return;  // no window to ask in
  replace_.ShowModal();
  if (state_.key.empty()) return;
  ReplaceInEditor();
}

void TFinder::ReplaceInEditor() {
  TEditorEx& editor = host_.documents.ActiveEditor();
  const bool selectionOnly = state_.selectionOnly;
  // Positions found in the selected text are relative to it, so they are shifted by the selection
  // start.
  const int base = selectionOnly ? editor.SelStart() : 0;
  const int caret = editor.CaretOffset();
  const std::string source = selectionOnly ? editor.SelText() : editor.Text();
  const std::vector<std::size_t> found = ReplacePositions(source, state_.key, state_.replacement,
                                                          state_.replaceAll, !state_.caseOption);

  std::vector<int> offsets;
  offsets.reserve(found.size());
  for (std::size_t pos : found) offsets.push_back(base + static_cast<int>(pos));
  editor.ReplaceEach(offsets, static_cast<int>(state_.key.size()), state_.replacement);

  // Where the caret goes, as when the result replaces the selection or the whole text.
  if (selectionOnly) {
    // Example: key "ab" (2 bytes) and replacement "xyz" (3 after NormalizeLineBreaks) give growth
    // 1. Three hits put the caret at base plus the selection's size plus 3, the end of the changed
    // selection.
    const long long growth =
        static_cast<long long>(TextBuffer::NormalizeLineBreaks(state_.replacement).size()) -
        static_cast<long long>(state_.key.size());
    editor.SetCaretOffset(base + static_cast<int>(source.size() + growth * offsets.size()));
  } else {
    // The old caret is clamped, because the text may have become shorter.
    editor.SetCaretOffset(std::min(caret, editor.TextLength()));
  }
  editor.SetModified(true);
  // A replacement that found nothing changed no text, yet the window hears of the change.
  if (offsets.empty() && editor.OnChange) editor.OnChange(editor);
}

}  // namespace orv
