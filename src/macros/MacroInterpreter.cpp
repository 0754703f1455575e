/*
 * Runs one macro per call. The lines are joined with CRLF and shown in the status bar, then split
 * into a command word and an argument. The word is looked up in a fixed table of member functions,
 * and an unknown word does nothing. Most words act on the active editor or on the documents
 * through the host, while New, Save and MakeExe only run window commands by name. Pending UI
 * messages are processed after every macro, matched or not.
 */
#include "macros/MacroInterpreter.h"

#include <algorithm>

#include "editor/EditorEx.h"
#include "editor/LabelLines.h"
#include "forms/ClipHistory.h"
#include "forms/CommandTable.h"
#include "foundation/charClass.h"
#include "foundation/files.h"
#include "foundation/sjis.h"
#include "platform/FileOps.h"
#include "platform/IniFile.h"
#include "platform/Ui.h"
#include "shell/host/Host.h"
#include "shell/host/HostRegistries.h"

namespace orv {

// The builder's command: a macro reaches another subsystem only through the window's commands.
constexpr const char* kMakeExeCommand = "mnuMakeExeFile";

namespace {

// The usual text-to-integer conversion; -1 for a text that is not an integer.
int MacroNumber(const std::string& argument) { return StrToIntDef(argument, -1); }

using Command = void (TMacroInterpreter::*)(const std::string&);

// One row of the dispatch table: a lower-case word and the member function that receives the
// argument.
struct CommandWord {
  const char* word;
  Command command;
};

}  // namespace

// The head is the text before the first blank and the rest becomes the argument. For "row 12\r\n"
// the word is "row" and the argument is "12", because trimming removes the line break.
TMacroCommand ParseMacro(std::string_view text) {
  std::string rest(text);
  const std::string head = CutToken(" ", rest);
  return {Trim(AsciiLowerMb(ToHalfWidth(head))), Trim(rest)};
}

TMacroInterpreter::TMacroInterpreter(const THost& host) : host_(host) {}

void TMacroInterpreter::commandExecuteMacro(std::uint32_t /*sender*/,
                                            const std::vector<std::string>& lines) {
  // Words are compared exactly with the parsed word, which ParseMacro has already made half-width
  // and lower-case, so "ROW 12" also selects Row.
  static const CommandWord kWords[] = {
      {"new", &TMacroInterpreter::New},
      {"save", &TMacroInterpreter::Save},
      {"saveas", &TMacroInterpreter::SaveAs},
      {"open", &TMacroInterpreter::Open},
      {"insert", &TMacroInterpreter::Insert},
      {"getlabel", &TMacroInterpreter::GetLabel},
      {"row", &TMacroInterpreter::Row},
      {"col", &TMacroInterpreter::Col},
      {"seltext_save", &TMacroInterpreter::SelTextSave},
      {"seltext_open", &TMacroInterpreter::SelTextOpen},
      {"copy", &TMacroInterpreter::Copy},
      {"paste", &TMacroInterpreter::Paste},
      {"makeexe", &TMacroInterpreter::MakeExeFile},
      {"stop", &TMacroInterpreter::Stop},
  };
  std::string text;
  // Every line, the last included, gets a CRLF. The argument of a multi-line macro keeps its inner
  // breaks, and only the trailing one is trimmed.
  for (const std::string& line : lines) text += line + "\r\n";
  host_.feedback.SetStatusText(text);
  const TMacroCommand macro = ParseMacro(text);
  const auto match = std::find_if(std::begin(kWords), std::end(kWords),
                                  [&](const CommandWord& w) { return macro.word == w.word; });
  if (match != std::end(kWords)) (this->*match->command)(macro.argument);
  host_.feedback.Services().ProcessMessages();
}

void TMacroInterpreter::New(const std::string&) { host_.window.Commands().Run("mnuNew"); }

void TMacroInterpreter::Save(const std::string&) { host_.window.Commands().Run("mnuSave"); }

void TMacroInterpreter::SaveAs(const std::string& path) { host_.documents.WriteDocumentCopy(path); }

void TMacroInterpreter::Open(const std::string& path) { host_.documents.LoadFile(path); }

void TMacroInterpreter::Insert(const std::string& text) {
  TEditorEx& editor = host_.documents.ActiveEditor();
  editor.SetCaretOffset(editor.SelStart());
  editor.SetSelText(text);
}

void TMacroInterpreter::GetLabel(const std::string& path) {
  std::string text;
  for (const std::string& row : ListLabelLines(host_.documents.ActiveEditor()))
    text += row + "\r\n";
  SaveFileSafely(path, text);
}

// A non-numeric argument gives -1 and is ignored; any value from 0 up goes to GoToLine unchanged.
void TMacroInterpreter::Row(const std::string& argument) {
  const int line = MacroNumber(argument);
  if (line >= 0) host_.documents.GoToLine(line);
}

// Activates the window and focuses the active editor before moving the caret on its current row.
void TMacroInterpreter::Col(const std::string& argument) {
  const int column = MacroNumber(argument);
  if (column < 0) return;
  host_.window.ActivateWindow();
  TEditorEx& editor = host_.documents.ActiveEditor();
  host_.window.SetFocus(EditorControlName(host_.documents, editor));
  // The macro's column counts from 1. "col 5" puts the caret at index 4, and "col 0" and "col 1"
  // both put it at index 0.
  editor.SetCaret(editor.CaretRow(), std::max(column - 1, 0));
}

void TMacroInterpreter::SelTextSave(const std::string& path) {
  SaveFileSafely(path, TextAsLines(host_.documents.ActiveEditor().SelText()));
}

void TMacroInterpreter::SelTextOpen(const std::string& path) {
  const std::string lines = host_.documents.ReadInsertText(path);
  host_.documents.ActiveEditor().SetSelText(lines);
}

void TMacroInterpreter::Copy(const std::string&) {
  host_.feedback.Services().SetClipboardText(host_.documents.ActiveEditor().SelText());
}

// Reads the clipboard again only after a successful paste and adds that text to the history, so
// macro pastes appear in the clipboard tab. A clipboard without text adds nothing.
void TMacroInterpreter::Paste(const std::string&) {
  // The editor says why it refuses text Shift-JIS cannot hold; only what it pasted is kept.
  if (!host_.documents.ActiveEditor().PasteFromClipboard()) return;
  if (const std::optional<std::string> text = host_.feedback.Services().ClipboardText()) {
    host_.feedback.ClipboardHistory().Add(*text);
  }
}

// The builder's make-executable dialog, shown modally; nothing while no builder is there.
void TMacroInterpreter::MakeExeFile(const std::string&) {
  host_.window.Commands().Run(kMakeExeCommand);
}

void TMacroInterpreter::Stop(const std::string&) {
  host_.documents.GoToLine(host_.documents.RunStartRow() + 1);
}

}  // namespace orv
