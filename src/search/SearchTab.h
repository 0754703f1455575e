#pragma once

// The search tab "検索": every row of the active editor that holds a key, listed as entries of
// a line number and an excerpt; selecting an entry selects its row in the editor while the
// list keeps the focus. Its most frequent use is the label list (Ctrl+L): the definition lines
// of the script, "＊" rows and in Lumira mode also "●" rows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ControlModels.h"
#include "forms/TextBoxModel.h"
#include "shell/host/Host.h"

namespace orv {

// An entry "N,E" cut at its first comma: the line number text and the excerpt.
struct TFindEntryParts {
  std::string_view number;
  std::string_view excerpt;
};
TFindEntryParts SplitFindEntry(std::string_view entry);

// The entry of a matching row (0-based `row`, its text as it stands in the editor) for a match
// at the 1-based byte position `matchPos`: 48 bytes from 16 before the match, trimmed, tabs
// removed, after the line number and a comma.
std::string FindEntryOf(int row, std::string_view rowText, int matchPos);

class TSearchTab {
 public:
  static constexpr int kQuestionLimit = 300;

  // Registers mnuEnumLabel, the label list the window runs when the tab becomes active, and the
  // key box, which the window's cut, copy and paste act on while it has the focus.
  explicit TSearchTab(const THost& host);
  TSearchTab(const TSearchTab&) = delete;
  TSearchTab& operator=(const TSearchTab&) = delete;

  TTextBoxModel edtFindKey;
  std::vector<std::string> edtFindKeyItems;  // the drop-down: the preset marks
  bool chkFindLine = false;                  // "行の先頭から始まるもの"
  bool chkFindKubetu = false;                // "全半角大小文字を区別"
  TListModel lstFind;

  // Grows with every change of the models above (the view shows them again).
  std::uint64_t Revision() const { return revision_; }

  void btnFindClick();
  void btnNewFindClick();
  void btnEnumLabelClick();
  void btnFindSortClick();
  // A character typed into the key box: Enter runs the search and is swallowed.
  void edtFindKeyKeyPress(std::string& key);
  void lstFindClick();  // lstFind.itemIndex is the entry just selected
  void lstFindKeyDown(int& key);
  void lstFindDblClick();
  void mnuEnumLabelClick() { btnEnumLabelClick(); }

  // Lists the rows of the active editor that hold `key`; `clear` empties the list first.
  void Search(const std::string& key, bool clear);

 private:
  bool Matches(std::string_view normalizedKey, std::string_view row, int& matchPos) const;

  THost host_;
  std::uint64_t revision_ = 0;
};

}  // namespace orv
