#pragma once

// Search and the user's tools wired into the main window: find and replace with their
// dialogs, the search tab, the manual search window, the macro tab with the Tool menu, and the
// clipboard tab. Made with the window, before it starts: the tool tabs and the Tool menu take
// part in its start-up.

#include <functional>
#include <memory>
#include <string>

#include "macros/ClipboardTab.h"
#include "macros/MacroTab.h"
#include "search/SearchTab.h"
#include "search/frmFind.h"
#include "search/frmFindHelpF.h"

namespace orv {

class ClipboardTabView;
class FindDialog;
class MacroTabView;
class MainWindow;
class ManualSearchWindow;
class ReplaceDialog;
class SearchTabView;

class SearchAndTools {
 public:
  // `runTool` runs an Orvanta tool script (the running subsystem's RunTool).
  SearchAndTools(MainWindow& window, std::function<void(const std::string&)> runTool);
  ~SearchAndTools();
  SearchAndTools(const SearchAndTools&) = delete;
  SearchAndTools& operator=(const SearchAndTools&) = delete;

  TFinder& Finder() { return finder_; }
  TSearchTab& SearchTab() { return searchTab_; }
  TfrmFindHelpF& ManualSearch() { return manualSearch_; }
  TMacroTab& Tools() { return tools_; }
  TClipboardTab& Clipboard() { return clipboard_; }

  FindDialog& FindView() { return *findDialog_; }
  ReplaceDialog& ReplaceView() { return *replaceDialog_; }
  SearchTabView& SearchTabViewOf() { return *searchTabView_; }
  ManualSearchWindow& ManualSearchView() { return *manualSearchWindow_; }
  MacroTabView& MacroView() { return *macroTabView_; }
  ClipboardTabView& ClipboardView() { return *clipboardTabView_; }

 private:
  TFinder finder_;
  TSearchTab searchTab_;
  TfrmFindHelpF manualSearch_;
  TMacroTab tools_;
  TClipboardTab clipboard_;
  std::unique_ptr<FindDialog> findDialog_;
  std::unique_ptr<ReplaceDialog> replaceDialog_;
  std::unique_ptr<SearchTabView> searchTabView_;
  std::unique_ptr<ManualSearchWindow> manualSearchWindow_;
  std::unique_ptr<MacroTabView> macroTabView_;
  std::unique_ptr<ClipboardTabView> clipboardTabView_;
};

}  // namespace orv
