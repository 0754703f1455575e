/*
 * Drives the tool panel by changing the shared TFrameState, the tool-panel option and the host's
 * registries, and leaves the drawing to the Qt layer. Menu commands are registered with the
 * window's command table at construction. They toggle the panel, jump to a tab or cycle through
 * the tabs. Any route to a tab first expands a collapsed panel through panelLeftTopClick.
 */
#include "shell/ToolPanel.h"

#include <iterator>
#include <string>

#include "forms/CommandTable.h"
#include "shell/Texts.h"
#include "shell/host/HostRegistries.h"

namespace orv {

namespace {

constexpr int kExpandedPanelWidth = 190;
constexpr int kCollapsedPanelWidth = 8;
constexpr const char* kTreeCmd = "treeCmd";
constexpr const char* kLstClipbrd = "lstClipbrd";
constexpr const char* kPage = "page";

}  // namespace

// There are six entries. The menu handlers below and activePage index this array directly, so
// their indices must follow this order.
const TToolTab kToolTabs[6] = {
    {"tabCmd", "命令"},  {"tabGui", "部品"},      {"tabFind", "検索"},
    {"tabMacro", "ﾏｸﾛ"}, {"tabClipbrd", "ﾎﾞｰﾄﾞ"}, {"tabBrowser", "ﾌﾞﾗｳｻﾞ"},
};

TToolPanel::TToolPanel(const THost& host, TFrameState& frame, std::function<void()> showOptions)
    : host_(host), frame_(frame), showOptions_(std::move(showOptions)) {
  RegisterCommands();
}

void TToolPanel::RegisterCommands() {
  using Handler = void (TToolPanel::*)();
  // A pointer-to-member table. Each lambda captures this, so the panel must stay at one address
  // while the command table can call it, and the deleted copy operations help keep it so.
  static constexpr std::pair<const char*, Handler> kCommands[] = {
      {"mnuShowCmdPannel", &TToolPanel::mnuShowCmdPannelClick},
      {"mnuNextToolTab", &TToolPanel::mnuNextToolTabClick},
      {"mnuTabCmd", &TToolPanel::mnuTabCmdClick},
      {"mnuShowGuiTab", &TToolPanel::mnuShowGuiTabClick},
      {"mnuShowFindTab", &TToolPanel::mnuShowFindTabClick},
      {"mnuShowMacroTab", &TToolPanel::mnuShowMacroTabClick},
      {"mnuShowClipbrdTab", &TToolPanel::mnuShowClipbrdTabClick},
      {"mnuShowBrowserTab", &TToolPanel::mnuShowBrowserTabClick},
  };
  TCommandTable& commands = host_.window.Commands();
  for (const auto& [name, handler] : kCommands) {
    commands.Register(name, [this, handler = handler] { (this->*handler)(); });
  }
}

// Only expanding reloads the tool tabs; collapsing leaves them loaded.
void TToolPanel::Expand() {
  host_.settings.Options().toolPanel = true;
  showOptions_();
  frame_.pageVisible = true;
  frame_.panelWidth = kExpandedPanelWidth;
  frame_.splitPanelEnabled = true;
  frame_.closeButtonVisible = true;
  host_.window.Registries().ReloadToolTabs();
}

void TToolPanel::Collapse() {
  host_.settings.Options().toolPanel = false;
  showOptions_();
  frame_.pageVisible = false;
  frame_.panelWidth = kCollapsedPanelWidth;
  frame_.splitPanelEnabled = false;
  frame_.closeButtonVisible = false;
}

// Toggles by the tool-panel option, not by pageVisible. The cue plays only while the window is
// active.
void TToolPanel::mnuShowCmdPannelClick() {
  if (host_.settings.Options().toolPanel) {
    Collapse();
  } else {
    Expand();
  }
  if (frame_.windowActive) host_.feedback.PlayCue(TCue::Pi);
}

void TToolPanel::btnClosePanelClick() {
  // Acts only on a visible page, so a click while the panel is a strip sets no hint text.
  if (!frame_.pageVisible) return;
  mnuShowCmdPannelClick();
  host_.feedback.SetStatusText(texts::kPanelClosedHint);
}

void TToolPanel::panelLeftTopClick() {
  if (!frame_.pageVisible) mnuShowCmdPannelClick();
}

void TToolPanel::pageChanging() { panelLeftTopClick(); }

// activePage must be 0 to 5 here. The active tab's name goes to the registries, and the status
// text is cleared.
void TToolPanel::pageChange() {
  host_.window.Registries().ToolTabActivated(kToolTabs[frame_.activePage].name);
  host_.feedback.SetStatusText("");
}

void TToolPanel::SwitchToPage(int index) {
  pageChanging();
  frame_.activePage = index;
  pageChange();
}

// Sets activePage directly, so unlike SwitchToPage it calls no pageChange and the registries are
// not told. A non-null focus names the control that gets the focus.
void TToolPanel::ShowTab(int index, const char* focus) {
  panelLeftTopClick();
  frame_.activePage = index;
  if (focus) host_.window.SetFocus(focus);
}

void TToolPanel::ShowToolTab(std::string_view tabName) {
  for (int i = 0; i < static_cast<int>(std::size(kToolTabs)); ++i) {
    if (kToolTabs[i].name == tabName) ShowTab(i, nullptr);
  }
}

void TToolPanel::mnuTabCmdClick() { ShowTab(0, kTreeCmd); }
void TToolPanel::mnuShowGuiTabClick() { ShowTab(1, nullptr); }
void TToolPanel::mnuShowFindTabClick() { ShowTab(2, nullptr); }
void TToolPanel::mnuShowMacroTabClick() { ShowTab(3, nullptr); }
void TToolPanel::mnuShowClipbrdTabClick() { ShowTab(4, kLstClipbrd); }
void TToolPanel::mnuShowBrowserTabClick() { ShowTab(5, nullptr); }

// Wraps around: after the last tab (5) comes tab 0.
void TToolPanel::mnuNextToolTabClick() {
  SwitchToPage((frame_.activePage + 1) % static_cast<int>(std::size(kToolTabs)));
  host_.window.SetFocus(kPage);
}

}  // namespace orv
