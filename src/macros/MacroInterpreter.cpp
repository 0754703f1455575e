#include "macros/MacroInterpreter.h"

#include <algorithm>

#include "foundation/charClass.h"
#include "foundation/files.h"
#include "foundation/sjis.h"
#include "macros/LabelLines.h"
#include "platform/FileOps.h"
#include "platform/IniFile.h"
#include "platform/Ui.h"
#include "shell/DocumentText.h"
#include "shell/frmOrvedit.h"

namespace orv {

namespace {

// The usual text-to-integer conversion; -1 for a text that is not an integer.
int MacroNumber(const std::string& argument) { return StrToIntDef(argument, -1); }

using Command = void (TMacroInterpreter::*)(const std::string&);

struct CommandWord {
  const char* word;
  Command command;
};

}  // namespace

TMacroCommand ParseMacro(std::string_view text) {
  std::string rest(text);
  const std::string head = CutToken(" ", rest);
  return {Trim(AsciiLowerMb(ToHalfWidth(head))), Trim(rest)};
}

TMacroInterpreter::TMacroInterpreter(TfrmOrvedit& form, Ui& ui) : form_(form), ui_(ui) {}

void TMacroInterpreter::commandExecuteMacro(std::uint32_t /*sender*/,
                                            const std::vector<std::string>& lines) {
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
  for (const std::string& line : lines) text += line + "\r\n";
  form_.Status = text;
  const TMacroCommand macro = ParseMacro(text);
  const auto match = std::find_if(std::begin(kWords), std::end(kWords),
                                  [&](const CommandWord& w) { return macro.word == w.word; });
  if (match != std::end(kWords)) (this->*match->command)(macro.argument);
  ui_.ProcessMessages();
}

void TMacroInterpreter::New(const std::string&) { form_.mnuNewClick(); }

void TMacroInterpreter::Save(const std::string&) { form_.mnuSaveClick(); }

void TMacroInterpreter::SaveAs(const std::string& path) {
  SaveFileSafely(path, TextAsLines(form_.ActiveEditor().Text()));
}

void TMacroInterpreter::Open(const std::string& path) {
  const std::string bytes = ReadDocumentBytes(path);
  TEditorEx& editor = form_.ActiveEditor();
  editor.LoadText(bytes);
  editor.SetModified(false);
  form_.SetFileName(path);
}

void TMacroInterpreter::Insert(const std::string& text) {
  TEditorEx& editor = form_.ActiveEditor();
  editor.SetCaretOffset(editor.SelStart());
  editor.SetSelText(text);
}

void TMacroInterpreter::GetLabel(const std::string& path) {
  std::string text;
  for (const std::string& row : ListLabelLines(form_.ActiveEditor())) text += row + "\r\n";
  SaveFileSafely(path, text);
}

void TMacroInterpreter::Row(const std::string& argument) {
  const int line = MacroNumber(argument);
  if (line >= 0) form_.GoToLine(line);
}

void TMacroInterpreter::Col(const std::string& argument) {
  const int column = MacroNumber(argument);
  if (column < 0) return;
  form_.FormActivate();
  TEditorEx& editor = form_.ActiveEditor();
  form_.SetFocus(&editor == &form_.edtSub ? TfrmOrvedit::kEdtSub : TfrmOrvedit::kEdtMain);
  editor.SetCaret(editor.CaretRow(), std::max(column - 1, 0));
}

void TMacroInterpreter::SelTextSave(const std::string& path) {
  SaveFileSafely(path, TextAsLines(form_.ActiveEditor().SelText()));
}

void TMacroInterpreter::SelTextOpen(const std::string& path) {
  const std::string lines = TextAsLines(TextFromFileBytes(ReadDocumentBytes(path)));
  form_.ActiveEditor().SetSelText(lines);
}

void TMacroInterpreter::Copy(const std::string&) {
  ui_.SetClipboardText(form_.ActiveEditor().SelText());
}

void TMacroInterpreter::Paste(const std::string&) {
  const std::optional<std::string> text = ui_.ClipboardText();
  if (!text) return;
  form_.ActiveEditor().PasteFromClipboard();
  form_.AddClipHistory(*text);
}

void TMacroInterpreter::MakeExeFile(const std::string&) {
  if (MakeExe) MakeExe();
}

void TMacroInterpreter::Stop(const std::string&) { form_.GoToLine(form_.RunStartRow + 1); }

}  // namespace orv
