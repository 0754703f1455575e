#pragma once

// The small editing commands of the Edit menu and the editors' popup menu: separator lines,
// indenting and unindenting the selected lines, and the ten numbered marks.

#include <string>
#include <string_view>

namespace orv {

class TEditorEx;

// The two separator lines: the comment mark and 71 signs.
std::string SeparatorLine();        // "'-----..."
std::string DoubleSeparatorLine();  // "'=====..."

// Inserts a row before the caret's row.
void InsertSeparator(TEditorEx& editor, std::string_view line);

// The selected lines, each given four spaces in front (indent) or up to four columns of
// leading blanks taken away (unindent), each ended by CR LF. A selection's last line break
// gives no extra line.
std::string IndentLines(std::string_view selection);
std::string UnindentLines(std::string_view selection);
// One line without its leading tab, or up to four columns of blanks ("　" counts two; a tab met
// on the way is removed and ends it).
std::string UnindentLine(std::string_view line);

// Replaces the selection by its indented (unindented) lines and selects them; nothing
// without a selection.
void IndentSelection(TEditorEx& editor);
void UnindentSelection(TEditorEx& editor);

// Puts mark n (0-9) on the caret's row, taking it off the row it stood on.
void RecordMark(TEditorEx& editor, int mark);
// Moves the caret to the row of mark n, keeping its column, and scrolls that row to the middle
// when it is not visible. Nothing when the mark stands nowhere.
void JumpToMark(TEditorEx& editor, int mark);

}  // namespace orv
