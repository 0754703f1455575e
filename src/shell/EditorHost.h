#pragma once

// What a subsystem may ask of the main window: the editors, the document's name and
// language, the status bar, the folders and settings it reads, the menu items' states, its
// commands, and the few moments it takes part in. Running programs, the macros, the tool tabs,
// search, the builder and the skins see the window only through this; the main window
// implements it, and their tests use a small fake of their own.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "forms/CommandTable.h"
#include "forms/TextBoxModel.h"
#include "foundation/files.h"
#include "shell/LanguageMode.h"
#include "shell/ToolFiles.h"
#include "shell/WebAddresses.h"

namespace orv {

class TClipHistory;
class TEditorEx;
class TIniFileEx;
class TMenuTree;
class Ui;

// Where on the screen an editor's caret stands: the top-left of its cell and the row height,
// in screen pixels (a popup opens under the word).
struct TScreenCaret {
  int left = 0;
  int top = 0;
  int rowHeight = 0;
  int charWidth = 0;
};

// The moments a subsystem takes part in; each slot belongs to the one subsystem that fills it.
struct TSubsystemHooks {
  // ReloadToolTabs runs these in this order.
  std::function<void()> ReloadCommandTab, ReloadMacroTab, ReloadGuiTab;
  std::function<void()> BuildToolMenu;               // after the tool tabs at start-up
  std::function<void()> BuildMacroTree;              // the macro tab became active
  std::function<void()> ListLabels;                  // the search tab became active, key box empty
  std::function<void()> ClearMakeExeFiles;           // New
  std::function<void()> ClipHistoryChanged;          // the history list to redraw
  std::function<void(const std::string&)> LoadSkin;  // a skin other than "default" at start
};

// The skin settings of the window (SkinName, SkinXP), which the skin dialog changes.
struct TSkinSettings {
  std::string& name;
  bool& xp;  // the gradient tab bar
};

class TEditorHost {
 public:
  virtual ~TEditorHost() = default;

  // The person and the desktop.
  virtual Ui& Services() = 0;

  // ------------------------------------------------------------------------ the editors
  virtual TEditorEx& MainEditor() = 0;  // edtMain
  virtual TEditorEx& SubEditor() = 0;   // edtSub, the split view over the same text
  // The split view while it has the focus, otherwise the main editor.
  virtual TEditorEx& ActiveEditor() = 0;
  // Line 1.. moves the active editor's caret there; 0 goes to the top.
  virtual void GoToLine(int line) = 0;
  // Where the editor's caret is on the screen; nothing while no window shows it.
  virtual std::optional<TScreenCaret> CaretOnScreen(TEditorEx& editor) = 0;

  // ------------------------------------------------------------ the document and its language
  virtual const std::string& FileName() const = 0;  // empty for an untitled document
  virtual void SetFileName(const std::string& name) = 0;
  virtual TLanguageMode Mode() const = 0;
  virtual const std::string& ModeName() const = 0;  // for captions and messages
  virtual int LumiraRunMode() const = 0;            // 0, 1 or 2
  virtual void SetLumiraRunMode(int mode) = 0;
  virtual int RunStartRow() const = 0;  // the caret row when the last run started
  virtual void SetRunStartRow(int row) = 0;
  virtual void AddBakFile(const std::string& path) = 0;  // a run copy to delete at the end

  // ------------------------------------------------------ status bar, cues, clipboard history
  virtual const std::string& StatusText() const = 0;
  virtual void SetStatusText(std::string_view text) = 0;
  virtual void PlayCue(int index) = 0;  // one of the six sound cues, when they are on
  virtual void AddClipHistory(std::string_view text) = 0;

  // -------------------------------------------------------------------- folders and settings
  virtual const std::string& AppPath() const = 0;   // the program's folder, with delimiter
  virtual const std::string& DataPath() const = 0;  // where the program writes its files
  virtual const std::string& ToolsDir() const = 0;
  virtual const std::string& DocDir() const = 0;
  virtual const TToolFiles& ToolFiles() const = 0;
  virtual const std::string& SecurityLevel() const = 0;  // "high", "mid" or "low"
  virtual const std::string& ArgDelimiter() const = 0;
  virtual void SetArgDelimiter(const std::string& delimiter) = 0;
  // The open settings file (other windows keep their place there); null before start-up.
  virtual TIniFileEx* SettingsFile() = 0;
  virtual const TWebAddresses& WebAddresses() const = 0;

  // --------------------------------------------------------------------------- the window
  virtual void ActivateWindow() = 0;
  // Expands a collapsed tool panel and makes the tab of that control name active.
  virtual void ShowToolTab(std::string_view tabName) = 0;
  virtual void SetFocus(std::string_view control) = 0;  // by control name ("edtMain", ...)
  virtual const std::string& FocusedControl() const = 0;

  // ------------------------------------------------------------- menu items and commands
  virtual bool Checked(std::string_view item) const = 0;
  virtual void SetChecked(std::string_view item, bool checked) = 0;
  virtual void SetEnabled(std::string_view item, bool enabled) = 0;
  virtual TCommandTable& Commands() = 0;
  // Runs a command as its menu item does (the macros' "new" and "save").
  virtual bool RunCommand(std::string_view name) = 0;

  // Set while the word-completion popup is open (the editors' keys consult it).
  virtual bool CompletionOpen() const = 0;
  virtual void SetCompletionOpen(bool open) = 0;

  // ------------------------------------------------------------ reloads and subsystem moments
  virtual TSubsystemHooks& Hooks() = 0;
  virtual void ReloadToolTabs() = 0;

  // ----------------------------------------------------------------------------- dragging
  // A control whose items can be dragged into an editor: `item` gives the text of the item
  // being dragged, which a drop on an editor inserts.
  virtual void RegisterDragSource(std::string control, std::function<std::string()> item) = 0;
  // The text a drag from that control carries; nothing for a control that is no source.
  virtual std::optional<std::string> DraggedItem(std::string_view control) = 0;

  // -------------------------------------------------------------- search and tools
  // The search tab's key box "edtFindKey", which the frame's cut, copy and paste act on while
  // it has the focus.
  virtual TTextBoxModel& FindKeyBox() = 0;
  // The clipboard history that Cut and Copy fill (the clipboard tab shows it).
  virtual TClipHistory& ClipboardHistory() = 0;
  // The menu bar (the Tool menu's entries are added under "mnuTool").
  virtual TMenuTree& MainMenu() = 0;
  // --------------------------------------------------------------------------- appearance
  virtual TSkinSettings Skin() = 0;
  // --------------------------------------------------- long document reads and writes (speed)
  // Runs `work`, the reading or writing of a document, as the window's long operation: `work`
  // reports its bytes through the progress it is given. Meanwhile the window keeps painting
  // but handles no input, channel message or close (they wait), and from half a second on the
  // status bar shows how far it has come. Without a window `work` simply runs.
  virtual void TransferDocument(bool writing,
                                const std::function<void(const FileProgress&)>& work) {
    (void)writing;
    work(FileProgress());
  }
};

// The control name of the active editor ("edtSub" or "edtMain"), to give it the focus.
inline const char* ActiveEditorName(TEditorHost& host) {
  return &host.ActiveEditor() == &host.SubEditor() ? "edtSub" : "edtMain";
}

}  // namespace orv
