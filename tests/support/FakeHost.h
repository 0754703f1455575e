#pragma once

// The main window as a subsystem sees it, without a window: the four roles over two editors on
// one text, the state the roles give out in plain fields, the window's own registries, command
// table, options and clipboard history, and the scripted Ui. A test sets what it needs
// (folders, options, the mode) and reads back what the subsystem did. tests/shell/
// HostParityTest.cpp runs the same operations against this and the real window. One
// difference is kept on purpose: the split view is always open here (the sub editor shares the
// text from the start), where the window attaches it when the user opens the split view.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/EditorEx.h"
#include "editor/UiClipboard.h"
#include "forms/ClipHistory.h"
#include "forms/CommandTable.h"
#include "forms/MenuModel.h"
#include "foundation/cp932.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "platform/FileOps.h"
#include "shell/host/Host.h"
#include "shell/host/HostRegistries.h"
#include "support/ScriptedUi.h"

namespace orv::test {

class FakeHost : public TDocumentHost,
                 public TFeedbackHost,
                 public TSettingsHost,
                 public TWindowHost {
 public:
  FakeHost() {
    main.SetClipboard(&clipboard);
    sub.SetClipboard(&clipboard);
    sub.AttachTo(main);
  }
  operator THost() { return HostOf(*this); }

  // ------------------------------------------------------------------------ documents
  TEditorEx& MainEditor() override { return main; }
  TEditorEx& SubEditor() override { return sub; }
  TEditorEx& ActiveEditor() override { return focused == "edtSub" ? sub : main; }
  void GoToLine(int line) override {
    goneToLines.push_back(line);
    TEditorEx& editor = ActiveEditor();
    focused = EditorControlName(*this, editor);
    if (line < 0 || line > editor.RowCount()) return;
    if (line == 0) {
      editor.SetTopRow(0);
      editor.SetCaret(editor.CaretRow(), 0);
      return;
    }
    editor.ScrollBy(line - (editor.CaretRow() + 1));
    editor.SetCaret(line - 1, 0);
  }
  const std::string& FileName() const override { return fileName; }
  void SetFileName(const std::string& name) override { fileName = name; }
  TLanguageMode Mode() const override { return mode; }
  const std::string& ModeName() const override { return modeName; }
  int RunStartRow() const override { return runStartRow; }
  void SetRunStartRow(int row) override { runStartRow = row; }
  void AddBakFile(const std::string& path) override { bakFiles.push_back(path); }
  void LoadFile(const std::string& path) override {
    std::string bytes;
    try {
      bytes = ReadFileBytes(path);
    } catch (const Error&) {
      throw Error("\"" + path + "\"" + Sjis("が開けません。"));
    }
    ActiveEditor().LoadText(bytes);
    ActiveEditor().SetModified(false);
    SetFileName(path);
  }
  void WriteCopy(const std::string& path, SaveTarget target) override {
    copies.push_back(path);
    const std::string lines = TextAsLines(ActiveEditor().Text());
    const std::string_view pieces[] = {lines};
    SaveFile(target, path, pieces);
  }
  void WriteDocumentCopy(const std::string& path) override {
    WriteCopy(path, SaveTarget::Document);
  }
  std::string ReadInsertText(const std::string& path) override {
    return TextAsLines(TextFromFileBytes(ReadFileBytes(path)));
  }

  // ------------------------------------------------------------------------- feedback
  Ui& Services() override { return ui; }
  const std::string& StatusText() const override { return status; }
  void SetStatusText(std::string_view text) override { status = text; }
  void PlayCue(TCue cue) override { cues.push_back(static_cast<int>(cue)); }
  TClipHistory& ClipboardHistory() override { return history; }

  // ------------------------------------------------------------- folders and settings
  const std::string& AppPath() const override { return appPath; }
  const std::string& DataPath() const override { return dataPath.empty() ? appPath : dataPath; }
  const TToolFiles& ToolFiles() const override { return toolFiles; }
  TIniFileEx* SettingsFile() override { return settingsFile; }
  const TWebAddresses& WebAddresses() const override { return webAddresses; }
  TOptions& Options() override { return options; }
  const TOptions& Options() const override { return options; }

  // --------------------------------------------------------------------------- window
  void ActivateWindow() override { activated = true; }
  void ShowToolTab(std::string_view tabName) override { shownTab = tabName; }
  void SetFocus(std::string_view control) override { focused = control; }
  const std::string& FocusedControl() const override { return focused; }
  std::optional<TScreenCaret> CaretOnScreen(TEditorEx&) override { return caretOnScreen; }
  TCommandTable& Commands() override { return commands; }
  TMenuTree& MainMenu() override { return menu; }
  THostRegistries& Registries() override { return registries; }

  ScriptedUi ui;
  UiClipboard clipboard{ui};  // the scripted Ui's, as the window's is the desktop's
  TEditorEx main, sub;
  std::string fileName;
  TLanguageMode mode = TLanguageMode::Orvanta;
  std::string modeName;
  int runStartRow = 0;
  std::vector<std::string> bakFiles;
  std::vector<std::string> copies;  // WriteCopy's paths
  std::vector<int> goneToLines;
  std::string status;
  std::vector<int> cues;
  TClipHistory history;
  std::string appPath, dataPath;
  TToolFiles toolFiles;
  TIniFileEx* settingsFile = nullptr;
  TWebAddresses webAddresses;
  TOptions options = DefaultTestOptions();
  bool activated = false;
  std::string shownTab;
  std::string focused = "edtMain";
  std::optional<TScreenCaret> caretOnScreen;
  TCommandTable commands;
  TMenuTree menu{&commands};
  THostRegistries registries;

 private:
  // A new window's options (those it does not take from its folders and its editor).
  static TOptions DefaultTestOptions() {
    TOptions defaults;
    defaults.argDelimiter = Sjis("、");
    return defaults;
  }
};

}  // namespace orv::test
