#pragma once

// Word completion: a borderless popup list under the word at the caret with every command
// whose name contains what was typed, width and okurigana ignored; after a "の" on the line the
// GUI properties are offered too. Choosing an entry writes the whole call, or just the name
// when its arguments stand in front of the word already.

#include <string>
#include <string_view>

#include "editor/Fountain.h"
#include "forms/StringGrid.h"
#include "shell/host/Host.h"

namespace orv {

class TCommandTab;
class TCsvDb;
class TEditorEx;
class THash;

// The candidates of a word on a line: rows of name, description, argument text and help
// number, sorted by name, the one whose folded name equals the folded word first.
void BuildCandidates(std::string_view word, std::string_view line, const THash* commandNames,
                     const THash* propertyNames, TCsvDb& candidates);

// The colours of a candidate row by its description: properties green, variables red,
// commands navy; white text on that colour when selected, that colour on white otherwise.
struct TRowColours {
  TColor text;
  TColor background;
};
TRowColours CandidateColours(std::string_view description, bool selected);

// The popup (its caption "frmTangoHokan"): its place on the screen, the grid and its handlers.
class TfrmTangoHokan {
 public:
  static constexpr int kClientWidth = 350;
  static constexpr int kClientHeight = 112;

  TfrmTangoHokan(const THost& host, TCommandTab& commands);

  void gridCmdClick(int row);
  // Writes the current row's entry over the word being completed and closes.
  void gridCmdDblClick();
  void gridCmdKeyDown(int& key);
  // The popup lost the focus.
  void FormDeactivate();

  // Opens at a screen position with the first row current.
  void Show(int left, int top);
  void Close();
  bool Visible() const { return visible_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  // The editor whose word is being completed.
  TEditorEx* Editor = nullptr;

  TStringGrid gridCmd;

 private:
  THost host_;
  TCommandTab& commands_;
  bool visible_ = false;
  int left_ = 0;
  int top_ = 0;
};

class TWordCompletion {
 public:
  TWordCompletion(const THost& host, TCommandTab& commands);

  // Ctrl+Space: selects the word at the caret and opens the popup with its candidates, or
  // says that nothing matches.
  void mnuTangoHokanClick();
  TfrmTangoHokan& Popup() { return popup_; }

 private:
  THost host_;
  TCommandTab& commands_;
  TfrmTangoHokan popup_;
};

}  // namespace orv
