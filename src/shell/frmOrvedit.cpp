// The main window's life: creation with the settings, showing, closing and destruction, and
// the small services the other subsystems call.

#include "shell/frmOrvedit.h"

#include <climits>

#include "editor/UiClipboard.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "foundation/sjis.h"
#include "highlight/LumiraFountain.h"
#include "highlight/OrvantaFountain.h"
#include "platform/Process.h"
#include "platform/RuntimeSearch.h"
#include "shell/DocumentJournal.h"
#include "shell/DocumentText.h"
#include "shell/Texts.h"
#include "shell/WebSettings.h"

namespace orv {

namespace {

// appPath ends in the delimiter, so "tools" gives appPath + "tools" + delimiter.
std::string InstallFolder(const std::string& appPath, const char* name) {
  return appPath + name + PathDelim;
}

}  // namespace

// Both editors share one clipboard, and edtMain gets the Orvanta fountain and the document
// watcher. The menus and commands are built last, after the editor callbacks are set.
TfrmOrvedit::TfrmOrvedit(Ui& ui, TOrveditEnvironment env)
    : OpenFilter(texts::kDesignOpenFilter),
      SaveFilter(texts::kDesignSaveFilter),
      ui_(ui),
      env_(std::move(env)),
      orvantaFountain_(std::make_unique<TOrvantaFountain>()),
      lumiraFountain_(std::make_unique<TLumiraFountain>()),
      clipboard_(std::make_unique<UiClipboard>(ui)) {
  // An empty dataPath falls back to the program folder before SettingsPath or the work-in-progress
  // paths are used.
  if (env_.dataPath.empty()) env_.dataPath = env_.appPath;
  modeName_ = texts::kOrvantaName;
  Caption = std::string(texts::kOrvantaName) + texts::kEditorWord;
  edtMain.SetClipboard(clipboard_.get());
  edtSub.SetClipboard(clipboard_.get());
  edtMain.SetFountain(orvantaFountain_.get());
  edtMain.AddDocWatcher(&document_);
  edtMain.OnChange = [this](TEditorEx&) { edtMainChange(); };
  edtMain.OnStatusMessage = [this](TEditorEx&, std::string_view message) { status_ = message; };
  BuildMenus();
  RegisterCommands();
}

// The fountains are members declared after the editors, so they are destroyed before them.
// Detaching them here keeps the editors from pointing at destroyed fountains.
TfrmOrvedit::~TfrmOrvedit() {
  edtMain.SetFountain(nullptr);
  edtSub.SetFountain(nullptr);
}

// For example, dataPath "D/" with the default name gives "D/orvedit.ini".
std::string TfrmOrvedit::SettingsPath() const { return env_.dataPath + env_.programName + ".ini"; }

std::string TfrmOrvedit::WorkInProgressPath() const {
  return env_.dataPath + texts::kWorkInProgressFile;
}

std::string TfrmOrvedit::WorkInProgressMarkerPath() const {
  return WorkInProgressPath() + ".modified";
}

std::string TfrmOrvedit::WorkInProgressFormatPath() const {
  return WorkInProgressPath() + ".format";
}

// Any focus other than kEdtSub, treeCmd included, means edtMain.
TEditorEx& TfrmOrvedit::ActiveEditor() { return focusedControl_ == kEdtSub ? edtSub : edtMain; }

const TFountain& TfrmOrvedit::CurrentFountain() const {
  if (Mode() == TLanguageMode::Lumira) return *lumiraFountain_;
  return *orvantaFountain_;
}

void TfrmOrvedit::SetFocus(std::string_view control) {
  // UpdateCaption reads the active editor's modified state, so it only runs when the focus crosses
  // between edtSub and anything else.
  const bool editorChanged = (focusedControl_ == kEdtSub) != (control == kEdtSub);
  focusedControl_ = control;
  if (editorChanged) UpdateCaption();
}

// Toggles one bool option through the member pointer, then refreshes the menu check marks.
void TfrmOrvedit::Flip(bool TOptions::*option) {
  options_.*option = !(options_.*option);
  ShowOptions();
}

std::optional<TScreenCaret> TfrmOrvedit::CaretOnScreen(TEditorEx& editor) {
  if (!viewHooks.CaretOnScreen) return std::nullopt;
  return viewHooks.CaretOnScreen(editor);
}

// ------------------------------------------------------------------------------- services

void TfrmOrvedit::PlayCue(TCue cue) {
  // cues_ is null before FormCreate creates it and after FormDestroy resets it, so cues are silent
  // then.
  if (options_.soundCues && cues_) cues_->Play(static_cast<int>(cue));
}

void TfrmOrvedit::AddBakFile(const std::string& path) {
  // A linear search keeps each path once, in first-added order. FormDestroy deletes the listed
  // files when deleteRunCopies is set.
  if (std::find(BakFiles.begin(), BakFiles.end(), path) == BakFiles.end()) {
    BakFiles.push_back(path);
  }
}

void TfrmOrvedit::ApplyImeMode() {
  // The input method's open state is a Windows service; the Qt layer may read it here.
  ImeOpen = options_.japaneseInput;
}

void TfrmOrvedit::ResolveToolFiles() {
  // A tools folder that does not exist falls back to appPath + "tools/" before the tool files are
  // looked up.
  if (!DirectoryExists(options_.toolsDir)) {
    options_.toolsDir = InstallFolder(env_.appPath, "tools");
  }
  toolFiles_ = ToolFilesOf(options_.toolsDir, env_.dataPath);
}

// ------------------------------------------------------------------------- start-up

void TfrmOrvedit::FormCreate() {
  // Runs before the settings file is opened, because the install script runs only while no
  // settings file exists.
  RunFirstInstall();
  Ini = std::make_unique<TIniFileEx>(SettingsPath());
  Ini->LoadFormPos(Placement);

  const TEditorProps& design = edtMain.Props();
  // The defaults handed to ReadOptions are the editor's design font, size and colours and the
  // stored window width.
  options_ = ReadOptions(*Ini, DefaultOptions(design.FontName, design.FontSizePoints(),
                                              design.TextColor, design.BackColor, Placement.width));
  ApplyOptions();
  DetectLanguages();
  ApplySecurity(options_.securityLevel);
  webAddresses_ = ReadWebAddresses(*Ini);
  RecentFiles.LoadStored(options_.recentFiles);
  RebuildRecentMenus();
  // Must precede ReloadToolTabs and the clip history load below, which read toolFiles_ as it
  // resolves.
  ResolveFolders();
  ApplyEditorSection();

  BakFiles.clear();
  cues_ = std::make_unique<TCuePlayer>(ui_, InstallFolder(env_.appPath, "tools"));
  ReloadToolTabs();
  clipHistory_.LoadFromFile(ToolFileToRead(toolFiles_.clipbrd, toolFiles_.clipbrdOrigin));
  // Reset before LoadStartDocument, which may set KakikakeSaved to keep the work-in-progress
  // files.
  KakikakeSaved = false;
  KakikakeClosing = false;
  StartJournal();
  LoadStartDocument();
  // With no argument the empty path offers every journal. Otherwise fileName_ is passed, and it
  // stays empty when the argument's read failed.
  OfferRecovery(env_.args.empty() ? std::string() : fileName_);
  registries_.Started();
}

void TfrmOrvedit::RunFirstInstall() {
  const std::string script = env_.appPath + "tools" + PathDelim + "install.ovt";
  // A start that already has a settings file, or has no script, skips the install.
  if (FileExists(SettingsPath()) || !FileExists(script)) return;
  const std::string runtime =
      LookUpRuntime(env_.appPath, "orvanta.exe").path.value_or(env_.appPath + "orvanta.exe");
  // The program path is quoted too: an installation folder may contain a blank.
  RunAndWait(runtime, "\"" + runtime + "\" \"" + script + "\"", [this] { ui_.ProcessMessages(); });
}

void TfrmOrvedit::ApplyOptions() {
  // The props are copied, changed and set back as a whole.
  TEditorProps props = edtMain.Props();
  props.FontName = options_.fontName;
  props.SetFontSizePoints(options_.fontSize);
  props.TextColor = options_.fontColor;
  props.BackColor = options_.editColor;
  edtMain.SetProps(props);

  Frame.toolBarVisible = options_.toolBar;
  // panelCommand.Width is read after panel.width and wins.
  Frame.panelWidth = options_.panelCommandWidth;
  // Only collapses: a true option leaves the panel as it stands.
  if (!options_.toolPanel) toolPanel_.Collapse();
  // An empty argument delimiter becomes a single blank.
  if (options_.argDelimiter.empty()) options_.argDelimiter = " ";
  edtMain.SetWordWrap(options_.wrap);
  ShowOptions();
}

void TfrmOrvedit::DetectLanguages() {
  // A runtime in the program's folder, or one the runtime search finds where Linux keeps them.
  const auto installed = [this](const char* runtime) {
    return FileExists(env_.appPath + runtime) || LookUpRuntime(env_.appPath, runtime).path;
  };
  const bool hasOrvanta = installed("orvanta.exe");
  // With Orvanta present the Lumira items are disabled. Only without it, and with vlumi present,
  // is the Orvanta item disabled. With neither, nothing is disabled, but the mode still becomes
  // Lumira.
  if (hasOrvanta) {
    Menu.SetEnabled("mnuLumira", false);
    Menu.SetEnabled("mnuLumiraMode", false);
  } else if (installed("vlumi.exe")) {
    Menu.SetEnabled("mnuOrvanta", false);
  }
  if (hasOrvanta) {
    modeName_ = texts::kOrvantaName;
  } else {
    // SwitchMode sets the fountain, dialog filters and mode name.
    mnuLumiraClick();
  }
  Caption = modeName_ + texts::kEditorWord;
  ui_.SetApplicationTitle(Caption);
}

void TfrmOrvedit::ApplySecurity(const std::string& stored) {
  options_.securityLevel = stored;
  // Only the first character counts, in either case, so "High" and "h" both pick high. An empty
  // string maps to '\0' and falls to the default.
  switch (stored.empty() ? '\0' : stored.front()) {
    case 'h':
    case 'H':
      mnuSecHighClick();
      break;
    case 'l':
    case 'L':
      mnuSecLowClick();
      break;
    case 'm':
    case 'M':
      mnuSecMidClick();
      break;
    default:
      break;  // kept as read; the menu keeps its design state
  }
}

void TfrmOrvedit::ResolveFolders() {
  auto resolve = [this](const std::string& value) {
    // A relative folder is joined to appPath as it stands; no delimiter is added.
    return IsAbsolutePath(value) ? value : env_.appPath + value;
  };
  options_.toolsDir = resolve(options_.toolsDir);
  options_.docDir = resolve(options_.docDir);
  ResolveToolFiles();
}

void TfrmOrvedit::ApplyEditorSection() {
  // Every key of the section is read as a string. The props ApplyOptions set are then passed
  // through FromKeyValues and applied again.
  if (!Ini->SectionExists(kEditorSection)) return;
  std::vector<std::pair<std::string, std::string>> values;
  for (const std::string& key : Ini->ReadSection(kEditorSection)) {
    values.emplace_back(key, Ini->ReadString(kEditorSection, key, ""));
  }
  TEditorProps props = edtMain.Props();
  props.FromKeyValues(values);
  edtMain.SetProps(props);
}

void TfrmOrvedit::LoadStartDocument() {
  // The name is the document's only once its file is read: a file that failed to open is
  // never the target of a later save.
  fileName_.clear();
  // A plain start with no argument restores the work-in-progress file without a question.
  if (env_.args.empty() && env_.refusedArg.empty()) {
    RestoreWorkInProgress();
    return;
  }
  // What was written as the last session ended is text nobody saved: offered whatever this
  // start opens, and kept when it is not taken.
  if (FileExists(WorkInProgressMarkerPath()) && FileExists(WorkInProgressPath())) {
    if (ui_.AskYesNo(texts::kAskRestoreSessionEnd)) {
      RestoreWorkInProgress();
      return;
    }
    // Declining keeps the files: FormClose deletes them only while KakikakeSaved is false.
    KakikakeSaved = true;
  }
  // Every argument was refused, so only the message is shown and nothing opens.
  if (env_.args.empty()) {
    ui_.ShowMessage(env_.refusedArg);
    return;
  }
  // Only the first argument is opened.
  const std::string path = env_.args.front();
  try {
    ReadDocument(edtMain, path);
  } catch (const Error& error) {
    ui_.ShowMessage(error.what());
    return;
  }
  // The editor is marked unmodified and named only after a successful read.
  edtMain.SetModified(false);
  SetFileName(path);
}

void TfrmOrvedit::FormShow() {
  ApplyImeMode();
  SetFocus(kEdtMain);
}

// ------------------------------------------------------------------------- closing

bool TfrmOrvedit::FormClose() {
  // Cancel or a failed save stops the close. During EndSession ConfirmSave asks nothing.
  if (!ConfirmSave(Wording::Open)) return false;
  if (!KakikakeSaved) DeleteWorkInProgress();
  Placement.state = 0;
  ui_.ProcessMessages();
  // With the option on, mnuKakikakeCloseClick sets KakikakeClosing and calls Close again. That
  // nested FormClose returns true and the nested Close marks the window closed. Here closed_ is
  // then true, or false when the file could not be written.
  if (options_.closeToWorkInProgress && !KakikakeClosing) {
    mnuKakikakeCloseClick();
    return closed_;
  }
  return true;
}

bool TfrmOrvedit::Close() {
  // A repeated close returns true at once without running the sequence.
  if (closed_) return true;
  if (!FormClose()) return false;
  // After a nested close, closed_ is already set, so the Closed hook runs only once.
  if (!closed_) {
    closed_ = true;
    if (viewHooks.Closed) viewHooks.Closed();
  }
  return true;
}

void TfrmOrvedit::EndSession() {
  if (closed_) return;
  // Makes ConfirmSave skip its question, and keeps error messages from being shown.
  endingSession_ = true;
  // Either editor being modified is enough. KakikakeSaved keeps the files from deletion in
  // FormClose, and KakikakeClosing stops FormClose from writing them again.
  if (ActiveEditor().Modified() || edtMain.Modified()) {
    // Even when the file cannot be written, a work-in-progress file of an earlier close is
    // kept rather than deleted: it is the newest text left.
    // The work-in-progress file holds the text now: its journal may go.
    if (WriteWorkInProgress(true) && journal_) journal_->LetGo();
    KakikakeSaved = true;
    KakikakeClosing = true;
  }
  Close();
}

void TfrmOrvedit::FormDestroy() {
  // The clip history is saved only when PrepareToolFileWrite allows it.
  if (PrepareToolFileWrite(toolFiles_.clipbrd, toolFiles_.clipbrdOrigin)) {
    clipHistory_.SaveToFile(toolFiles_.clipbrd);
  }
  if (options_.deleteRunCopies) {
    for (const std::string& bak : BakFiles) {
      if (FileExists(bak)) DeleteFileAt(bak);
    }
  }
  // Without a settings file, as before FormCreate, no settings are written.
  if (!Ini) return;
  try {
    Ini->BeginUpdate();
    Ini->SaveFormPos(Placement, &ui_);
    TakeEditorIntoOptions();
    WriteOptions(*Ini, options_);
    WriteWebAddresses(*Ini, webAddresses_);
    Ini->EndUpdate();
  } catch (const Error& error) {
    // During the end of a session the message is not shown.
    if (!endingSession_) ui_.ShowMessage(error.what());
  }
  // Reset last, so any PlayCue after this is silent.
  cues_.reset();
}

// What the options hold of the window's state as it stands at the end.
void TfrmOrvedit::TakeEditorIntoOptions() {
  const TEditorProps& props = edtMain.Props();
  options_.fontName = props.FontName;
  options_.fontSize = props.FontSizePoints();
  options_.fontColor = props.TextColor;
  options_.editColor = props.BackColor;
  options_.panelWidth = Frame.panelWidth;
  // Both widths come from Frame.panelWidth, which ApplyOptions fills from panelCommandWidth, so
  // the next start gets the same width.
  options_.panelCommandWidth = Frame.panelWidth;
  options_.recentFiles = RecentFiles.Stored();
}

// ------------------------------------------------------------ modes and security level

void TfrmOrvedit::SwitchMode(TLanguageMode mode) {
  mode_ = mode;
  Menu.SetChecked("mnuOrvanta", mode == TLanguageMode::Orvanta);
  Menu.SetChecked("mnuLumira", mode == TLanguageMode::Lumira);
  // CurrentFountain reads mode_, so mode_ must be set first.
  edtMain.SetFountain(&CurrentFountain());
  const TModeTraits& traits = ModeTraits(mode);
  OpenFilter = SaveFilter = traits.filter;
  OpenDefaultExt = SaveDefaultExt = traits.defaultExt;
  modeName_ = traits.modeName;
  SyncSubEditor();
}

void TfrmOrvedit::mnuOrvantaClick() { SwitchMode(TLanguageMode::Orvanta); }

void TfrmOrvedit::mnuLumiraClick() { SwitchMode(TLanguageMode::Lumira); }

// Uses fileName_, so it runs after SetFileName.
void TfrmOrvedit::ModeFromExtension() { SwitchMode(ModeOfFileName(fileName_)); }

void TfrmOrvedit::SetSecurityLevel(const char* level, const char* itemName) {
  // Exactly the named item is checked; an unknown name leaves all three unchecked.
  for (const char* item : {"mnuSecHigh", "mnuSecMid", "mnuSecLow"}) {
    Menu.SetChecked(item, std::string_view(item) == itemName);
  }
  options_.securityLevel = level;
}

void TfrmOrvedit::mnuSecHighClick() { SetSecurityLevel("high", "mnuSecHigh"); }

void TfrmOrvedit::mnuSecMidClick() { SetSecurityLevel("mid", "mnuSecMid"); }

void TfrmOrvedit::mnuSecLowClick() { SetSecurityLevel("low", "mnuSecLow"); }

}  // namespace orv
