#pragma once

// Search in the main window: find and replace with their commands, the search tab, and the
// manual search window. Made before the window starts: the search tab takes part in its
// start-up.

#include "search/SearchTab.h"
#include "search/frmFind.h"
#include "search/frmFindHelpF.h"
#include "shell/host/Host.h"

namespace orv {

class TSearchSubsystem {
 public:
  explicit TSearchSubsystem(const THost& host);
  TSearchSubsystem(const TSearchSubsystem&) = delete;
  TSearchSubsystem& operator=(const TSearchSubsystem&) = delete;

  TFinder& Finder() { return finder_; }
  TSearchTab& SearchTab() { return searchTab_; }
  TfrmFindHelpF& ManualSearch() { return manualSearch_; }

 private:
  TFinder finder_;
  TSearchTab searchTab_;
  TfrmFindHelpF manualSearch_;
};

}  // namespace orv
