#pragma once

// Help for the word in the status bar: its page in the manual folder ("command/descript/12.htm"
// for command 12, ...), shown in the browser tab or the desktop's browser, with the product
// site's manual as the fallback for pages that are not installed.

#include <string>
#include <string_view>
#include "shell/host/Host.h"

namespace orv {

class TBrowserTab;
class TCommandTab;

// The manual page of a label and number relative to the manual folder, with `delimiter`
// between the folders; empty for a label that has no page of its own.
std::string HelpRelativePath(std::string_view label, int number, char delimiter);

class THelp {
 public:
  THelp(const THost& host, TCommandTab& commands, TBrowserTab& browser);

  // The installed page of the word in the status bar; empty (with a message naming the word)
  // when there is none.
  std::string HelpPagePath();
  // Shows the help of the current word: the command list's selection when the list has the
  // focus, otherwise the word at the editor's caret. `external` opens the desktop's browser.
  void ShowHelp(bool external);
  // A click on the status bar: the page of the word it describes in the browser tab, from the
  // web site when it is not installed.
  void StatusClick();

 private:
  THost host_;
  TCommandTab& commands_;
  TBrowserTab& browser_;
};

}  // namespace orv
