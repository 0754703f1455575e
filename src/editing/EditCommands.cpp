/*
 * Text helpers behind the Edit menu's separator, indent and mark commands, each working on a
 * TEditorEx. Indent and unindent rebuild the selected text line by line through EachLine and put
 * it back with ReplaceSelectedLines, which reselects the result so the command can be repeated.
 * Marks are kept by the editor per row; these functions only place them, or move the caret and
 * scroll to them.
 */
#include "editing/EditCommands.h"

#include <functional>

#include "editor/EditorEx.h"
#include "foundation/cp932.h"
#include "foundation/sjis.h"
#include "platform/FileOps.h"

namespace orv {

namespace {

constexpr int kSeparatorSigns = 71;

std::string EachLine(std::string_view selection,
                     const std::function<std::string(std::string_view)>& change) {
  std::string out;
  // A size estimate: the growth from the added CR LF and indents is guessed at an eighth of the
  // selection, so most calls need no further allocation.
  out.reserve(selection.size() + selection.size() / 8 + 8);
  for (std::string_view line : SplitLines(selection)) {
    out += change(line);
    out += "\r\n";
  }
  return out;
}

void ReplaceSelectedLines(TEditorEx& editor, const std::string& replacement) {
  if (!editor.HasSelection()) return;
  const int start = editor.SelStart();
  editor.SetSelText(replacement);
  // The start is read before SetSelText, so the new text can be reselected from where the old
  // selection began.
  editor.Select(start, static_cast<int>(replacement.size()));
}

}  // namespace

std::string SeparatorLine() { return "'" + std::string(kSeparatorSigns, '-'); }
std::string DoubleSeparatorLine() { return "'" + std::string(kSeparatorSigns, '='); }

void InsertSeparator(TEditorEx& editor, std::string_view line) {
  editor.InsertRow(editor.CaretRow(), line);
}

std::string IndentLines(std::string_view selection) {
  return EachLine(selection, [](std::string_view line) { return "    " + std::string(line); });
}

std::string UnindentLine(std::string_view line) {
  // A leading tab counts as a full indent level and is removed on its own.
  if (line.starts_with('\t')) return std::string(line.substr(1));
  static const std::string wideSpace = Sjis("　");
  std::size_t i = 0;
  int columns = 0;
  while (i < line.size() && columns < 4) {
    if (line[i] == ' ') {
      ++columns;
      ++i;
    } else if (line.substr(i).starts_with(wideSpace)) {
      if (columns + 2 > 4) break;
      columns += 2;
      i += wideSpace.size();
    } else {
      // A tab met after some blanks is taken too, then scanning stops: "  \tx" becomes "x".
      if (line[i] == '\t') ++i;
      break;
    }
  }
  return std::string(line.substr(i));
}

std::string UnindentLines(std::string_view selection) { return EachLine(selection, UnindentLine); }

void IndentSelection(TEditorEx& editor) {
  if (editor.HasSelection()) ReplaceSelectedLines(editor, IndentLines(editor.SelText()));
}

void UnindentSelection(TEditorEx& editor) {
  if (editor.HasSelection()) ReplaceSelectedLines(editor, UnindentLines(editor.SelText()));
}

void RecordMark(TEditorEx& editor, int mark) { editor.PutRowMark(editor.CaretRow(), mark); }

void JumpToMark(TEditorEx& editor, int mark) {
  const int row = editor.RowOfMark(mark);
  if (row < 0) return;
  const int visible = editor.VisibleRowCount();
  // Scrolls only when the row is off screen, and then centres it: row 100 with 30 visible rows
  // puts row 85 at the top.
  if (row < editor.TopRow() || row >= editor.TopRow() + visible) {
    editor.SetTopRow(row - visible / 2);
  }
  editor.SetCaret(row, editor.CaretCol());
}

}  // namespace orv
