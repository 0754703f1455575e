#pragma once

// The label lines of a text: the rows whose first character other than ASCII blanks and tabs
// is "*" once full-width characters are made half-width (so "　＊" counts too).

#include <string>
#include <vector>

namespace orv {

class TEditorEx;

// The label rows of the editor, unchanged and in text order. `list` is cleared and refilled;
// the same list is returned.
std::vector<std::string>& ListLabelLines(const TEditorEx& editor, std::vector<std::string>& list);
std::vector<std::string> ListLabelLines(const TEditorEx& editor);

bool IsLabelLine(const std::string& row);

}  // namespace orv
