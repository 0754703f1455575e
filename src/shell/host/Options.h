#pragma once

// The options of the window in one value: what the check marks of the menus show and the
// other settings of the settings file's section "frmOrvedit". The window owns it, reads it at
// start-up and writes it back at the end (the keys, their order and their values are the
// settings file's, see shell/OptionKeys.cpp); its menus show the check-mark fields again after
// every command. Subsystems read the fields they need and change a few of their own (the
// Lumira run mode, the argument delimiter, the skin).

#include <string>

namespace orv {

struct TOptions {
  // -------------------------------------------- check marks of the menus (and their keys)
  bool formatOnRowChange = true;       // mnuChangeLine "ChangeLine": the formatter runs
  bool insertDroppedFiles = false;     // mnuInsDropFile "ins_drop_file": a drop inserts text
  bool soundCues = false;              // mnuEffect "Effect"
  bool japaneseInput = true;           // mnuJapanese "ime": the input method opens
  bool toolPanel = true;               // mnuShowCmdPannel "panel": the tool tabs are shown
  bool toolBar = true;                 // mnuToolButton "tool_button"
  bool noRuntimeDefault = false;       // mnuNoRuntime "no_runtime": carried only
  bool helpInTab = true;               // mnuHelpUseTab "help_use_tab": help in the browser tab
  bool mouseGesture = false;           // mnuUseMouseGesture "mouse_gesture": carried only
  bool deleteRunCopies = true;         // mnuDelBak "mnuDelBak": at the end
  bool wrap = false;                   // mnuOrikaesi "mnuOrikaesi": wrap at the byte width
  bool closeToWorkInProgress = false;  // mnuKakikake "mnuKakikake": Close keeps the text
  bool followRunningLine = false;      // mnuRunLineNo "mnuRunLineNo"
  bool splitView = false;              // mnuSplitEdit (not stored)
  int lumiraRunMode = 0;  // mnuVlumi, mnuGlumi, mnuClumi: 0 rich GUI, 1 simple GUI, 2 console

  // -------------------------------------------------------------------- other settings
  std::string securityLevel = "mid";  // "security": "high", "mid" or "low" (or as stored)
  std::string argDelimiter;           // "arg_delimiter": between inserted arguments
  std::string toolsDir;               // "tools_dir": the tools folder, with delimiter
  std::string docDir;                 // "doc_dir": the manual's folder, with delimiter
  std::string skinName = "default";   // "SkinName"
  bool skinXP = true;                 // "skinXP": the gradient tab bar
  bool checkExeFiles = true;          // "chk_exp_file": carried only
  std::string fontName;               // "font.name", "font.size", "font.color", "edit.color":
  int fontSize = 0;                   // the main editor's font and colours
  int fontColor = 0;
  int editColor = 0;
  int panelWidth = 192;        // "panel.width"
  int panelCommandWidth = 0;   // "panelCommand.Width": the tool panel's width
  std::string recentFiles;     // "recent_files": paths, each followed by ";"
};

}  // namespace orv
