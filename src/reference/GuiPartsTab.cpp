/*
 * Builds the parts tree from gui.txt and turns its nodes into information lines and code.
 * LoadGuiParts keeps every raw line in GuiLines and makes a root node and a GuiParts entry per
 * part line. Each property line goes under the latest part, with a picture chosen by its access.
 * LineOf rebuilds a node's line by re-parsing GuiLines; a click shows it in the status bar, and
 * double click and drag pass it to GuiInsertion.
 */
#include "reference/GuiPartsTab.h"

#include "editor/EditorEx.h"
#include "forms/CommandTable.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/hash.h"
#include "foundation/sjis.h"
#include "platform/FileOps.h"
#include "platform/IniFile.h"
#include "platform/Ui.h"
#include "reference/CommandTab.h"
#include "reference/Texts.h"
#include "reference/WordInfo.h"
#include "shell/host/Host.h"
#include "shell/host/HostRegistries.h"

namespace orv {

namespace texts = reference_texts;

namespace {

enum : int { kPartImage = 6, kOpenPartImage = 7 };
enum : int { kReadWriteImage = 8, kReadOnlyImage = 9, kWriteOnlyImage = 10 };
constexpr TCue kClickCue = TCue::N;
constexpr TCue kInsertCue = TCue::Ki;

int AccessImage(std::string_view access) {
  // "rw" is tested first because "r" and "w" would also match it. "wr" contains "r" and so gets
  // the read-only picture, and no letter gives -1.
  if (PosFrom("rw", access, 1) > 0) return kReadWriteImage;
  if (PosFrom("r", access, 1) > 0) return kReadOnlyImage;
  if (PosFrom("w", access, 1) > 0) return kWriteOnlyImage;
  return -1;
}

std::string NextField(std::string& rest) { return Trim(CutToken(",", rest)); }

// A setting form that begins with a quote runs to the next quote and comma, keeping the quote.
std::string NextSettingForm(std::string& rest) {
  if (!rest.starts_with('"')) return NextField(rest);
  // The search starts at position 2 so the opening quote is not taken as the closing one. For
  // "a,b",c the closing quote is at 5: the form is "a,b" with its quotes, and rest becomes c.
  const int end = PosFrom("\",", rest, 2);
  // Without a closing quote and comma, the whole remainder is the form and rest is left empty.
  if (end == 0) {
    std::string all;
    all.swap(rest);
    return Trim(all);
  }
  std::string form = rest.substr(0, static_cast<std::size_t>(end));
  rest.erase(0, static_cast<std::size_t>(end) + 1);
  return form;
}

// The text before the first "," and the trimmed text after it.
std::pair<std::string, std::string> SplitAtComma(std::string text) {
  std::string head = CutToken(",", text);
  return {head, Trim(text)};
}

bool IsGuiLine(std::string_view line) {
  return PosFrom(texts::kPartPrefix, line, 1) > 0 || PosFrom(texts::kPropertyPrefix, line, 1) > 0;
}

}  // namespace

TGuiLine ParseGuiLine(std::string_view text) {
  std::string rest = Trim(text);
  TGuiLine line;
  // Only a part line starts with the part mark. Its second field is the help number, while a
  // property's second field is its setting form, which may hold commas inside quotes.
  if (rest.starts_with(texts::kPartMark)) {
    line.part = true;
    rest.erase(0, texts::kPartMark.size());
    line.name = NextField(rest);
    line.second = NextField(rest);
  } else {
    line.name = NextField(rest);
    line.second = NextSettingForm(rest);
  }
  line.rest = Trim(rest);
  return line;
}

std::string GuiInsertion(std::string_view statusLine, std::string_view delimiter) {
  const TWordInfo info(statusLine);
  const auto [owner, member] = SplitAtComma(info.Field(2));
  const auto [label, access] = SplitAtComma(info.Field(4));
  const std::string d(delimiter);
  // A property reads its member through the main window phrase or the other-owner phrase, with the
  // write mark and a "?" place only when access is exactly "w". A part becomes creation code,
  // except the main window part, which gives nothing.
  if (!label.starts_with(texts::kPartPrefix)) {
    const std::string& phrase =
        owner == texts::kMainWindowOwner ? texts::kMainWindowOwner : texts::kOtherOwner;
    if (access == "w") return phrase + d + member + texts::kWriteMark + d + "?";
    return phrase + d + member;
  }
  if (owner == texts::kMainWindowPart) return {};
  if (owner == texts::kMenuPart) return texts::kArgumentPlace + d + texts::kMakeMenu;
  return texts::kArgumentPlace + d + owner + texts::kAs + d + texts::kMake;
}

TGuiPartsTab::TGuiPartsTab(const THost& host, const TCommandTab& commands)
    : popBuhin(&host.window.Commands()), host_(host), commands_(commands) {
  popBuhin.SetRoots(
      {PopupItem("popBuhinHelp", "ヘルプを表示"), PopupItem("mnuBuhinInsert", "エディタへ挿入")});
}

void TGuiPartsTab::LoadGuiParts() {
  treeGui.Clear();
  GuiParts.clear();
  GuiLines.clear();
  // loaded_ is set before reading, so a missing or unreadable gui.txt leaves an empty tree that
  // still counts as loaded.
  loaded_ = true;
  const std::string& path = host_.settings.ToolFiles().gui;
  if (!FileExists(path)) return;
  try {
    const std::string text = ReadFileBytes(path);
    for (std::string_view line : SplitLines(text)) GuiLines.emplace_back(line);
  } catch (const Error& error) {
    host_.feedback.Services().ShowMessage(error.what());
    return;
  }
  // A property line that comes before any part line is added at the root.
  int part = -1;
  for (const std::string& text : GuiLines) {
    if (Trim(text).empty()) continue;
    const TGuiLine line = ParseGuiLine(text);
    if (line.part) {
      GuiParts.emplace_back(line.name, line.second + "|" + line.rest);
      part = treeGui.Add(-1, line.name, kPartImage, kOpenPartImage);
    } else {
      std::string access = line.rest;
      CutToken(",", access);  // the description
      const int image = AccessImage(Trim(access));
      treeGui.Add(part, line.name, image, image);
    }
  }
}

std::optional<std::string> TGuiPartsTab::LineOf(int node) const {
  if (!treeGui.Valid(node)) return std::nullopt;
  const std::string& name = treeGui[node].caption;
  const int parent = treeGui[node].parent;
  // A part's number comes from its GuiParts entry, or is -1 when the name is not found there or
  // the number is not an integer.
  if (parent < 0) {
    std::string value;
    for (const auto& [part, partValue] : GuiParts) {
      if (part == name) {
        value = partValue;
        break;
      }
    }
    const std::string number = CutToken("|", value);
    return std::to_string(StrToIntDef(Trim(number), -1)) + " | " + name + " | | " +
           texts::kPartPrefix + value;
  }
  const std::string partName = treeGui[parent].caption;
  std::size_t i = 0;
  for (; i < GuiLines.size(); ++i) {
    const TGuiLine line = ParseGuiLine(GuiLines[i]);
    if (line.part && line.name == partName) break;
  }
  if (i == GuiLines.size()) return std::nullopt;
  // The property is the first line after the part line that has the property's name. Its number
  // comes from the property names; without one, no number leads the line.
  for (++i; i < GuiLines.size(); ++i) {
    const TGuiLine line = ParseGuiLine(GuiLines[i]);
    if (line.part || line.name != name) continue;
    const std::string owner = partName + texts::kOwnerOf + line.name;
    const std::string tail = texts::kPropertyPrefix + line.rest + " | = " + line.second;
    if (const THashNode* property = commands_.PropertyNames().Find(line.name, false)) {
      return std::to_string(property->Number) + " | " + owner + " | | " + tail;
    }
    return " | " + owner + " | " + tail;
  }
  return std::nullopt;
}

void TGuiPartsTab::treeGuiClick() {
  if (!treeGui.Valid(treeGui.Selected) || !loaded_) return;
  host_.feedback.PlayCue(kClickCue);
  host_.feedback.SetStatusText(LineOf(treeGui.Selected).value_or(std::string()));
}

void TGuiPartsTab::treeGuiDblClick() {
  // The selected node is described again: the status bar may show something else by now.
  if (treeGui.Valid(treeGui.Selected)) {
    if (std::optional<std::string> line = LineOf(treeGui.Selected))
      host_.feedback.SetStatusText(*line);
  }
  const std::string& line = host_.feedback.StatusText();
  // Only lines holding the part or property prefix become code. An empty insertion, as for the
  // main window part, leaves the editor unchanged.
  if (!IsGuiLine(line)) return;
  host_.feedback.PlayCue(kInsertCue);
  const std::string text = GuiInsertion(line, host_.settings.Options().argDelimiter);
  if (!text.empty()) host_.documents.ActiveEditor().SetSelText(text);
}

std::optional<std::string> TGuiPartsTab::DraggedPart() const {
  const std::optional<std::string> line = LineOf(treeGui.Selected);
  if (!line) return std::nullopt;
  return GuiInsertion(*line, host_.settings.Options().argDelimiter);
}

}  // namespace orv
