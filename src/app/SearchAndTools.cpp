/*
 * Owns the search and tool models and their Qt views, all made in the constructor against one main
 * window.
 */
#include "app/SearchAndTools.h"

#include "gui/ClipboardTabView.h"
#include "gui/FindDialogs.h"
#include "gui/MacroTabView.h"
#include "gui/MainWindow.h"
#include "gui/ManualSearchWindow.h"
#include "gui/SearchTabView.h"

namespace orv {

// The models are declared before the views, so they are constructed first and each view receives a
// live model.
SearchAndTools::SearchAndTools(MainWindow& window, std::function<void(const std::string&)> runTool)
    : finder_(window.Form().Host()),
      searchTab_(window.Form().Host()),
      manualSearch_(window.Form().Host()),
      tools_(window.Form().Host()),
      clipboard_(window.Form().Host()),
      findDialog_(std::make_unique<FindDialog>(finder_.Find(), window)),
      replaceDialog_(std::make_unique<ReplaceDialog>(finder_.Replace(), window)),
      searchTabView_(std::make_unique<SearchTabView>(searchTab_, window)),
      manualSearchWindow_(std::make_unique<ManualSearchWindow>(manualSearch_, window)),
      macroTabView_(std::make_unique<MacroTabView>(tools_, window)),
      clipboardTabView_(std::make_unique<ClipboardTabView>(clipboard_, window)) {
  // Moved in last, once the models and views exist.
  tools_.RunTool = std::move(runTool);
}

// Defined here, where the view types are complete, so the unique_ptrs can delete them.
SearchAndTools::~SearchAndTools() = default;

}  // namespace orv
