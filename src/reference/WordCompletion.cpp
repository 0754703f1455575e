/*
 * Finds and shows word completion. mnuTangoHokanClick selects the word at the caret through the
 * editor's double-click command and has BuildCandidates collect matching commands, plus properties
 * after "の", into a CSV table. It then copies the table into the popup's grid and opens it under
 * the word. The popup's handlers write the chosen entry over the selection or just close.
 * CompletionOpen on the command tab is shared state: set when the popup opens, cleared by each way
 * of closing it, and read by the subsystem to route typed characters.
 */
#include "reference/WordCompletion.h"

#include <optional>

#include "editor/EditorEx.h"
#include "forms/CommandTable.h"
#include "foundation/cp932.h"
#include "foundation/csvDB.h"
#include "foundation/hash.h"
#include "foundation/sjis.h"
#include "platform/IniFile.h"
#include "reference/CommandTab.h"
#include "reference/Texts.h"
#include "reference/WordInfo.h"
#include "shell/host/Host.h"
#include "shell/host/HostRegistries.h"

namespace orv {

namespace texts = reference_texts;

namespace {

constexpr TCue kNothingFoundCue = TCue::N;

// Folds width and then okurigana, applied alike to the typed word and to each name.
std::string Folded(std::string_view text) { return FoldOkurigana(ToHalfWidth(text)); }

void AddCandidates(const THash& names, const std::string& key, TCsvDb& candidates) {
  for (const THashNode* node : names.ToArray()) {
    // A name is kept when the folded key occurs anywhere in it, and an empty key keeps every name.
    if (!key.empty() && PosFrom(key, Folded(node->Name), 1) == 0) continue;
    const int row = candidates.Count();
    candidates.SetCell(0, row, node->Name);
    TCsvCells& cells = *candidates.GetRow(row);
    // Each row gets four cells: name, description, argument text and help number.
    cells.Reserve(4);
    cells.SetCell(1, node->Description);
    cells.SetCell(2, node->Args);
    cells.SetCell(3, std::to_string(node->Number));
  }
}

}  // namespace

void BuildCandidates(std::string_view word, std::string_view line, const THash* commandNames,
                     const THash* propertyNames, TCsvDb& candidates) {
  if (!commandNames) return;
  const std::string key = word.empty() ? std::string() : Folded(word);
  AddCandidates(*commandNames, key, candidates);
  static const std::string no = Sjis("の");
  // Properties join only when the caret's line holds "の" anywhere, not necessarily before the
  // word.
  if (propertyNames && PosFrom(no, line, 1) > 0) AddCandidates(*propertyNames, key, candidates);
  candidates.QuickSortByColumn(0);
  if (key.empty()) return;
  // Only the first row whose name, okurigana-folded, equals the key moves to row 0, where the
  // popup opens.
  for (int r = 0; r < candidates.Count(); ++r) {
    if (FoldOkurigana(candidates.Cells(0, r)) == key) {
      candidates.MoveRow(r, 0);
      break;
    }
  }
}

TRowColours CandidateColours(std::string_view description, bool selected) {
  TColor colour = clNavy;
  // Properties are checked first, then variables by their label with ":". Anything else counts as
  // a command.
  if (PosFrom(texts::kPropertyPrefix, description, 1) > 0) {
    colour = clGreen;
  } else if (PosFrom(std::string(VariableLabel()) + ":", description, 1) > 0) {
    colour = clRed;
  }
  // Example: a selected property row gets white text on green, and an unselected one green text on
  // white.
  return selected ? TRowColours{clWhite, colour} : TRowColours{colour, clWhite};
}

// ------------------------------------------------------------------------- the popup

TfrmTangoHokan::TfrmTangoHokan(const THost& host, TCommandTab& commands)
    : host_(host), commands_(commands) {
  gridCmd.DefaultColWidth = 100;
  gridCmd.DefaultRowHeight = 16;
}

void TfrmTangoHokan::Show(int left, int top) {
  left_ = left;
  top_ = top;
  gridCmd.Row = 0;
  visible_ = true;
}

void TfrmTangoHokan::Close() {
  if (!visible_) return;
  visible_ = false;
  // The editor gets the focus back only when one was set. A second Close does nothing.
  if (Editor) host_.window.SetFocus(EditorControlName(host_.documents, *Editor));
}

void TfrmTangoHokan::gridCmdClick(int row) {
  // Rows outside the grid are ignored.
  if (row < 0 || row >= gridCmd.RowCount()) return;
  gridCmd.Row = row;
  commands_.ShowWordInfo(gridCmd.Cells(0, row));
}

void TfrmTangoHokan::gridCmdDblClick() {
  const int row = gridCmd.Row;
  const std::string& name = gridCmd.Cells(0, row);
  if (name.empty() || !Editor) return;
  const std::string& delimiter = host_.settings.Options().argDelimiter;
  // Example: "?を,?に" with the delimiter "、" gives "を、に", and the prefix becomes "を、に、".
  const std::string args =
      ReplaceText(ReplaceText(gridCmd.Cells(2, row), "?", "", true), ",", delimiter, true);
  std::string description = Trim(gridCmd.Cells(1, row));
  // Cuts the kind before the first ":" and leaves the rest in description.
  const std::string label = CutToken(":", description);
  const std::string prefix = args.empty() ? std::string() : args + delimiter;
  std::string text = name;
  if (label != VariableLabel()) {
    const int start = Editor->SelStart();
    const int length = static_cast<int>(prefix.size());
    // Compares the bytes just before the selection with the prefix. With start 10 and a 6-byte
    // prefix it reads bytes 4 to 9; a start below the length counts as not typed.
    const bool typed = start >= length && Editor->Buffer().Bytes(start - length, length) == prefix;
    // Variables and calls whose arguments are already typed get the bare name; others get the
    // arguments, the name and "。".
    if (!typed) text = prefix + name + Sjis("。");
  }
  Editor->SetSelText(text);
  // The flag is cleared before Close, so a character typed afterwards goes to the editor.
  commands_.CompletionOpen = false;
  Close();
}

void TfrmTangoHokan::gridCmdKeyDown(int& key) {
  if (key == vkReturn) {
    // Setting key to 0 consumes it, so the grid does not act on it as well.
    key = 0;
    gridCmdDblClick();
  } else if (key == vkEscape || key == vkBack) {
    key = 0;
    commands_.CompletionOpen = false;
    Close();
  }
}

void TfrmTangoHokan::FormDeactivate() {
  commands_.CompletionOpen = false;
  Close();
}

// ------------------------------------------------------------------------- the command

TWordCompletion::TWordCompletion(const THost& host, TCommandTab& commands)
    : host_(host), commands_(commands), popup_(host, commands) {}

void TWordCompletion::mnuTangoHokanClick() {
  // The editor being typed in, the split view included.
  TEditorEx& editor = host_.documents.ActiveEditor();
  // An empty editor first gets three blank lines, so there are rows for the selection and the
  // caret-row read below.
  if (editor.TextLength() == 0) editor.SetText("\r\n\r\n\r\n");
  // Runs the editor's double-click command, whose selection then serves as the word.
  host_.window.Commands().Run("edtMainDblClick");
  const std::string word = editor.SelText();

  TCsvDb candidates;
  // Before the command tables are loaded no names are passed, no candidates come back, and the
  // nothing-found path runs.
  BuildCandidates(word, editor.RowText(editor.CaretRow()),
                  commands_.Loaded() ? &commands_.CommandNames() : nullptr,
                  commands_.Loaded() ? &commands_.PropertyNames() : nullptr, candidates);
  if (candidates.Count() == 0) {
    host_.feedback.PlayCue(kNothingFoundCue);
    host_.feedback.SetStatusText("\"" + word + texts::kNotFound);
    return;
  }
  int left = 0;
  int top = 0;
  // Without a caret position the popup opens at 0,0. Example: caret left 200, character width 8
  // and 3 selected give left 176, with top one row below the caret.
  if (const std::optional<TScreenCaret> caret = host_.window.CaretOnScreen(editor)) {
    left = caret->left - caret->charWidth * editor.SelLength();
    top = caret->top + caret->rowHeight;
  }
  ShowInGrid(candidates, popup_.gridCmd, true);
  // No fixed row, so grid row 0 is the first candidate, as Show and the Cells(0, 0) call assume.
  popup_.gridCmd.FixedRows = 0;
  // Only the candidates: the empty row a grid keeps below a table would write nothing over
  // the word.
  popup_.gridCmd.SetSize(popup_.gridCmd.ColCount(), candidates.Count());
  // Set before Show so that Close can give the focus back to this editor.
  popup_.Editor = &editor;
  commands_.ShowWordInfo(candidates.Cells(0, 0));
  popup_.Show(left, top);
  commands_.CompletionOpen = true;
}

}  // namespace orv
