#include "reference/ReferenceSubsystem.h"

#include "editing/EditingAids.h"
#include "shell/EditorHost.h"

namespace orv {

TReferenceSubsystem::TReferenceSubsystem(TEditorHost& host, TEditingAids& aids)
    : host_(host),
      commands_(host, aids),
      guiParts_(host, commands_),
      browser_(host),
      help_(host, commands_, aids, browser_),
      completion_(host, commands_, aids) {
  aids.ShowWordInfo = [this](const std::string& word) { commands_.ShowWordInfo(word); };
  aids.CompletionPopupActive = [this] { return completion_.Popup().Visible(); };
  TSubsystemHooks& hooks = host.Hooks();
  hooks.ReloadCommandTab = [this] { commands_.LoadCommandTables(); };
  hooks.ReloadGuiTab = [this] { guiParts_.LoadGuiParts(); };
  host.RegisterDragSource("viewCmd",
                          [this] { return commands_.DraggedCommand().value_or(std::string()); });
  host.RegisterDragSource("treeGui",
                          [this] { return guiParts_.DraggedPart().value_or(std::string()); });
  aids.DropActions["viewCmd"] = [this] { commands_.viewCmdDblClick(); };
  aids.DropActions["treeGui"] = [this] { guiParts_.treeGuiDblClick(); };
  RegisterCommands();
}

void TReferenceSubsystem::RegisterCommands() {
  constexpr TCommandKind kChanges = TCommandKind::ChangesText;
  TCommandTable& table = host_.Commands();
  table.Register(
      "mnuWriteCmdArg", [this] { commands_.mnuWriteCmdArgClick(); }, kChanges);
  table.Register(
      "mnuTangoHokan", [this] { completion_.mnuTangoHokanClick(); }, kChanges);
  table.Register("mnuArgDelim", [this] { commands_.mnuArgDelimClick(); });
  table.Register(
      "popInsCommand", [this] { commands_.viewCmdDblClick(); }, kChanges);
  table.Register(
      "mnuInsSample", [this] { mnuInsSampleClick(); }, kChanges);
  table.Register(
      "mnuBuhinInsert", [this] { guiParts_.treeGuiDblClick(); }, kChanges);
  table.Register("mnuHelp", [this] { help_.ShowHelp(true); });
  table.Register("popDescript", [this] { help_.ShowHelp(false); });
  table.Register("popDescript2", [this] { help_.ShowHelp(true); });
  table.Register("popTangoDescript", [this] { help_.ShowHelp(!host_.Checked("mnuHelpUseTab")); });
  table.Register("StatusClick", [this] { help_.StatusClick(); });
  table.Register("popBuhinHelp", [this] { help_.StatusClick(); });
}

void TReferenceSubsystem::mnuInsSampleClick() {
  const std::string page = help_.HelpPagePath();
  if (!page.empty()) browser_.InsertSampleOf(page);
}

}  // namespace orv
