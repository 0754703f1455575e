/*
 * Fills the search tab's list by scanning each row of the active editor's buffer for a key, and
 * turns a picked entry back into a row selection. Search does the scan. Unless chkFindKubetu is
 * set, it makes both the key and the row half-width and upper case. It then compares them at the
 * row start or anywhere in the row, and formats each hit with FindEntryOf. SplitFindEntry reads
 * back the line number for lstFindClick and the excerpt for sorting. Changes to the list or the
 * key models bump revision_, so the view redraws.
 */
#include "search/SearchTab.h"

#include <algorithm>

#include "editor/EditorEx.h"
#include "editor/Keys.h"
#include "forms/CommandTable.h"
#include "foundation/sjis.h"
#include "platform/FileOps.h"
#include "platform/IniFile.h"
#include "platform/Ui.h"
#include "search/SearchTexts.h"
#include "shell/host/Host.h"
#include "shell/host/HostRegistries.h"

namespace orv {

namespace texts = search_texts;

namespace {

// Length of the excerpt in bytes, counted before trimming.
constexpr int kExcerptBytes = 48;
// Number of bytes of context kept before the match, when the row has them.
constexpr int kExcerptLead = 16;
const char* const kLstFind = "lstFind";

// The marks offered in the key box's drop-down; btnNewFindClick empties this list.
std::vector<std::string> PresetKeys() {
  return {Sjis("＊"), Sjis("●"), Sjis("■"), Sjis("＃"), Sjis("＃_")};
}

// Full-width characters made half-width, then upper case: "＊" is "*", "ａ" is "A".
std::string Normalized(std::string_view text) { return ToUpperMb(ToHalfWidth(text)); }

}  // namespace

TFindEntryParts SplitFindEntry(std::string_view entry) {
  const std::size_t comma = entry.find(',');
  // Without a comma the whole entry is the number and the excerpt is empty.
  if (comma == std::string_view::npos) return {entry, {}};
  return {entry.substr(0, comma), entry.substr(comma + 1)};
}

std::string FindEntryOf(int row, std::string_view rowText, int matchPos) {
  // Gives the 0-based start of the excerpt, never below 0: a match at byte 20 starts it at index 3
  // (byte 4), and a match at byte 5 starts it at index 0.
  const std::size_t start = static_cast<std::size_t>(std::max(1, matchPos - kExcerptLead) - 1);
  std::string excerpt =
      start < rowText.size() ? Trim(rowText.substr(start, kExcerptBytes)) : std::string();
  // Tabs are removed after trimming.
  std::erase(excerpt, '\t');
  // Rows are stored 0-based but listed 1-based, and lstFindClick subtracts the 1 again.
  return std::to_string(row + 1) + "," + excerpt;
}

TSearchTab::TSearchTab(const THost& host) : edtFindKeyItems(PresetKeys()), host_(host) {
  host.window.Commands().Register("mnuEnumLabel", [this] { mnuEnumLabelClick(); });
  THostRegistries& registries = host.window.Registries();
  // Opening the tab with an empty key runs the label list at once.
  registries.OnToolTabActivated("tabFind", [this] {
    if (edtFindKey.text.empty()) btnEnumLabelClick();
  });
  registries.AddTextBox("edtFindKey", edtFindKey);
}

void TSearchTab::btnFindClick() {
  host_.feedback.PlayCue(TCue::Pi);
  Search(edtFindKey.text, true);
}

void TSearchTab::btnNewFindClick() {
  // Clears the drop-down presets and both options along with the results.
  ++revision_;
  lstFind = {};
  edtFindKey.SetText("");
  edtFindKeyItems.clear();
  chkFindLine = chkFindKubetu = false;
}

void TSearchTab::btnEnumLabelClick() {
  host_.window.ShowToolTab("tabFind");
  host_.feedback.PlayCue(TCue::Pi);
  ++revision_;
  // Labels are matched at the row start only, and with normalisation, so "*" and "＊" both count.
  chkFindLine = true;
  chkFindKubetu = false;
  // The first search clears the list; the Lumira search appends its hits after it.
  Search(texts::kLabelMark, true);
  if (host_.documents.Mode() == TLanguageMode::Lumira) Search(texts::kLumiraLabelMark, false);
}

void TSearchTab::btnFindSortClick() {
  // The entries are sorted as they stand: a table of CSV cells would trim the excerpts and read
  // a leading double quotation mark as the start of a field that swallows the entries after it.
  std::stable_sort(lstFind.items.begin(), lstFind.items.end(),
                   [](const std::string& a, const std::string& b) {
                     return SplitFindEntry(a).excerpt < SplitFindEntry(b).excerpt;
                   });
  // The old index would now point at a different entry, so the selection is dropped.
  lstFind.itemIndex = -1;
  ++revision_;
}

void TSearchTab::edtFindKeyKeyPress(std::string& key) {
  // Only Enter is handled here; other characters reach the box unchanged.
  if (key != "\r") return;
  key.clear();
  btnFindClick();
}

bool TSearchTab::Matches(std::string_view key, std::string_view row, int& matchPos) const {
  if (chkFindLine) {
    // A row-start match always reports byte 1, so the excerpt starts at the row's start.
    matchPos = 1;
    return row.starts_with(key);
  }
  // Gives a 1-based position, or 0 when the key is absent.
  matchPos = PosFromByte(key, row, 1);
  return matchPos > 0;
}

void TSearchTab::Search(const std::string& key, bool clear) {
  if (key.empty()) return;
  ++revision_;
  if (clear) lstFind = {};
  // Counts from the entries already listed, so an appended search reports the running total.
  int count = static_cast<int>(lstFind.items.size());
  const bool normalize = !chkFindKubetu;
  // The key is normalised once here, and each row inside the loop.
  const std::string wanted = normalize ? Normalized(key) : key;
  bool ask = true;
  const TextBuffer& buffer = host_.documents.ActiveEditor().Buffer();
  std::string scratch, normalized;
  for (int row = 0, rows = buffer.RowCount(); row < rows; ++row) {
    const std::string_view text = buffer.RowBytes(row, scratch);
    // An empty row cannot hold the non-empty key, so it is skipped before normalising.
    if (text.empty()) continue;
    if (normalize) normalized = Normalized(text);
    int matchPos = 0;
    // The match position refers to the normalised row, while the excerpt is cut from the row as it
    // stands.
    if (!Matches(wanted, normalize ? std::string_view(normalized) : text, matchPos)) continue;
    lstFind.items.push_back(FindEntryOf(row, text, matchPos));
    ++count;
    // Asked once per call, when the 301st entry is added. Answering no stops the scan and keeps
    // the 301 entries.
    if (count > kQuestionLimit && ask) {
      if (!host_.feedback.Services().AskYesNo(texts::kAskListAll)) break;
      ask = false;
    }
  }
  host_.feedback.PlayCue(TCue::Ki);
  host_.feedback.SetStatusText(texts::kSearchDone + std::to_string(count) + texts::kCount);
  host_.window.SetFocus(kLstFind);
}

void TSearchTab::lstFindClick() {
  const int index = lstFind.itemIndex;
  if (index < 0 || index >= static_cast<int>(lstFind.items.size())) return;
  const int number = StrToIntDef(SplitFindEntry(lstFind.items[index]).number, 1);
  TEditorEx& editor = host_.documents.ActiveEditor();
  editor.ClearSelection();
  editor.SetCaret(number - 1, 0);
  // The selection uses the row the caret landed on, not the number from the entry.
  const int row = editor.CaretRow();
  editor.Select(editor.RowStart(row), editor.RowLength(row));
  // The editor takes the focus for the scroll, then gives it back to the list so arrow keys keep
  // walking the entries.
  host_.window.SetFocus(ActiveEditorName(host_.documents));
  editor.ScrollToCaret();
  host_.window.SetFocus(kLstFind);
}

void TSearchTab::lstFindKeyDown(int& key) {
  // Enter leaves the list for the editor, as a double click does.
  if (key == vkReturn) lstFindDblClick();
}

void TSearchTab::lstFindDblClick() {
  // Drops the row selection that lstFindClick made, then hands the focus to the editor.
  host_.documents.ActiveEditor().ClearSelection();
  host_.window.SetFocus(ActiveEditorName(host_.documents));
}

}  // namespace orv
