// Macros from any peer on a live main window: no crash, and the text and caret stay
// consistent. The words that name files are parsed but not run, so that the fuzzer never
// reads or writes files of its choice.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "macros/MacroInterpreter.h"
#include "platform/FileOps.h"
#include "platform/Ui.h"
#include "shell/frmOrvedit.h"

namespace {

// A Ui that never waits for a person: yes/no questions answer no, choices return the escape index
// as if cancelled, dialogs return nothing, and the input box returns its given value. The
// clipboard lives in a member, so a macro that copies and then pastes sees its own text.
class QuietUi : public orv::Ui {
 public:
  void SetApplicationTitle(std::string_view) override {}
  bool AskYesNo(std::string_view) override { return false; }
  orv::TModalResult AskYesNoCancel(std::string_view) override { return orv::TModalResult::No; }
  void ShowMessage(std::string_view) override {}
  int AskChoice(std::string_view, const std::vector<std::string>&, int, int escape) override {
    return escape;
  }
  std::optional<std::string> OpenFileDialog(const orv::TFileDialogRequest&) override { return {}; }
  std::optional<std::string> SaveFileDialog(const orv::TFileDialogRequest&) override { return {}; }
  std::optional<std::string> PickFolder(std::string_view) override { return {}; }
  std::optional<orv::TFontSpec> PickFont(const orv::TFontSpec&) override { return {}; }
  std::string InputBox(std::string_view, std::string_view, std::string_view value) override {
    return std::string(value);
  }
  void ProcessMessages() override {}
  void ShellOpen(std::string_view) override {}
  std::optional<std::string> ClipboardText() override { return clipboard; }
  bool ClipboardHasText() override { return clipboard && !clipboard->empty(); }
  void SetClipboardText(std::string_view text) override { clipboard = text; }
  void PlaySound(std::string_view) override {}
  void Beep() override {}
  std::vector<std::string> OpenFilesDialog(const orv::TFileDialogRequest&) override { return {}; }
  // Starts with a CRLF text, so a paste before any copy inserts a line break.
  std::optional<std::string> clipboard = "clip\r\nboard";
};

// Members are built in declaration order and destroyed in reverse, so the interpreter, which holds
// the form's host, goes before the form, and the form goes before the ui it was given.
struct Window {
  Window() {
    char pattern[] = "/tmp/orv-fuzz-macro-XXXXXX";
    orv::TOrveditEnvironment env;
    // A fresh temporary folder as the application path keeps whatever the form writes there apart
    // from every other run.
    env.appPath = std::string(::mkdtemp(pattern)) + "/";
    form = std::make_unique<orv::TfrmOrvedit>(ui, env);
    form->FormCreate();
    macros = std::make_unique<orv::TMacroInterpreter>(form->Host());
  }
  QuietUi ui;
  std::unique_ptr<orv::TfrmOrvedit> form;
  std::unique_ptr<orv::TMacroInterpreter> macros;
};

// Words whose macros name a file; an input whose first command is one of these is dropped before
// it runs.
bool NamesAFile(const std::string& word) {
  return word == "saveas" || word == "open" || word == "getlabel" || word == "seltext_save" ||
         word == "seltext_open" || word == "save";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so one window and its text carry over from input to input; clearing past 65536
  // characters keeps the text bounded.
  static Window window;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  orv::TEditorEx& editor = window.form->edtMain;
  if (editor.TextLength() > 65536) editor.SetText("");
  std::vector<std::string> lines;
  for (std::string_view line : orv::SplitLines(text)) lines.emplace_back(line);
  std::string joined;
  // Rejoined with CRLF, so the parse sees the same lines the interpreter will get.
  for (const std::string& line : lines) joined += line + "\r\n";
  if (NamesAFile(orv::ParseMacro(joined).word)) return 0;
  // Gives a start row from 0 to 6; for example, a 10-byte input starts at row 3.
  window.form->SetRunStartRow(static_cast<int>(size % 7));
  window.macros->commandExecuteMacro(0, lines);
  // After any macro, the caret lies within the text and on an existing row, and the text's size
  // agrees with its reported length; a broken rule traps so the fuzzer records a crash.
  if (editor.CaretOffset() < 0 || editor.CaretOffset() > editor.TextLength()) __builtin_trap();
  if (editor.CaretRow() >= editor.RowCount()) __builtin_trap();
  if (static_cast<int>(editor.Text().size()) != editor.TextLength()) __builtin_trap();
  return 0;
}
