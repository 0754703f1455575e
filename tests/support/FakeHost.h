#pragma once

// The main window as a subsystem sees it, without a window: two editors over one text, the
// state the host gives out in plain fields, a command table, and the scripted Ui. A test sets
// what it needs (folders, checks, the mode) and reads back what the subsystem did.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/EditorEx.h"
#include "editor/UiClipboard.h"
#include "forms/ClipHistory.h"
#include "forms/MenuModel.h"
#include "shell/EditorHost.h"
#include "support/ScriptedUi.h"

namespace orv::test {

class FakeHost : public TEditorHost {
 public:
  FakeHost() {
    main.SetClipboard(&clipboard);
    sub.SetClipboard(&clipboard);
    sub.AttachTo(main);
  }

  Ui& Services() override { return ui; }
  TEditorEx& MainEditor() override { return main; }
  TEditorEx& SubEditor() override { return sub; }
  TEditorEx& ActiveEditor() override { return focused == "edtSub" ? sub : main; }
  void GoToLine(int line) override {
    goneToLines.push_back(line);
    TEditorEx& editor = ActiveEditor();
    if (line == 0) {
      editor.SetTopRow(0);
      editor.SetCaret(editor.CaretRow(), 0);
    } else if (line > 0 && line <= editor.RowCount()) {
      editor.SetCaret(line - 1, 0);
    }
  }
  std::optional<TScreenCaret> CaretOnScreen(TEditorEx&) override { return caretOnScreen; }

  const std::string& FileName() const override { return fileName; }
  void SetFileName(const std::string& name) override { fileName = name; }
  TLanguageMode Mode() const override { return mode; }
  const std::string& ModeName() const override { return modeName; }
  int LumiraRunMode() const override { return lumiraRunMode; }
  void SetLumiraRunMode(int value) override { lumiraRunMode = value; }
  int RunStartRow() const override { return runStartRow; }
  void SetRunStartRow(int row) override { runStartRow = row; }
  void AddBakFile(const std::string& path) override { bakFiles.push_back(path); }

  const std::string& StatusText() const override { return status; }
  void SetStatusText(std::string_view text) override { status = text; }
  void PlayCue(int index) override { cues.push_back(index); }
  void AddClipHistory(std::string_view text) override { clipHistory.emplace_back(text); }

  const std::string& AppPath() const override { return appPath; }
  const std::string& DataPath() const override { return dataPath.empty() ? appPath : dataPath; }
  const std::string& ToolsDir() const override { return toolsDir; }
  const std::string& DocDir() const override { return docDir; }
  const TToolFiles& ToolFiles() const override { return toolFiles; }
  const std::string& SecurityLevel() const override { return securityLevel; }
  const std::string& ArgDelimiter() const override { return argDelimiter; }
  void SetArgDelimiter(const std::string& delimiter) override { argDelimiter = delimiter; }
  TIniFileEx* SettingsFile() override { return settingsFile; }
  const TWebAddresses& WebAddresses() const override { return webAddresses; }

  void ActivateWindow() override { activated = true; }
  void ShowToolTab(std::string_view tabName) override { shownTab = tabName; }
  void SetFocus(std::string_view control) override { focused = control; }
  const std::string& FocusedControl() const override { return focused; }

  bool Checked(std::string_view item) const override {
    const auto found = checks.find(std::string(item));
    return found != checks.end() && found->second;
  }
  void SetChecked(std::string_view item, bool value) override { checks[std::string(item)] = value; }
  void SetEnabled(std::string_view item, bool value) override {
    enabled[std::string(item)] = value;
  }
  TCommandTable& Commands() override { return commands; }
  bool RunCommand(std::string_view name) override { return commands.Run(name); }

  bool CompletionOpen() const override { return completionOpen; }
  void SetCompletionOpen(bool open) override { completionOpen = open; }

  TSubsystemHooks& Hooks() override { return hooks; }
  void ReloadToolTabs() override {
    if (hooks.ReloadCommandTab) hooks.ReloadCommandTab();
    if (hooks.ReloadMacroTab) hooks.ReloadMacroTab();
    if (hooks.ReloadGuiTab) hooks.ReloadGuiTab();
  }

  void RegisterDragSource(std::string control, std::function<std::string()> item) override {
    dragSources[std::move(control)] = std::move(item);
  }
  std::optional<std::string> DraggedItem(std::string_view control) override {
    const auto found = dragSources.find(std::string(control));
    if (found == dragSources.end()) return std::nullopt;
    return found->second();
  }

  // search and tools
  TTextBoxModel& FindKeyBox() override { return findKeyBox; }
  TClipHistory& ClipboardHistory() override { return history; }
  TMenuTree& MainMenu() override { return menu; }

  ScriptedUi ui;
  UiClipboard clipboard{ui};  // the scripted Ui's, as the window's is the desktop's
  TEditorEx main, sub;
  std::string focused = "edtMain";
  std::optional<TScreenCaret> caretOnScreen;
  std::string fileName;
  TLanguageMode mode = TLanguageMode::Orvanta;
  std::string modeName;
  int lumiraRunMode = 0;
  int runStartRow = 0;
  std::vector<std::string> bakFiles;
  std::vector<int> goneToLines;
  std::string status;
  std::vector<int> cues;
  std::vector<std::string> clipHistory;
  std::string appPath, dataPath, toolsDir, docDir;
  TToolFiles toolFiles;
  std::string securityLevel = "mid";
  std::string argDelimiter = " ";
  TIniFileEx* settingsFile = nullptr;
  TWebAddresses webAddresses;
  bool activated = false;
  std::string shownTab;
  std::map<std::string, bool> checks, enabled;
  TCommandTable commands;
  bool completionOpen = false;
  TSubsystemHooks hooks;
  std::map<std::string, std::function<std::string()>> dragSources;
  TTextBoxModel findKeyBox;
  TClipHistory history;
  TMenuTree menu{&commands};

  // appearance (skins)
  TSkinSettings Skin() override { return {skinName, skinXP}; }
  std::string skinName = "default";
  bool skinXP = true;
};

}  // namespace orv::test
