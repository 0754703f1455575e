#pragma once

// What the main window does in its editors' events and through its small editing commands:
// the formatter on key release, the key-code line, Ctrl+Space, the Enter cue, the double-click
// word with its description, the paint overlay, drops from the tool tabs, separator lines,
// indentation and the numbered marks. Made once for the window; its handlers are attached to
// the main editor, and the split view takes them over when it is synchronised.

#include <string>
#include <string_view>

#include "editing/Formatter.h"
#include "editor/Keys.h"
#include "shell/host/Host.h"

namespace orv {

class TEditorEx;
class TLineCanvas;
struct TDrawLineInfo;

class TEditingAids {
 public:
  // Attaches the handlers to the main editor and registers the commands.
  explicit TEditingAids(const THost& host);
  TEditingAids(const TEditingAids&) = delete;
  TEditingAids& operator=(const TEditingAids&) = delete;

  // ------------------------------------------------------------------- editor events
  void edtMainKeyDown(TEditorEx& editor, int& key, TShiftState shift);
  void edtMainKeyUp(TEditorEx& editor, int& key, TShiftState shift);
  void edtMainKeyPress(TEditorEx& editor, std::string& bytes);
  // The double-click handling, a command the reference tabs run too: selects the word at the
  // active editor's caret by the language's rule and describes it in the status bar (the
  // command "ShowWordInfo").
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

  const TFormatter& Formatter() const { return formatter_; }

 private:
  void RegisterCommands();
  void ShowKeyCode(int key);
  TEditorEx& Active();

  THost host_;
  TFormatter formatter_;
};

}  // namespace orv
