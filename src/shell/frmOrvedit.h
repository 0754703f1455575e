#pragma once

// The main window, headless: start-up and shut-down, the settings, the document, the frame
// commands and the language modes. The Qt layer binds its widgets to the models held here
// (menus, toolbar, panel and split state, status text, caption, placement) and calls the
// handlers; tests call the same handlers through the scripted Ui.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/EditorEx.h"
#include "encoding/DocumentFile.h"
#include "forms/ClipHistory.h"
#include "forms/CommandTable.h"
#include "forms/MenuModel.h"
#include "foundation/files.h"
#include "platform/IniFile.h"
#include "platform/Ui.h"
#include "shell/CuePlayer.h"
#include "shell/ModeTraits.h"
#include "shell/OptionKeys.h"
#include "shell/RecentFiles.h"
#include "shell/ToolPanel.h"
#include "shell/host/Host.h"
#include "shell/host/HostRegistries.h"

namespace orv {

class TOrvantaFountain;
class TLumiraFountain;
class TDocumentJournal;
struct TRecoveredDocument;

// What the creator of the main window hands it.
struct TOrveditEnvironment {
  std::string appPath;                  // AppPath: the program's folder, ending in the delimiter
  std::string dataPath;                 // where the program writes its files; normally appPath
  std::string programName = "orvedit";  // the settings file is dataPath + name + ".ini"
  std::vector<std::string> args;        // the command line after the program (Shift-JIS)
  // The folder of recovery journals (a path of the file system); none are kept when empty.
  std::string recoveryPath;
  // The message for the first argument Shift-JIS cannot hold (it and the arguments after it
  // are left out of `args`); empty when every argument could be taken.
  std::string refusedArg;
};

class TfrmOrvedit : public TDocumentHost,
                    public TFeedbackHost,
                    public TSettingsHost,
                    public TWindowHost {
 public:
  // Names of controls that can hold the focus.
  static constexpr const char* kEdtMain = "edtMain";
  static constexpr const char* kEdtSub = "edtSub";
  static constexpr const char* kTreeCmd = "treeCmd";

  TfrmOrvedit(Ui& ui, TOrveditEnvironment env);
  ~TfrmOrvedit() override;
  TfrmOrvedit(const TfrmOrvedit&) = delete;
  TfrmOrvedit& operator=(const TfrmOrvedit&) = delete;

  // ------------------------------------------------------------------ life of the window
  void FormCreate();
  void FormShow();
  // The close sequence; false when the close was stopped (Cancel, a failed save or a
  // work-in-progress file that could not be written).
  bool FormClose();
  void FormDestroy();
  // Closes the window as the platform does: runs FormClose once and, when it allows, marks
  // the window closed and tells viewHooks.Closed. Nested closes (the work-in-progress close
  // run by the close sequence) close only once.
  bool Close();
  bool Closed() const { return closed_; }
  // The end of the session (SIGTERM, SIGHUP): closes without asking. A modified document is
  // kept in the work-in-progress file with a marker beside it, so the next start restores it
  // as modified. The caller then runs FormDestroy.
  void EndSession();

  // --------------------------------------------------------------- the documents role
  TEditorEx& MainEditor() override { return edtMain; }
  TEditorEx& SubEditor() override { return edtSub; }
  TEditorEx& ActiveEditor() override;
  void GoToLine(int line) override;
  const std::string& FileName() const override { return fileName_; }
  void SetFileName(const std::string& name) override;
  TLanguageMode Mode() const override { return mode_; }
  const std::string& ModeName() const override { return modeName_; }
  int RunStartRow() const override { return runStartRow_; }
  void SetRunStartRow(int row) override { runStartRow_ = row; }
  void AddBakFile(const std::string& path) override;
  void LoadFile(const std::string& path) override;
  void WriteCopy(const std::string& path, SaveTarget target) override;
  void WriteDocumentCopy(const std::string& path) override;
  std::string ReadInsertText(const std::string& path) override;
  // ---------------------------------------------------------------- the feedback role
  Ui& Services() override { return ui_; }
  const std::string& StatusText() const override { return status_; }
  void SetStatusText(std::string_view text) override { status_ = text; }
  void PlayCue(TCue cue) override;
  TClipHistory& ClipboardHistory() override { return clipHistory_; }
  // ------------------------------------------------------- the folders-and-settings role
  const std::string& AppPath() const override { return env_.appPath; }
  const std::string& DataPath() const override { return env_.dataPath; }
  const TToolFiles& ToolFiles() const override { return toolFiles_; }
  TIniFileEx* SettingsFile() override { return Ini.get(); }
  const TWebAddresses& WebAddresses() const override { return webAddresses_; }
  TOptions& Options() override { return options_; }
  const TOptions& Options() const override { return options_; }
  // ------------------------------------------------------------------ the window role
  void ActivateWindow() override { FormActivate(); }
  void ShowToolTab(std::string_view tabName) override { toolPanel_.ShowToolTab(tabName); }
  void SetFocus(std::string_view control) override;
  const std::string& FocusedControl() const override { return focusedControl_; }
  std::optional<TScreenCaret> CaretOnScreen(TEditorEx& editor) override;
  TCommandTable& Commands() override { return commands_; }
  TMenuTree& MainMenu() override { return Menu; }
  THostRegistries& Registries() override { return registries_; }

  // The four roles, as the subsystems are made with them.
  THost Host() { return HostOf(*this); }
  // Runs a command as its menu item does; false when none of that name is registered.
  bool RunCommand(std::string_view name) { return commands_.Run(name); }
  // Runs what the subsystems registered for a reload of the tool tabs.
  void ReloadToolTabs() { registries_.ReloadToolTabs(); }
  // The menus' check marks show the options again (after every command, and by the view).
  void ShowOptions();
  void TransferDocument(bool writing, const std::function<void(const FileProgress&)>& work);
  // True while a document is read or written (the window then takes no input).
  bool Transferring() const { return transferring_; }
  // The document's recovery journal; none when the window keeps none.
  TDocumentJournal* Journal() { return journal_.get(); }

  // ------------------------------------------------------------------------ shared state
  std::string SettingsPath() const;
  std::string WorkInProgressPath() const;
  std::string WorkInProgressMarkerPath() const;
  // The file format of the text in the work-in-progress file (DocumentFile::Record).
  std::string WorkInProgressFormatPath() const;

  TRecentFiles RecentFiles;
  std::vector<std::string> BakFiles;
  bool KakikakeSaved = false;
  bool KakikakeClosing = false;
  bool ImeOpen = true;  // what ApplyImeMode asked of the input method

  std::unique_ptr<TIniFileEx> Ini;
  TEditorEx edtMain;
  TEditorEx edtSub;
  TMenuTree Menu{&commands_};        // the menu bar
  TMenuTree PopupMenu1{&commands_};  // the editors' popup menu
  TMenuTree popHistory{&commands_};  // the drop-down of btnOpen
  std::vector<TToolButton> ToolBar;
  TFrameState Frame;
  // The tool tabs beside the editors (their part of Frame).
  TToolPanel& ToolPanel() { return toolPanel_; }
  TFormPlacement Placement{"frmOrvedit", 114, 197, 480, 664, 0};
  std::string Caption;  // the window caption (also the application title)

  const TFountain& CurrentFountain() const;

  // The open and save dialogs' filter and default extension (design values until the first
  // mode switch).
  std::string OpenFilter, SaveFilter, OpenDefaultExt = "ovt", SaveDefaultExt = "ovt";

  // ------------------------------------------------------------ what the Qt layer plugs in
  struct ViewHooks {
    std::function<void()> RedrawTabBar;
    std::function<void()> Closed;  // the window has closed
    // The editor control's view-properties dialog for edtMain; true when confirmed.
    std::function<bool(TEditorProps&)> EditEditorProperties;
    std::function<std::optional<TScreenCaret>(TEditorEx&)> CaretOnScreen;
    // A document read or write begins (true) or ends (false); meanwhile input waits.
    std::function<void(bool)> Transferring;
    // Paints the window (the status text included) during a long read or write, nothing else.
    std::function<void()> PaintWhileBusy;
  } viewHooks;

  // --------------------------------------------------------------------- services
  void ApplyImeMode();
  void ResolveToolFiles();

  // ------------------------------------------------------------------------ documents
  void UpdateCaption();
  void RebuildRecentMenus();
  void RecentItemClick(int index);
  // Files dropped on the editor: from the shell (fromEditor false) or through the editor
  // control's own drag and drop (true).
  void EditorFileDrop(const std::vector<std::string>& files, bool fromEditor);
  void edtMainDropFiles(const std::vector<std::string>& files) { EditorFileDrop(files, true); }
  void edtMainChange();

  void mnuNewClick();
  void mnuOpenClick();
  void mnuSaveClick();
  void MnuSaveAsClick();
  void mnuCloseClick();
  void mnuKakikakeCloseClick();
  void mnuKakikakeClick();
  void mnuDelBakClick();
  void mnuInsDropFileClick();
  // The name Save As proposes for the current document.
  std::string ProposedSaveAsName();

  // ------------------------------------------------------ the document's file format
  // What the status bar shows of it: "UTF-8 LF", "Shift-JIS CRLF → UTF-8".
  std::string EncodingStatusText() const { return document_.StatusText(); }
  const DocumentFile& DocumentFormat() const { return document_; }
  // The 文字コード menu; the tag picks the encoding or line break in the menu's order.
  void mnuReopenEncodingClick(int tag);
  void mnuSaveEncodingClick(int tag);
  void mnuLineBreakClick(int tag);
  // Save and Save As with their outcome: true when the document was written.
  bool SaveDocument();
  bool SaveDocumentAs();
  bool SaveDocumentTo(std::string path);

  // ------------------------------------------------------------------- frame commands
  void mnuUndoClick();
  void mnuRedoClick();
  void mnuCutClick();
  void mnuCopyClick();
  void mnuPasteClick();
  void mnuSelectAllClick();
  void mnuMoveClick();
  void mnuToolButtonClick();
  void mnuOrikaesiClick();
  void mnuJapaneseClick();
  void mnuChangeLineClick();
  void mnuEffectClick();
  void mnuHelpUseTabClick();
  void mnuNoRuntimeClick();
  void mnuUseMouseGestureClick();
  void mnuRunLineNoClick();
  void mnuSplitEditClick();
  void SyncSubEditor();
  void mnuFontClick();
  void mnuEditorSettingClick();
  void mnuListCommandClick();
  void chkHistoryClick();
  void mnuHomePageClick();
  void MouseWheel(int delta);
  void FormActivate();
  void FormDeactivate();
  void mnuChangeDocDirClick();
  void mnuChangeCustomizeClick();

  // --------------------------------------------------------- modes and security level
  void mnuOrvantaClick();
  void mnuLumiraClick();
  void ModeFromExtension();
  void mnuSecHighClick();
  void mnuSecMidClick();
  void mnuSecLowClick();

 private:
  enum class Wording { New, Open, Drop };

  void BuildMenus();
  void RegisterCommands();
  void Flip(bool TOptions::*option);

  void RunFirstInstall();
  void ApplyOptions();
  void DetectLanguages();
  void ApplySecurity(const std::string& stored);
  void ResolveFolders();
  void ApplyEditorSection();
  void LoadStartDocument();
  void TakeEditorIntoOptions();

  bool ConfirmSave(Wording wording);
  bool LoadIntoActiveEditor(const std::string& path,
                            std::optional<TextEncoding> chosen = std::nullopt);
  // Reads a file into `editor` as the document's text, in its encoding; throws as LoadDocument.
  void ReadDocument(TEditorEx& editor, const std::string& path,
                    std::optional<TextEncoding> chosen = std::nullopt);
  // Asks before a save writes another encoding than the file had; true to go on.
  bool ConfirmConversion(const std::string& path);
  void ShowEncodingMenu();
  bool ConfirmReplace(const std::string& path);
  void RestoreWorkInProgress();
  bool WriteWorkInProgress(bool markAsModified);
  void DeleteWorkInProgress();
  void StartJournal();
  // Offers the journals left by programs that ended without saving: the document's, or with
  // an empty path every one; a recovered text takes the editor's place, modified.
  void OfferRecovery(const std::string& documentPath);
  void TakeRecovered(TRecoveredDocument& recovered);
  void SwitchMode(TLanguageMode mode);
  void SetSecurityLevel(const char* level, const char* itemName);
  std::string AskFolder(const std::string& intro, const std::string& current);
  std::string DialogFolder() const;

  Ui& ui_;
  TOrveditEnvironment env_;
  TCommandTable commands_;
  THostRegistries registries_;
  // Hears from the text itself whenever it is replaced, whichever way it was loaded.
  class TReplacedTextWatch : public TDocWatcher {
   public:
    TReplacedTextWatch(TEditorEx& editor, const THostRegistries& registries)
        : editor_(editor), registries_(registries) {
      editor_.AddDocWatcher(this);
    }
    ~TReplacedTextWatch() override { editor_.RemoveDocWatcher(this); }
    TReplacedTextWatch(const TReplacedTextWatch&) = delete;
    TReplacedTextWatch& operator=(const TReplacedTextWatch&) = delete;
    void TextEdited(const TTextChange&, const TextBuffer&) override {}
    void TextReplaced(const TextBuffer&) override { registries_.TextReplaced(); }
    void SavePointChanged(bool) override {}

   private:
    TEditorEx& editor_;
    const THostRegistries& registries_;
  } replacedTextWatch_{edtMain, registries_};
  TOptions options_;
  TClipHistory clipHistory_;
  std::string status_;  // the status bar's text
  std::string fileName_;
  std::string lossyFile_;  // the file last read with bytes a text cannot keep
  DocumentFile document_;  // watches edtMain's text from the constructor on
  TToolFiles toolFiles_;
  TWebAddresses webAddresses_;
  TLanguageMode mode_ = TLanguageMode::Orvanta;
  std::string modeName_;
  std::string focusedControl_ = kEdtMain;
  int runStartRow_ = 0;
  std::unique_ptr<TOrvantaFountain> orvantaFountain_;
  std::unique_ptr<TLumiraFountain> lumiraFountain_;
  std::unique_ptr<TEditorClipboard> clipboard_;
  std::unique_ptr<TCuePlayer> cues_;
  bool closed_ = false;
  bool endingSession_ = false;
  bool transferring_ = false;
  std::unique_ptr<TDocumentJournal> journal_;
  // Last: it registers its commands when it is made.
  TToolPanel toolPanel_{Host(), Frame, [this] { ShowOptions(); }};
};

}  // namespace orv
