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
#include "shell/DocumentText.h"
#include "shell/Texts.h"

namespace orv {

namespace {

std::string InstallFolder(const std::string& appPath, const char* name) {
  return appPath + name + PathDelim;
}

}  // namespace

TfrmOrvedit::TfrmOrvedit(Ui& ui, TOrveditEnvironment env)
    : OpenFilter(texts::kDesignOpenFilter),
      SaveFilter(texts::kDesignSaveFilter),
      ui_(ui),
      env_(std::move(env)),
      orvantaFountain_(std::make_unique<TOrvantaFountain>()),
      lumiraFountain_(std::make_unique<TLumiraFountain>()),
      clipboard_(std::make_unique<UiClipboard>(ui)) {
  if (env_.dataPath.empty()) env_.dataPath = env_.appPath;
  modeName_ = texts::kOrvantaName;
  Caption = std::string(texts::kOrvantaName) + texts::kEditorWord;
  edtMain.SetClipboard(clipboard_.get());
  edtSub.SetClipboard(clipboard_.get());
  edtMain.SetFountain(orvantaFountain_.get());
  edtMain.OnChange = [this](TEditorEx&) { edtMainChange(); };
  edtMain.OnStatusMessage = [this](TEditorEx&, std::string_view message) { Status = message; };
  BuildMenus();
  RegisterCommands();
}

TfrmOrvedit::~TfrmOrvedit() {
  edtMain.SetFountain(nullptr);
  edtSub.SetFountain(nullptr);
}

std::string TfrmOrvedit::SettingsPath() const { return env_.dataPath + env_.programName + ".ini"; }

std::string TfrmOrvedit::WorkInProgressPath() const {
  return env_.dataPath + texts::kWorkInProgressFile;
}

std::string TfrmOrvedit::WorkInProgressMarkerPath() const {
  return WorkInProgressPath() + ".modified";
}

TEditorEx& TfrmOrvedit::ActiveEditor() { return focusedControl_ == kEdtSub ? edtSub : edtMain; }

TLanguageMode TfrmOrvedit::Mode() const {
  return Checked("mnuLumira") ? TLanguageMode::Lumira : TLanguageMode::Orvanta;
}

const TFountain& TfrmOrvedit::CurrentFountain() const {
  if (Mode() == TLanguageMode::Lumira) return *lumiraFountain_;
  return *orvantaFountain_;
}

void TfrmOrvedit::SetFocus(std::string_view control) {
  const bool editorChanged = (focusedControl_ == kEdtSub) != (control == kEdtSub);
  focusedControl_ = control;
  if (editorChanged) UpdateCaption();
}

bool TfrmOrvedit::Checked(std::string_view itemName) const { return Menu[itemName].checked; }

void TfrmOrvedit::SetChecked(std::string_view itemName, bool checked) {
  Menu.SetChecked(itemName, checked);
}

void TfrmOrvedit::SetEnabled(std::string_view itemName, bool enabled) {
  for (TMenuTree* tree : {&Menu, &PopupMenu1}) {
    if (tree->Find(itemName)) tree->SetEnabled(itemName, enabled);
  }
}

void TfrmOrvedit::Toggle(std::string_view itemName) { SetChecked(itemName, !Checked(itemName)); }

std::optional<TScreenCaret> TfrmOrvedit::CaretOnScreen(TEditorEx& editor) {
  if (!viewHooks.CaretOnScreen) return std::nullopt;
  return viewHooks.CaretOnScreen(editor);
}

void TfrmOrvedit::ShowToolTab(std::string_view tabName) {
  for (int i = 0; i < static_cast<int>(std::size(kToolTabs)); ++i) {
    if (kToolTabs[i].name == tabName) ShowTab(i, nullptr);
  }
}

void TfrmOrvedit::RegisterDragSource(std::string control, std::function<std::string()> item) {
  dragSources_.emplace_back(std::move(control), std::move(item));
}

std::optional<std::string> TfrmOrvedit::DraggedItem(std::string_view control) {
  for (const auto& [name, item] : dragSources_) {
    if (name == control) return item();
  }
  return std::nullopt;
}

// ------------------------------------------------------------------------------- services

void TfrmOrvedit::PlayCue(int index) {
  if (Checked("mnuEffect") && cues_) cues_->Play(index);
}

void TfrmOrvedit::AddClipHistory(std::string_view text) {
  ClipHistory.Add(text);
  if (subsystemHooks_.ClipHistoryChanged) subsystemHooks_.ClipHistoryChanged();
}

void TfrmOrvedit::AddBakFile(const std::string& path) {
  if (std::find(BakFiles.begin(), BakFiles.end(), path) == BakFiles.end()) {
    BakFiles.push_back(path);
  }
}

void TfrmOrvedit::ApplyImeMode() {
  // The input method's open state is a Windows service; the Qt layer may read it here.
  ImeOpen = Checked("mnuJapanese");
}

void TfrmOrvedit::ReloadToolTabs() {
  const TSubsystemHooks& hooks = subsystemHooks_;
  if (hooks.ReloadCommandTab) hooks.ReloadCommandTab();
  if (hooks.ReloadMacroTab) hooks.ReloadMacroTab();
  if (hooks.ReloadGuiTab) hooks.ReloadGuiTab();
}

void TfrmOrvedit::ResolveToolFiles() {
  if (!DirectoryExists(toolsDir_)) toolsDir_ = InstallFolder(env_.appPath, "tools");
  toolFiles_ = ToolFilesOf(toolsDir_, env_.dataPath);
}

// ------------------------------------------------------------------------- start-up

void TfrmOrvedit::FormCreate() {
  RunFirstInstall();
  Ini = std::make_unique<TIniFileEx>(SettingsPath());
  Ini->LoadFormPos(Placement);

  const TEditorProps& design = edtMain.Props();
  const TOrveditSettings settings =
      ReadSettings(*Ini, DefaultSettings(design.FontName, design.FontSizePoints(), design.TextColor,
                                         design.BackColor, Placement.width));
  SkinName = settings.SkinName;
  if (SkinName != "default" && subsystemHooks_.LoadSkin) subsystemHooks_.LoadSkin(SkinName);
  ApplySettings(settings);
  DetectLanguages();
  ApplySecurity(settings.Security);
  webAddresses_ = ReadWebAddresses(*Ini);
  RecentFiles.LoadStored(settings.RecentFiles);
  RebuildRecentMenus();
  ResolveFolders(settings);
  ApplyEditorSection();

  BakFiles.clear();
  cues_ = std::make_unique<TCuePlayer>(ui_, InstallFolder(env_.appPath, "tools"));
  ReloadToolTabs();
  if (subsystemHooks_.BuildToolMenu) subsystemHooks_.BuildToolMenu();
  BrowserAddresses = {texts::kManualEntry + docDir_ + "index.htm",
                      texts::kProductSiteEntry + webAddresses_.homePage};
  ClipHistory.LoadFromFile(ToolFileToRead(toolFiles_.clipbrd, toolFiles_.clipbrdOrigin));
  KakikakeSaved = false;
  KakikakeClosing = false;
  LoadStartDocument();
}

void TfrmOrvedit::RunFirstInstall() {
  const std::string script = env_.appPath + "tools" + PathDelim + "install.ovt";
  if (FileExists(SettingsPath()) || !FileExists(script)) return;
  const std::string runtime =
      LookUpRuntime(env_.appPath, "orvanta.exe").path.value_or(env_.appPath + "orvanta.exe");
  // The program path is quoted too: an installation folder may contain a blank.
  RunAndWait(runtime, "\"" + runtime + "\" \"" + script + "\"", [this] { ui_.ProcessMessages(); });
}

void TfrmOrvedit::ApplySettings(const TOrveditSettings& s) {
  TEditorProps props = edtMain.Props();
  props.FontName = s.FontName;
  props.SetFontSizePoints(s.FontSize);
  props.TextColor = s.FontColor;
  props.BackColor = s.EditColor;
  edtMain.SetProps(props);

  SetChecked("mnuChangeLine", s.ChangeLine);
  SetChecked("mnuInsDropFile", s.InsDropFile);
  SetChecked("mnuEffect", s.Effect);
  SetChecked("mnuJapanese", s.Ime);
  ChkExpFile = s.ChkExpFile;
  SetChecked("mnuToolButton", s.ToolButton);
  Frame.toolBarVisible = s.ToolButton;
  SetChecked("mnuNoRuntime", s.NoRuntime);
  // panelCommand.Width is read after panel.width and wins.
  Frame.panelWidth = s.PanelCommandWidth;
  if (!s.Panel) CollapsePanel();
  argDelimiter_ = s.ArgDelimiter.empty() ? std::string(" ") : s.ArgDelimiter;
  SetChecked("mnuHelpUseTab", s.HelpUseTab);
  SetChecked("mnuUseMouseGesture", s.MouseGesture);
  SetChecked("mnuDelBak", s.DelBak);
  SetChecked("mnuOrikaesi", s.Orikaesi);
  edtMain.SetWordWrap(s.Orikaesi);
  SetChecked("mnuKakikake", s.Kakikake);
  SkinXP = s.SkinXP;
  SetChecked("mnuRunLineNo", s.RunLineNo);
}

void TfrmOrvedit::DetectLanguages() {
  // A runtime in the program's folder, or one the runtime search finds where Linux keeps them.
  const auto installed = [this](const char* runtime) {
    return FileExists(env_.appPath + runtime) || LookUpRuntime(env_.appPath, runtime).path;
  };
  const bool hasOrvanta = installed("orvanta.exe");
  if (hasOrvanta) {
    Menu.SetEnabled("mnuLumira", false);
    Menu.SetEnabled("mnuLumiraMode", false);
  } else if (installed("vlumi.exe")) {
    Menu.SetEnabled("mnuOrvanta", false);
  }
  if (hasOrvanta) {
    modeName_ = texts::kOrvantaName;
  } else {
    mnuLumiraClick();
  }
  Caption = modeName_ + texts::kEditorWord;
  ui_.SetApplicationTitle(Caption);
}

void TfrmOrvedit::ApplySecurity(const std::string& stored) {
  securityLevel_ = stored;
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

void TfrmOrvedit::ResolveFolders(const TOrveditSettings& s) {
  auto resolve = [this](const std::string& value) {
    return IsAbsolutePath(value) ? value : env_.appPath + value;
  };
  toolsDir_ = resolve(s.ToolsDir);
  docDir_ = resolve(s.DocDir);
  ResolveToolFiles();
}

void TfrmOrvedit::ApplyEditorSection() {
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
  if (env_.args.empty()) {
    fileName_.clear();
    RestoreWorkInProgress();
    return;
  }
  fileName_ = env_.args.front();
  try {
    TransferDocument(false, [this](const FileProgress& progress) {
      LoadDocument(edtMain, fileName_, progress);
    });
  } catch (const Error& error) {
    ui_.ShowMessage(error.what());
    return;
  }
  edtMain.SetModified(false);
  SetFileName(fileName_);
}

void TfrmOrvedit::FormShow() {
  ApplyImeMode();
  SetFocus(kEdtMain);
}

// ------------------------------------------------------------------------- closing

bool TfrmOrvedit::FormClose() {
  if (!ConfirmSave(Wording::Open)) return false;
  if (!KakikakeSaved) DeleteWorkInProgress();
  Placement.state = 0;
  ui_.ProcessMessages();
  if (Checked("mnuKakikake") && !KakikakeClosing) {
    mnuKakikakeCloseClick();
    return closed_;
  }
  return true;
}

bool TfrmOrvedit::Close() {
  if (closed_) return true;
  if (!FormClose()) return false;
  if (!closed_) {
    closed_ = true;
    if (viewHooks.Closed) viewHooks.Closed();
  }
  return true;
}

void TfrmOrvedit::EndSession() {
  if (closed_) return;
  endingSession_ = true;
  if (ActiveEditor().Modified() || edtMain.Modified()) {
    // Even when the file cannot be written, a work-in-progress file of an earlier close is
    // kept rather than deleted: it is the newest text left.
    WriteWorkInProgress(true);
    KakikakeSaved = true;
    KakikakeClosing = true;
  }
  Close();
}

void TfrmOrvedit::FormDestroy() {
  if (PrepareToolFileWrite(toolFiles_.clipbrd, toolFiles_.clipbrdOrigin)) {
    ClipHistory.SaveToFile(toolFiles_.clipbrd);
  }
  if (Checked("mnuDelBak")) {
    for (const std::string& bak : BakFiles) {
      if (FileExists(bak)) DeleteFileAt(bak);
    }
  }
  if (!Ini) return;
  try {
    Ini->BeginUpdate();
    Ini->SaveFormPos(Placement, &ui_);
    WriteSettings(*Ini, CurrentSettings());
    WriteWebAddresses(*Ini, webAddresses_);
    Ini->EndUpdate();
  } catch (const Error& error) {
    if (!endingSession_) ui_.ShowMessage(error.what());
  }
  cues_.reset();
}

TOrveditSettings TfrmOrvedit::CurrentSettings() const {
  TOrveditSettings s;
  const TEditorProps& props = edtMain.Props();
  s.FontName = props.FontName;
  s.FontSize = props.FontSizePoints();
  s.FontColor = props.TextColor;
  s.EditColor = props.BackColor;
  s.ChangeLine = Checked("mnuChangeLine");
  s.InsDropFile = Checked("mnuInsDropFile");
  s.Effect = Checked("mnuEffect");
  s.Ime = Checked("mnuJapanese");
  s.Panel = Checked("mnuShowCmdPannel");
  s.ChkExpFile = ChkExpFile;
  s.ToolButton = Checked("mnuToolButton");
  s.NoRuntime = Checked("mnuNoRuntime");
  s.HelpUseTab = Checked("mnuHelpUseTab");
  s.PanelWidth = Frame.panelWidth;
  s.ArgDelimiter = argDelimiter_;
  s.Security = securityLevel_;
  s.ToolsDir = toolsDir_;
  s.DocDir = docDir_;
  s.PanelCommandWidth = Frame.panelWidth;
  s.MouseGesture = Checked("mnuUseMouseGesture");
  s.SkinName = SkinName;
  s.DelBak = Checked("mnuDelBak");
  s.Orikaesi = Checked("mnuOrikaesi");
  s.Kakikake = Checked("mnuKakikake");
  s.SkinXP = SkinXP;
  s.RunLineNo = Checked("mnuRunLineNo");
  s.RecentFiles = RecentFiles.Stored();
  return s;
}

// ------------------------------------------------------------ modes and security level

void TfrmOrvedit::SwitchMode(TLanguageMode mode) {
  SetChecked("mnuOrvanta", mode == TLanguageMode::Orvanta);
  SetChecked("mnuLumira", mode == TLanguageMode::Lumira);
  edtMain.SetFountain(&CurrentFountain());
  const TModeTraits& traits = ModeTraits(mode);
  OpenFilter = SaveFilter = traits.filter;
  OpenDefaultExt = SaveDefaultExt = traits.defaultExt;
  modeName_ = traits.modeName;
  SyncSubEditor();
}

void TfrmOrvedit::mnuOrvantaClick() { SwitchMode(TLanguageMode::Orvanta); }

void TfrmOrvedit::mnuLumiraClick() { SwitchMode(TLanguageMode::Lumira); }

void TfrmOrvedit::ModeFromExtension() { SwitchMode(ModeOfFileName(fileName_)); }

void TfrmOrvedit::SetSecurityLevel(const char* level, const char* itemName) {
  for (const char* item : {"mnuSecHigh", "mnuSecMid", "mnuSecLow"}) {
    SetChecked(item, std::string_view(item) == itemName);
  }
  securityLevel_ = level;
}

void TfrmOrvedit::mnuSecHighClick() { SetSecurityLevel("high", "mnuSecHigh"); }

void TfrmOrvedit::mnuSecMidClick() { SetSecurityLevel("mid", "mnuSecMid"); }

void TfrmOrvedit::mnuSecLowClick() { SetSecurityLevel("low", "mnuSecLow"); }

}  // namespace orv
