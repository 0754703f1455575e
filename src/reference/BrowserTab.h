#pragma once

// The browser tab: an address box with its history over the embedded browser, back, forward
// and reload, and "ｿｰｽ→ｴﾃﾞｨﾀ", which inserts the sample program of the page shown. Help pages
// are shown through it.

#include <string>
#include <vector>

#include "forms/BrowserModel.h"
#include "shell/host/Host.h"

namespace orv {

class TBrowserTab {
 public:
  explicit TBrowserTab(const THost& host);
  TBrowserTab(const TBrowserTab&) = delete;
  TBrowserTab& operator=(const TBrowserTab&) = delete;

  TBrowserModel& Browser() { return browser_; }
  const TBrowserModel& Browser() const { return browser_; }

  // The address box: its text and its items (the history, newest first).
  std::string cmbURLText;
  const std::vector<std::string>& cmbURLItems() const { return browser_.History(); }
  // The start-up entries ("マニュアル        |" + the manual's index, the product site).
  void SetAddresses(std::vector<std::string> items) { browser_.SetHistory(std::move(items)); }

  // Navigates to the address box's text (the part after a "|" label), keeping it in the
  // history, and shows the tab.
  void cmbURLClick();
  // Puts an address into the box and navigates there.
  void NavigateTo(const std::string& address);
  // Shows a page without touching the address box or the history.
  void ShowPage(const std::string& address);
  void btnURLBackClick() { browser_.Back(); }
  void btnURLNextClick() { browser_.Forward(); }
  void btnURLRefreshClick() { browser_.Reload(); }
  // The sample of the page shown into the editor; a web page gets a message.
  void btnGetSourceClick();
  // The sample of a manual page into the editor (the command list's "エディタにサンプルを挿入").
  void InsertSampleOf(const std::string& page);

 private:
  THost host_;
  TBrowserModel browser_;
};

}  // namespace orv
