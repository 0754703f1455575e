#pragma once

// The keys of section "frmOrvedit" of the settings file: their defaults, how they are read
// (a value that is not a number reads as the key's default) and the order they are written in
// on exit, which fixes the layout of a new file.

#include <string>

namespace orv {

class TIniFileEx;

inline constexpr const char* kMainSection = "frmOrvedit";
inline constexpr const char* kEditorSection = "TEditor";

struct TOrveditSettings {
  std::string SkinName = "default";
  std::string FontName;  // defaults: the main editor's design values
  int FontSize = 0;
  int FontColor = 0;
  int EditColor = 0;
  bool ChangeLine = true;
  bool InsDropFile = false;
  bool Effect = false;
  bool Ime = true;
  bool Panel = true;
  bool ChkExpFile = true;
  bool ToolButton = true;
  bool NoRuntime = false;
  int PanelWidth = 192;
  std::string ArgDelimiter;  // "、" in Shift-JIS
  bool HelpUseTab = true;
  bool MouseGesture = false;
  int PanelCommandWidth = 0;  // default: the main window's width / 3
  bool DelBak = true;
  bool Orikaesi = false;
  bool Kakikake = false;
  bool SkinXP = true;
  bool RunLineNo = false;
  std::string Security = "mid";
  std::string RecentFiles;  // as stored: paths joined by ";"
  std::string ToolsDir;     // as stored: "tools" + delimiter by default
  std::string DocDir;
};

// The defaults the design gives: font and colours of the main editor, the window's width.
TOrveditSettings DefaultSettings(const std::string& fontName, int fontSize, int fontColor,
                                 int editColor, int windowWidth);

// Reads every key, each with its default when absent or not a number. `arg_delimiter` is
// returned as stored (the caller turns an empty value into a blank).
TOrveditSettings ReadSettings(const TIniFileEx& ini, const TOrveditSettings& defaults);

// Writes every key after the window position, in the exit order. Throws orv::Error when the
// file cannot be written.
void WriteSettings(TIniFileEx& ini, const TOrveditSettings& settings);

}  // namespace orv
