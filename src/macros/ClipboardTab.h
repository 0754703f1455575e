#pragma once

// The clipboard tab "ﾎﾞｰﾄﾞ": the window's clipboard history, newest first, which Cut and Copy
// fill. An entry goes back into the text by a double click, the insert button, or a drag onto
// an editor (a copy: the entry stays). The history file can be loaded, saved and cleared by
// hand; the window itself loads it at start-up and saves it at the end.

#include <cstdint>
#include <string>
#include <vector>
#include "shell/host/Host.h"

namespace orv {

class TClipboardTab {
 public:
  // Registers the list "lstClipbrd" as a drag source.
  explicit TClipboardTab(const THost& host);
  TClipboardTab(const TClipboardTab&) = delete;
  TClipboardTab& operator=(const TClipboardTab&) = delete;

  const std::vector<std::string>& Entries() const;
  int itemIndex = -1;  // the selected entry of lstClipbrd, -1 for none
  // Grows with every change of the history (the view shows it again); a selection past the
  // history's end is dropped then.
  std::uint64_t Revision();

  void btnClipLoadClick();
  void btnClipSaveClick();
  void SpeedButton3Click();   // clears the history after a question
  void lstClipbrdDblClick();  // inserts the selected entry
  // What a drag from the list carries: the selected entry ("" with none).
  std::string DraggedEntry() const;

 private:
  THost host_;
  std::uint64_t shownHistory_ = 0;
};

}  // namespace orv
