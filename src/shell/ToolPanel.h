#pragma once

// The tool panel beside the editors: the six tool tabs, the panel collapsed to a strip and
// expanded again, which tab is active, and the commands that show a tab. The main window owns
// one; the Qt layer shows the panel's part of the window's frame state and calls the page
// handlers, a subsystem shows a tab through the window role.

#include <functional>
#include <string_view>

#include "shell/host/Host.h"

namespace orv {

// The panels of the window as the Qt layer shows them.
struct TFrameState {
  bool pageVisible = true;  // the tool-tab page control (false: the 8-pixel strip)
  int panelWidth = 192;
  bool splitPanelEnabled = true;
  bool closeButtonVisible = true;
  int activePage = 0;  // index in kToolTabs
  bool toolBarVisible = true;
  bool splitEditVisible = false;
  int subEditorHeight = 0;
  int clientHeight = 480 - 46;  // the window's client area (set by the Qt layer)
  bool windowActive = false;
  bool tabBarActiveColour = false;  // panelLeftTop takes the active-caption colour
};

// The tool-tab pages in order: control name and caption (readable, UTF-8: only the Qt layer
// shows it).
struct TToolTab {
  const char* name;
  const char* caption;
};
extern const TToolTab kToolTabs[6];

class TToolPanel {
 public:
  // Registers the panel's commands. `showOptions` shows the options in the menus again (the
  // panel's check mark changes with the panel).
  TToolPanel(const THost& host, TFrameState& frame, std::function<void()> showOptions);
  TToolPanel(const TToolPanel&) = delete;
  TToolPanel& operator=(const TToolPanel&) = delete;

  void Expand();    // shows the tabs, loading them again
  void Collapse();  // leaves the strip
  // Expands a collapsed panel and makes the tab of that control name active.
  void ShowToolTab(std::string_view tabName);

  void mnuShowCmdPannelClick();
  void btnClosePanelClick();
  void panelLeftTopClick();
  void pageChanging();
  void pageChange();
  void SwitchToPage(int index);  // a user's tab switch: pageChanging, the switch, pageChange
  void mnuTabCmdClick();
  void mnuShowGuiTabClick();
  void mnuShowFindTabClick();
  void mnuShowMacroTabClick();
  void mnuShowClipbrdTabClick();
  void mnuShowBrowserTabClick();
  void mnuNextToolTabClick();

 private:
  void RegisterCommands();
  void ShowTab(int index, const char* focus);

  THost host_;
  TFrameState& frame_;
  std::function<void()> showOptions_;
};

}  // namespace orv
