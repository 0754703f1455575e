#pragma once

// What the main window does in its editors' events and through its small editing commands:
// the formatter on key release, the key-code line, Ctrl+Space, the Enter cue, the double-click
// word with its description, the paint overlay, drops from the tool tabs, separator lines,
// indentation and the numbered marks. Made once for the window; its handlers are attached to
// the main editor, and the split view takes them over when it is synchronised.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "editing/Formatter.h"
#include "editor/Keys.h"

namespace orv {

class TEditorEx;
class TEditorHost;
class TLineCanvas;
struct TDrawLineInfo;

// The control name of one of the host's editors ("edtMain", "edtSub"), to give it the focus.
std::string EditorName(TEditorHost& host, const TEditorEx& editor);

class TEditingAids {
 public:
  // Attaches the handlers to the main editor and registers the commands.
  explicit TEditingAids(TEditorHost& host);
  TEditingAids(const TEditingAids&) = delete;
  TEditingAids& operator=(const TEditingAids&) = delete;

  // ------------------------------------------------------------------- editor events
  void edtMainKeyDown(TEditorEx& editor, int& key, TShiftState shift);
  void edtMainKeyUp(TEditorEx& editor, int& key, TShiftState shift);
  void edtMainKeyPress(TEditorEx& editor, std::string& bytes);
  // The double-click handling the reference commands run too: selects the word at the active
  // editor's caret by the language's rule and describes it in the status bar.
  void edtMainDblClick();
  void edtMainDrawLine(TEditorEx& editor, const TDrawLineInfo& row, TLineCanvas& canvas);
  void edtMainDragOver(TEditorEx& editor, int x, int y, std::string_view source, bool& accept);
  void edtMainDragDrop(TEditorEx& editor, int x, int y, std::string_view source);
  // The formatter run when the caret may have left a row.
  void edtMainKeyUpFormat();

  // ---------------------------------------------------------------------- commands
  void mnuInsLineClick();
  void mnuInsLine2Click();
  void mnuIndentClick();
  void mnuUnindentClick();
  void RecordMarkClick(int mark);  // N18Click ... N01Click
  void JumpToMarkClick(int mark);  // N19Click ... N02Click

  // --------------------------------------------------------- what the reference tabs give
  // Describes a word in the status bar (the word information line); empty clears it.
  std::function<void(const std::string&)> ShowWordInfo;
  // Whether the word-completion popup is open and has the focus.
  std::function<bool()> CompletionPopupActive;
  // What a drop of a control's item does instead of inserting its text, once the caret is at
  // the drop point: the command list and the parts tree act as a double click on the item (the
  // sound, the caret put back for the arguments, the word information line).
  std::map<std::string, std::function<void()>, std::less<>> DropActions;

  const TFormatter& Formatter() const { return formatter_; }

 private:
  void RegisterCommands();
  void ShowKeyCode(int key);
  TEditorEx& Active();

  TEditorHost& host_;
  TFormatter formatter_;
};

}  // namespace orv
