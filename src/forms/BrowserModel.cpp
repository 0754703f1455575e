/*
 * Turns the form's navigation calls into requests for the view, and records the page and history
 * state the view and form report. A request goes straight to OnRequest when it is set, and is
 * queued in Pending otherwise.
 */
#include "forms/BrowserModel.h"

#include <algorithm>

namespace orv {

void TBrowserModel::Navigate(std::string_view address) {
  Request({TAction::Navigate, std::string(address)});
}

void TBrowserModel::Request(TRequest request) {
  if (OnRequest) {
    OnRequest(request);
  } else {
    // This method never drains Pending, even once OnRequest is set.
    Pending.push_back(std::move(request));
  }
}

void TBrowserModel::AddToHistory(std::string_view item) {
  // The comparison is exact and case-sensitive, and a repeated item keeps its old place instead of
  // moving to the top.
  if (std::find(history_.begin(), history_.end(), item) != history_.end()) return;
  history_.insert(history_.begin(), std::string(item));
}

void TBrowserModel::PageShown(std::string address, bool localFile) {
  shownAddress_ = std::move(address);
  shownIsLocalFile_ = localFile;
  if (OnPageShown) OnPageShown();
}

}  // namespace orv
