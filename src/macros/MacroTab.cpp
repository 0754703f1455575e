/*
 * Drives the macro tab and the Tool menu from two text files. BuildMacroTree reads the tool list,
 * keeps its raw lines and parses them into groups and entries. Each node's line index later
 * recovers the entry's target, the text after its first comma. BuildToolMenu reads the menu file
 * as a table, replaces the Tool menu's tool items and keeps each item's file by its tag. Both
 * paths launch the same way: ".ovt" scripts go to RunTool, executables start through StartCommand,
 * and anything else opens through the desktop shell.
 */
#include "macros/MacroTab.h"

#include <array>
#include <cctype>

#include "forms/CommandTable.h"
#include "forms/MenuModel.h"
#include "foundation/csvDB.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "foundation/sjis.h"
#include "macros/ToolTexts.h"
#include "platform/FileOps.h"
#include "platform/IniFile.h"
#include "platform/Process.h"
#include "platform/Ui.h"
#include "shell/host/Host.h"
#include "shell/host/HostRegistries.h"

namespace orv {

namespace texts = tool_texts;

namespace {

// One command name is shared by every tool item; the item's tag picks its file.
constexpr const char* kToolItemCommand = "mnuToolItem";

// The text of a line after its first ",", trimmed; "" without one.
std::string AfterFirstComma(std::string line) {
  // The token before the comma is discarded; CutToken leaves the remainder in line.
  CutToken(",", line);
  return Trim(line);
}

// The names of the keys of a shortcut text and the names the menus know them by.
struct TKeyName {
  const char* written;
  const char* menu;
};
constexpr TKeyName kKeyNames[] = {
    {"Ins", "Ins"},     {"Del", "Del"},     {"Home", "Home"},      {"End", "End"},
    {"PgUp", "PgUp"},   {"PgDn", "PgDown"}, {"Esc", "Esc"},        {"Enter", "Return"},
    {"Tab", "Tab"},     {"Space", "Space"}, {"BkSp", "Backspace"}, {"Left", "Left"},
    {"Right", "Right"}, {"Up", "Up"},       {"Down", "Down"},
};

// Maps one key name to the menu's name, and returns "" for anything else. A single byte accepted
// by IsAnkByte (but not '_') is upper-cased. F-keys 1 to 24 are normalised: "f05" becomes "F5",
// while "F+3" fails the digit check. Names from kKeyNames are matched without regard to case.
std::string KeyOf(std::string_view key) {
  if (key.size() == 1 && IsAnkByte(static_cast<unsigned char>(key[0])) && key[0] != '_') {
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
  }
  if (key.size() >= 2 && (key[0] == 'F' || key[0] == 'f')) {
    const int number = StrToIntDef(key.substr(1), 0);
    if (number >= 1 && number <= 24 && IsAsciiDigit(static_cast<unsigned char>(key[1]))) {
      return "F" + std::to_string(number);
    }
  }
  for (const TKeyName& name : kKeyNames) {
    if (SameTextAscii(key, name.written)) return name.menu;
  }
  return {};
}

}  // namespace

// The stored index counts blank lines too, so it always points at the raw line in the same list
// that SelectedLine reads.
std::vector<TMacroNode> ParseToolList(const std::vector<std::string>& lines) {
  std::vector<TMacroNode> groups;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = Trim(lines[i]);
    if (line.empty()) continue;
    if (line[0] == '-') {
      groups.push_back({line.substr(1), static_cast<int>(i), {}});
    } else if (!groups.empty()) {
      // The first character, whatever it is, is skipped as the entry's marker, using its byte
      // length so a double-byte marker also works. The caption runs up to the first comma:
      // "|Grep,grep.ovt" gives "Grep".
      std::string rest = line.substr(CharLengthAt(line, 0));  // the marker
      groups.back().entries.push_back({CutToken(",", rest), static_cast<int>(i), {}});
    }
  }
  return groups;
}

// Traced example: "ctrl+shift+f5" takes "Ctrl+" and then "Shift+", and KeyOf turns "f5" into "F5",
// giving "Ctrl+Shift+F5". Any unknown part before a '+' gives "". A '+' that ends the text is left
// as the key, so "Ctrl++" hands "+" to KeyOf.
std::string ToolShortcutOf(std::string_view text) {
  static constexpr std::array<const char*, 3> kModifiers = {"Ctrl", "Shift", "Alt"};
  std::string shortcut;
  std::string rest = Trim(text);
  while (true) {
    const std::size_t plus = rest.find('+');
    if (plus == std::string::npos || plus + 1 == rest.size()) break;
    const std::string part = rest.substr(0, plus);
    bool known = false;
    for (const char* modifier : kModifiers) {
      if (SameTextAscii(part, modifier)) {
        shortcut += std::string(modifier) + "+";
        known = true;
      }
    }
    if (!known) return {};
    rest.erase(0, plus + 1);
  }
  const std::string key = KeyOf(rest);
  return key.empty() ? std::string() : shortcut + key;
}

// StartCommand defaults to RunCommand. The tree is built on the tab's first activation and rebuilt
// on each tool-tab reload. The Tool menu is built once the window has started.
TMacroTab::TMacroTab(const THost& host) : StartCommand(RunCommand), host_(host) {
  THostRegistries& registries = host.window.Registries();
  registries.OnReloadToolTabs([this] { BuildMacroTree(); });
  registries.OnToolTabActivated("tabMacro", [this] {
    if (!built_) BuildMacroTree();
  });
  registries.OnStarted([this] { BuildToolMenu(); });
  host.window.Commands().RegisterTagged(kToolItemCommand,
                                        [this](int tag) { ToolMenuItemClick(tag); });
}

// ------------------------------------------------------------------------- macro tree

void TMacroTab::BuildMacroTree() {
  const TToolFiles& files = host_.settings.ToolFiles();
  std::string text;
  // An unreadable file leaves the previous tree, lines and selection as they were.
  if (!LoadText(ToolFileToRead(files.tool, files.toolOrigin), text)) return;
  const std::vector<std::string_view> lines = SplitLines(text);
  // The views point into the local text, which dies on return, so they are copied into owned
  // strings.
  lines_.assign(lines.begin(), lines.end());
  treeMacro = ParseToolList(lines_);
  firstExpanded = !treeMacro.empty();
  // Old indexes would point at other nodes in the new tree, so the selection is cleared; the
  // revision bump makes the view redraw.
  selectedGroup = selectedEntry = -1;
  built_ = true;
  ++revision_;
}

// A selectedEntry of -1 means the group itself. An index past either list gives nullptr rather
// than some other node.
const TMacroNode* TMacroTab::SelectedNode() const {
  if (selectedGroup < 0 || selectedGroup >= static_cast<int>(treeMacro.size())) return nullptr;
  const TMacroNode& group = treeMacro[selectedGroup];
  if (selectedEntry < 0) return &group;
  if (selectedEntry >= static_cast<int>(group.entries.size())) return nullptr;
  return &group.entries[selectedEntry];
}

std::string TMacroTab::SelectedLine() const {
  const TMacroNode* node = SelectedNode();
  if (!node || node->line < 0 || node->line >= static_cast<int>(lines_.size())) return {};
  return Trim(lines_[node->line]);
}

void TMacroTab::treeMacroClick() {
  if (!SelectedNode()) return;
  host_.feedback.SetStatusText(texts::kMacroStatus + AfterFirstComma(SelectedLine()));
}

void TMacroTab::treeMacroDblClick() {
  // Groups carry no target, so only entries run. A relative target is resolved under the "tools"
  // folder of AppPath, and the extension is compared in lower case, so ".OVT" also goes to
  // RunTool.
  if (!SelectedNode() || selectedEntry < 0) return;
  std::string target = AfterFirstComma(SelectedLine());
  if (!IsAbsolutePath(target)) target = host_.settings.AppPath() + "tools" + PathDelim + target;
  if (AsciiLowerMb(ExtractFileExt(target)) == ".ovt") {
    if (RunTool) RunTool(target);
  } else {
    Open(target, false);
  }
  host_.feedback.PlayCue(TCue::To);
}

// When the file is not executable or QuoteProgram gives no command line, the path goes to the
// shell. It is wrapped in double quotes there only when quoted is set.
void TMacroTab::Open(const std::string& path, bool quoted) {
  if (IsExecutableFile(path)) {
    // Started directly with its path as the only argument: no shell sees it.
    if (const std::optional<std::string> commandLine = QuoteProgram(path)) {
      StartCommand(*commandLine);
      return;
    }
  }
  host_.feedback.Services().ShellOpen(quoted ? "\"" + path + "\"" : path);
}

void TMacroTab::FileDropMacroFileDrop(const std::vector<std::string>& paths) {
  Ui& ui = host_.feedback.Services();
  std::string question = texts::kAskRegister;
  for (const std::string& path : paths) question += "\r\n" + path;
  if (!ui.AskYesNo(question)) return;
  const TToolFiles& files = host_.settings.ToolFiles();
  const std::string source = ToolFileToRead(files.tool, files.toolOrigin);
  // The check comes before anything is written, so a missing tools folder ends with a message and
  // no file is created.
  if (!FileExists(source)) {
    ui.ShowMessage(texts::kNoToolsFolder);
    return;
  }
  std::string text;
  if (!LoadText(source, text)) return;
  // Trimming drops trailing breaks, so each appended entry follows the last line after exactly one
  // CRLF. Each entry is "|" + caption + "," + full path. A comma in the caption becomes the wide
  // comma ("a,b.txt" shows as "a，b.txt"), while commas in the path stay, since the target is
  // everything after the first comma.
  text = Trim(text);
  for (const std::string& path : paths) {
    // A line break in a name would start a line of its own; a comma in the caption would
    // end it early (the target is what follows the first comma).
    if (path.find_first_of("\r\n") != std::string::npos) continue;
    text += "\r\n|" + ReplaceText(ExtractFileName(path), ",", texts::kWideComma, true) + "," + path;
  }
  // The text read from the read path is written to files.tool, and the tree is then rebuilt from
  // the file.
  PrepareToolFileWrite(files.tool, files.toolOrigin);
  SaveFileSafely(files.tool, TextAsLines(text));
  BuildMacroTree();
}

// --------------------------------------------------------------------------- Tool menu

void TMacroTab::BuildToolMenu() {
  // After a load error, a message is shown and the build goes on with the table as it stands.
  const std::string& path = host_.settings.ToolFiles().menuMacro;
  if (!FileExists(path)) return;
  TCsvDb table;
  try {
    table.LoadFromFile(path);
  } catch (const Error&) {
    host_.feedback.Services().ShowMessage("\"" + path + "\"" + texts::kIsMissing);
  }
  TMenuTree& menu = host_.window.MainMenu();
  std::vector<TMenuItem> items;
  // The Tool menu's own items are kept and the tool items of an earlier build are dropped, so a
  // rebuild does not duplicate them.
  for (const TMenuItem& item : menu["mnuTool"].items) {
    if (item.command != kToolItemCommand) items.push_back(item);
  }
  toolFiles_.clear();
  // Row 0 is skipped as a header, and the first row with a blank caption ends the list. Column 0
  // is the caption, column 1 the shortcut and column 2 the file. Names count from 1 and tags from
  // 0: the third item is "mnuToolItem3" with tag 2, which indexes toolFiles_[2].
  for (int row = 1; row < table.Count(); ++row) {
    const std::string caption = table.Cells(0, row);
    if (Trim(caption).empty()) break;
    TMenuItem item;
    item.name = "mnuToolItem" + std::to_string(toolFiles_.size() + 1);
    item.caption = caption;
    item.shortcut = ToolShortcutOf(table.Cells(1, row));
    item.command = kToolItemCommand;
    item.tag = static_cast<int>(toolFiles_.size());
    toolFiles_.push_back(table.Cells(2, row));
    items.push_back(std::move(item));
  }
  menu.SetItems("mnuTool", std::move(items));
}

// A tag outside toolFiles_ is ignored. The file is always taken relative to the "tools" folder of
// AppPath, and a non-script path is quoted for the shell.
void TMacroTab::ToolMenuItemClick(int tag) {
  if (tag < 0 || tag >= static_cast<int>(toolFiles_.size())) return;
  const std::string& file = toolFiles_[tag];
  const std::string path = host_.settings.AppPath() + "tools" + PathDelim + file;
  if (ToLowerMb(ExtractFileExt(file)) == ".ovt") {
    if (RunTool) RunTool(path);
  } else {
    Open(path, true);
  }
}

}  // namespace orv
