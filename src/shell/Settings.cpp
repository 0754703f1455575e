/*
 * Maps TOrveditSettings to the keys of section kMainSection, with one key per field in both
 * directions. DefaultSettings fills the values that depend on the main window's design and leaves
 * the rest at the struct's initializers. ReadSettings takes such defaults and replaces each field
 * that is present in the file. WriteSettings stores every field back in its own fixed order.
 */
#include "shell/Settings.h"

#include "foundation/paths.h"
#include "platform/IniFile.h"
#include "shell/Texts.h"

namespace orv {

TOrveditSettings DefaultSettings(const std::string& fontName, int fontSize, int fontColor,
                                 int editColor, int windowWidth) {
  TOrveditSettings s;
  s.FontName = fontName;
  s.FontSize = fontSize;
  s.FontColor = fontColor;
  s.EditColor = editColor;
  // This is integer division: a 640-pixel window gives a command panel width of 213.
  s.PanelCommandWidth = windowWidth / 3;
  s.ArgDelimiter = texts::kArgDelimiterDefault;
  // ToolFilesOf appends file names to ToolsDir directly, so the default must end in the path
  // delimiter.
  s.ToolsDir = std::string("tools") + PathDelim;
  s.DocDir = std::string("doc") + PathDelim;
  return s;
}

TOrveditSettings ReadSettings(const TIniFileEx& ini, const TOrveditSettings& d) {
  const char* const sec = kMainSection;
  // Every field is assigned below, so the fresh struct's initializers never reach the result. Each
  // field falls back to the matching field of d.
  TOrveditSettings s;
  s.SkinName = ini.ReadString(sec, "SkinName", d.SkinName);
  s.FontName = ini.ReadString(sec, "font.name", d.FontName);
  s.FontSize = ini.ReadInteger(sec, "font.size", d.FontSize);
  s.FontColor = ini.ReadInteger(sec, "font.color", d.FontColor);
  s.EditColor = ini.ReadInteger(sec, "edit.color", d.EditColor);
  s.ChangeLine = ini.ReadBool(sec, "ChangeLine", d.ChangeLine);
  s.InsDropFile = ini.ReadBool(sec, "ins_drop_file", d.InsDropFile);
  s.Effect = ini.ReadBool(sec, "Effect", d.Effect);
  s.Ime = ini.ReadBool(sec, "ime", d.Ime);
  s.Panel = ini.ReadBool(sec, "panel", d.Panel);
  s.ChkExpFile = ini.ReadBool(sec, "chk_exp_file", d.ChkExpFile);
  s.ToolButton = ini.ReadBool(sec, "tool_button", d.ToolButton);
  s.NoRuntime = ini.ReadBool(sec, "no_runtime", d.NoRuntime);
  s.PanelWidth = ini.ReadInteger(sec, "panel.width", d.PanelWidth);
  s.ArgDelimiter = ini.ReadString(sec, "arg_delimiter", d.ArgDelimiter);
  s.HelpUseTab = ini.ReadBool(sec, "help_use_tab", d.HelpUseTab);
  s.MouseGesture = ini.ReadBool(sec, "mouse_gesture", d.MouseGesture);
  s.PanelCommandWidth = ini.ReadInteger(sec, "panelCommand.Width", d.PanelCommandWidth);
  s.DelBak = ini.ReadBool(sec, "mnuDelBak", d.DelBak);
  s.Orikaesi = ini.ReadBool(sec, "mnuOrikaesi", d.Orikaesi);
  s.Kakikake = ini.ReadBool(sec, "mnuKakikake", d.Kakikake);
  s.SkinXP = ini.ReadBool(sec, "skinXP", d.SkinXP);
  s.RunLineNo = ini.ReadBool(sec, "mnuRunLineNo", d.RunLineNo);
  // security is taken as stored. No check against known values is made here.
  s.Security = ini.ReadString(sec, "security", d.Security);
  s.RecentFiles = ini.ReadString(sec, "recent_files", d.RecentFiles);
  s.ToolsDir = ini.ReadString(sec, "tools_dir", d.ToolsDir);
  s.DocDir = ini.ReadString(sec, "doc_dir", d.DocDir);
  return s;
}

// The write order differs from the read order and decides the layout of a newly made file. Each
// key name here must match the one in ReadSettings, or a written value would be read back as its
// default.
void WriteSettings(TIniFileEx& ini, const TOrveditSettings& s) {
  const char* const sec = kMainSection;
  ini.WriteString(sec, "font.name", s.FontName);
  ini.WriteInteger(sec, "font.size", s.FontSize);
  ini.WriteInteger(sec, "font.color", s.FontColor);
  ini.WriteInteger(sec, "edit.color", s.EditColor);
  ini.WriteBool(sec, "ChangeLine", s.ChangeLine);
  ini.WriteBool(sec, "ins_drop_file", s.InsDropFile);
  ini.WriteBool(sec, "Effect", s.Effect);
  ini.WriteBool(sec, "ime", s.Ime);
  ini.WriteBool(sec, "panel", s.Panel);
  ini.WriteBool(sec, "chk_exp_file", s.ChkExpFile);
  ini.WriteBool(sec, "tool_button", s.ToolButton);
  ini.WriteBool(sec, "no_runtime", s.NoRuntime);
  ini.WriteBool(sec, "help_use_tab", s.HelpUseTab);
  ini.WriteInteger(sec, "panel.width", s.PanelWidth);
  ini.WriteString(sec, "arg_delimiter", s.ArgDelimiter);
  ini.WriteString(sec, "security", s.Security);
  ini.WriteString(sec, "tools_dir", s.ToolsDir);
  ini.WriteString(sec, "doc_dir", s.DocDir);
  ini.WriteInteger(sec, "panelCommand.Width", s.PanelCommandWidth);
  ini.WriteBool(sec, "mouse_gesture", s.MouseGesture);
  ini.WriteString(sec, "SkinName", s.SkinName);
  ini.WriteBool(sec, "mnuDelBak", s.DelBak);
  ini.WriteBool(sec, "mnuOrikaesi", s.Orikaesi);
  ini.WriteBool(sec, "mnuKakikake", s.Kakikake);
  ini.WriteBool(sec, "skinXP", s.SkinXP);
  ini.WriteBool(sec, "mnuRunLineNo", s.RunLineNo);
  // Written last, as stored: the paths joined by ";".
  ini.WriteString(sec, "recent_files", s.RecentFiles);
}

}  // namespace orv
