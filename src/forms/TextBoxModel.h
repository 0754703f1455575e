#pragma once

// A one-line text box as the forms see it (the search tab's key box, the search words of the
// manual search, the find dialog's key field): its text and its selection, in Shift-JIS bytes.

#include <functional>
#include <string>
#include <string_view>

namespace orv {

class Ui;

struct TTextBoxModel {
  std::string text;
  int selStart = 0;  // 0-based byte offset
  int selLength = 0;

  std::string SelectedText() const;
  // Replaces the selection (inserts at the caret without one); the caret ends behind the new
  // text, nothing selected.
  void ReplaceSelection(std::string_view replacement);
  void SelectAll();
  // Replaces the whole text; the caret goes behind it.
  void SetText(std::string_view newText);
};

// The clipboard commands of a text box, through the Ui's clipboard. Cut and copy put the
// selected text there (nothing without a selection); cut then removes it. A paste replaces the
// selection by the clipboard's first line (the box holds one line). Cut and paste give whether
// the box's text changed.
void CopySelection(const TTextBoxModel& box, Ui& ui);
bool CutSelection(TTextBoxModel& box, Ui& ui);
// A text that Shift-JIS cannot hold is refused, never changed: the box keeps its text and
// `status` shows why in the status bar of the box's window, as the window's editors do.
bool PasteClipboard(TTextBoxModel& box, Ui& ui,
                    const std::function<void(std::string_view)>& status);

}  // namespace orv
