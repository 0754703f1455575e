/*
 * Finds label rows by testing a half-width copy of each row for a leading "*" after blanks and
 * tabs, and collects the rows in text order.
 */
#include "editor/LabelLines.h"

#include "editor/EditorEx.h"
#include "foundation/sjis.h"

namespace orv {

bool IsLabelLine(const std::string& row) {
  const std::string half = ToHalfWidth(row);
  // An empty row, or one holding only blanks and tabs, is not a label.
  const std::size_t first = half.find_first_not_of(" \t");
  return first != std::string::npos && half[first] == '*';
}

std::vector<std::string>& ListLabelLines(const TEditorEx& editor, std::vector<std::string>& list) {
  list.clear();
  const int rows = editor.RowCount();
  for (int row = 0; row < rows; ++row) {
    std::string text = editor.RowText(row);
    // The unconverted row text is stored, not its half-width copy.
    if (IsLabelLine(text)) list.push_back(std::move(text));
  }
  return list;
}

std::vector<std::string> ListLabelLines(const TEditorEx& editor) {
  std::vector<std::string> list;
  ListLabelLines(editor, list);
  return list;
}

}  // namespace orv
