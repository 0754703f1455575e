/*
 * Wires the main editor's events and the small editing commands to their handlers, each acting on
 * the active editor through host_. The constructor attaches the key, paint, double-click and drag
 * handlers to the main editor. It also restarts the formatter's row tracking whenever the text is
 * replaced, and registers the menu commands in the window's command table. Key release runs the
 * formatter when the caret may have changed row, and key down turns Ctrl+Space into the completion
 * command. A drop either inserts the dragged item or runs the action registered for its source.
 */
#include "editing/EditingAids.h"

#include <string>

#include "editing/EditCommands.h"
#include "editing/PaintOverlay.h"
#include "editing/WordSelection.h"
#include "editor/EditorEx.h"
#include "forms/CommandTable.h"
#include "shell/host/HostRegistries.h"

namespace orv {

namespace {

// The cue played on each Enter key press.
constexpr TCue kEnterCue = TCue::Pi;

// The mark items of the popup menu: "マーク記録" 1-9, 0 and "マークジャンプ" 1-9, 0.
constexpr const char* kRecordMarkItems[10] = {"N01", "N18", "N21", "N31", "N41",
                                              "N51", "N61", "N71", "N81", "N91"};
constexpr const char* kJumpMarkItems[10] = {"N02", "N19", "N22", "N32", "N42",
                                            "N52", "N62", "N72", "N82", "N92"};

}  // namespace

TEditingAids::TEditingAids(const THost& host) : host_(host) {
  TEditorEx& editor = host_.documents.MainEditor();
  // Every handler captures this, so this object has to stay alive and in place while the editor
  // can fire them.
  editor.OnKeyDown = [this](TEditorEx& e, int& key, TShiftState shift) {
    edtMainKeyDown(e, key, shift);
  };
  editor.OnKeyUp = [this](TEditorEx& e, int& key, TShiftState shift) {
    edtMainKeyUp(e, key, shift);
  };
  editor.OnKeyPress = [this](TEditorEx& e, std::string& bytes) { edtMainKeyPress(e, bytes); };
  editor.OnDblClick = [this](TEditorEx&) { edtMainDblClick(); };
  editor.OnDrawLine = [this](TEditorEx& e, const TDrawLineInfo& row, TLineCanvas& canvas) {
    edtMainDrawLine(e, row, canvas);
  };
  editor.OnDragOver = [this](TEditorEx& e, int x, int y, std::string_view source, bool& accept) {
    edtMainDragOver(e, x, y, source, accept);
  };
  editor.OnDragDrop = [this](TEditorEx& e, int x, int y, std::string_view source) {
    edtMainDragDrop(e, x, y, source);
  };
  // A replaced text restarts row tracking, so the formatter never formats a row number carried
  // over from the previous text.
  host_.window.Registries().OnTextReplaced([this] { formatter_.StartOver(); });
  RegisterCommands();
}

void TEditingAids::RegisterCommands() {
  TCommandTable& commands = host_.window.Commands();
  constexpr TCommandKind kChanges = TCommandKind::ChangesText;
  // The four text-changing commands are registered as ChangesText; the mark and double-click
  // commands are registered without a kind.
  commands.Register(
      "mnuInsLine", [this] { mnuInsLineClick(); }, kChanges);
  commands.Register(
      "mnuInsLine2", [this] { mnuInsLine2Click(); }, kChanges);
  commands.Register(
      "mnuIndent", [this] { mnuIndentClick(); }, kChanges);
  commands.Register(
      "mnuUnindent", [this] { mnuUnindentClick(); }, kChanges);
  // Mark n uses the nth entry of both tables, so recording and jumping always name the same mark.
  for (int mark = 0; mark < 10; ++mark) {
    commands.Register(kRecordMarkItems[mark], [this, mark] { RecordMarkClick(mark); });
    commands.Register(kJumpMarkItems[mark], [this, mark] { JumpToMarkClick(mark); });
  }
  commands.Register("edtMainDblClick", [this] { edtMainDblClick(); });
}

TEditorEx& TEditingAids::Active() { return host_.documents.ActiveEditor(); }

// ------------------------------------------------------------------------ keys

void TEditingAids::ShowKeyCode(int key) {
  TFeedbackHost& feedback = host_.feedback;
  // The key code shows only while the status bar is empty, so it never overwrites another message.
  if (feedback.StatusText().empty()) feedback.SetStatusText("Key = " + std::to_string(key));
}

void TEditingAids::edtMainKeyDown(TEditorEx&, int& key, TShiftState shift) {
  ShowKeyCode(key);
  if (key == vkSpace && (shift & ssCtrl)) {
    // The key is set to 0 before completion runs, so the editor gets no key left to handle.
    key = 0;
    host_.window.Commands().Run("mnuTangoHokan");
  }
}

void TEditingAids::edtMainKeyUp(TEditorEx&, int& key, TShiftState shift) {
  // The release of Ctrl+Space does not open completion a second time.
  ShowKeyCode(key);
  const bool rowKey = key == vkReturn || key == vkUp || key == vkDown;
  // Enter, Up or Down move the caret to another row; with Shift or a selection they only select,
  // so the formatter is skipped. The formatter itself checks whether the row really changed.
  if (rowKey && !(shift & ssShift) && !Active().HasSelection()) edtMainKeyUpFormat();
}

void TEditingAids::edtMainKeyUpFormat() {
  if (host_.settings.Options().formatOnRowChange) formatter_.Run(Active());
}

void TEditingAids::edtMainKeyPress(TEditorEx&, std::string& bytes) {
  if (bytes == "\r") host_.feedback.PlayCue(kEnterCue);
  // A character the registries take is emptied, so it is not typed into the text; the Enter cue
  // has already played by then.
  if (host_.window.Registries().CharacterTaken()) bytes.clear();
}

// ------------------------------------------------------------------ double click

void TEditingAids::edtMainDblClick() {
  TEditorEx& editor = Active();
  if (host_.documents.Mode() == TLanguageMode::Lumira) {
    SelectLumiraWord(editor);
  } else if (!SelectOrvantaWord(editor)) {
    return;
  }
  host_.window.Commands().Run("ShowWordInfo");
}

// ------------------------------------------------------------------- painting

void TEditingAids::edtMainDrawLine(TEditorEx& editor, const TDrawLineInfo& row,
                                   TLineCanvas& canvas) {
  DrawRowOverlay(row, canvas, editor.Props());
}

// -------------------------------------------------------------- drag and drop

void TEditingAids::edtMainDragOver(TEditorEx& editor, int x, int y, std::string_view source,
                                   bool& accept) {
  const std::optional<std::string> item = host_.window.Registries().DraggedItem(source);
  // Only a source whose item is non-empty is accepted. The caret then follows the pointer and the
  // editor gets focus, so the drop point is visible.
  accept = item && !item->empty();
  if (!accept) return;
  editor.SetCaretAtPixel(x, y, false);
  host_.window.SetFocus(EditorControlName(host_.documents, editor));
}

void TEditingAids::edtMainDragDrop(TEditorEx& editor, int x, int y, std::string_view source) {
  const THostRegistries& registries = host_.window.Registries();
  const std::optional<std::string> item = registries.DraggedItem(source);
  if (!item || item->empty()) return;
  editor.SetCaretAtPixel(x, y, false);
  // A source with its own drop action runs that action instead of inserting the text, with the
  // caret already at the drop point.
  if (const THostRegistries::Action dropped = registries.DropAction(source)) {
    dropped();
    return;
  }
  editor.SetSelText(*item);
}

// ------------------------------------------------------------------- commands

void TEditingAids::mnuInsLineClick() { InsertSeparator(Active(), SeparatorLine()); }
void TEditingAids::mnuInsLine2Click() { InsertSeparator(Active(), DoubleSeparatorLine()); }
void TEditingAids::mnuIndentClick() { IndentSelection(Active()); }
void TEditingAids::mnuUnindentClick() { UnindentSelection(Active()); }
void TEditingAids::RecordMarkClick(int mark) { RecordMark(Active(), mark); }
void TEditingAids::JumpToMarkClick(int mark) { JumpToMark(Active(), mark); }

}  // namespace orv
