/*
 * Holds a one-line box's text and selection, and builds the clipboard commands on top of them
 * through Ui. Each selection read goes through Selection(), which clamps the stored offsets so
 * that a stale or negative selection never indexes past the text.
 */
#include "forms/TextBoxModel.h"

#include <algorithm>
#include <optional>

#include "editor/EditorEx.h"
#include "platform/Ui.h"

namespace orv {

namespace {

// The selection clamped to the text: a view may report it from an older text.
std::pair<std::size_t, std::size_t> Selection(const TTextBoxModel& box) {
  // For text "abc", selStart 5 with selLength 2 gives start 3 and length 0, and selStart -1 gives
  // start 0.
  const std::size_t start = std::min<std::size_t>(std::max(box.selStart, 0), box.text.size());
  const std::size_t length =
      std::min<std::size_t>(std::max(box.selLength, 0), box.text.size() - start);
  return {start, length};
}

}  // namespace

std::string TTextBoxModel::SelectedText() const {
  const auto [start, length] = Selection(*this);
  return text.substr(start, length);
}

void TTextBoxModel::ReplaceSelection(std::string_view replacement) {
  const auto [start, length] = Selection(*this);
  text.replace(start, length, replacement);
  // Replacing "b" in "abc" with "xy" gives "axyc" with the caret at 3.
  selStart = static_cast<int>(start + replacement.size());
  selLength = 0;
}

void TTextBoxModel::SelectAll() {
  selStart = 0;
  selLength = static_cast<int>(text.size());
}

void TTextBoxModel::SetText(std::string_view newText) {
  text = newText;
  selStart = static_cast<int>(text.size());
  selLength = 0;
}

void CopySelection(const TTextBoxModel& box, Ui& ui) {
  const std::string selected = box.SelectedText();
  // An empty selection leaves the clipboard untouched.
  if (!selected.empty()) ui.SetClipboardText(selected);
}

bool CutSelection(TTextBoxModel& box, Ui& ui) {
  const std::string selected = box.SelectedText();
  if (selected.empty()) return false;
  ui.SetClipboardText(selected);
  box.ReplaceSelection("");
  return true;
}

bool PasteClipboard(TTextBoxModel& box, Ui& ui,
                    const std::function<void(std::string_view)>& status) {
  const std::optional<std::string> text = ui.ClipboardText();
  if (!text) {
    // No text while the clipboard reports text means the paste was refused, so the status line
    // explains it; an empty clipboard fails silently.
    if (ui.ClipboardHasText() && status) status(TEditorEx::MsgCannotPaste);
    return false;
  }
  // The paste stops at the first CR or LF, so "one\r\ntwo" pastes "one"; with no line break, npos
  // keeps the whole text.
  box.ReplaceSelection(std::string_view(*text).substr(0, text->find_first_of("\r\n")));
  return true;
}

}  // namespace orv
