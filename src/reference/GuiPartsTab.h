#pragma once

// The GUI parts tab: the parts of the language (the main window "母艦", buttons, menus ...) and
// their properties from gui.txt as a tree. A click describes the part or property in the status
// bar; a double click, "エディタへ挿入" or a drag inserts the code that creates the part or reads
// or sets the property.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/MenuModel.h"
#include "forms/TreeNodes.h"
#include "shell/host/Host.h"

namespace orv {

class TCommandTab;

class TGuiPartsTab {
 public:
  TGuiPartsTab(const THost& host, const TCommandTab& commands);
  TGuiPartsTab(const TGuiPartsTab&) = delete;
  TGuiPartsTab& operator=(const TGuiPartsTab&) = delete;

  // Rebuilds the tree from gui.txt of the tools folder; a missing file leaves it empty.
  void LoadGuiParts();
  // Describes the selected node in the status bar.
  void treeGuiClick();
  // Inserts the code of the part or property the status bar describes.
  void treeGuiDblClick();
  // The information line of a node; nothing when its lines are not found again.
  std::optional<std::string> LineOf(int node) const;
  // The text a drag of the selected node carries.
  std::optional<std::string> DraggedPart() const;

  TTreeNodes treeGui;
  TMenuTree popBuhin;
  std::vector<std::string> GuiLines;  // the lines of gui.txt as read
  // One item per part line: name, and number + "|" + the rest of the line.
  std::vector<std::pair<std::string, std::string>> GuiParts;

 private:
  THost host_;
  const TCommandTab& commands_;
  bool loaded_ = false;
};

// What a part or property line of gui.txt holds: the fields are cut at "," from the left; a
// property's setting form may be a quoted text that runs to the next quote and comma.
struct TGuiLine {
  bool part = false;
  std::string name;
  std::string second;  // the help number of a part, the setting form of a property
  std::string rest;    // what follows, trimmed
};
TGuiLine ParseGuiLine(std::string_view line);

// The code a status line of the parts tab inserts ("?を、ボタンとして、作成。", "その、値は、?").
std::string GuiInsertion(std::string_view line, std::string_view delimiter);

}  // namespace orv
