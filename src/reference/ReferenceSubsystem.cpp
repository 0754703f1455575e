/*
 * Builds the five reference tabs and wires them into the host window. The constructor creates the
 * tabs and hooks their loading into the tool-tab reload and start-up events. It makes the command
 * and parts lists drag sources, lets an open completion popup take typed characters, and registers
 * the menu and popup commands by name. The parts tab, help and completion each hold a reference to
 * the command tab, and help also uses the browser tab. Every registered callback captures `this`,
 * so it is valid only while the subsystem lives.
 */
#include "reference/ReferenceSubsystem.h"

#include "editor/EditorEx.h"
#include "forms/CommandTable.h"
#include "reference/Texts.h"
#include "shell/host/Host.h"
#include "shell/host/HostRegistries.h"

namespace orv {

// Members are built in declaration order, which the initialiser list follows. guiParts_, help_ and
// completion_ receive commands_ (help_ also browser_) by reference, so those must be declared
// after the members they take.
TReferenceSubsystem::TReferenceSubsystem(const THost& host)
    : host_(host),
      commands_(host),
      guiParts_(host, commands_),
      browser_(host),
      help_(host, commands_, browser_),
      completion_(host, commands_) {
  THostRegistries& registries = host.window.Registries();
  // Each reload of the tool tabs rereads the command tables, and the next handler refills the
  // parts tree.
  registries.OnReloadToolTabs([this] { commands_.LoadCommandTables(); });
  registries.OnReloadToolTabs([this] { guiParts_.LoadGuiParts(); });
  // Filled once the window has started, from the settings' manual folder and home page.
  registries.OnStarted([this] { ListBrowserAddresses(); });
  // A drop of a command or a part acts as a double click on it at the drop point (the sound,
  // the caret put back for the arguments, the word information line).
  registries.AddDragSource(
      "viewCmd", [this] { return commands_.DraggedCommand().value_or(std::string()); },
      [this] { commands_.viewCmdDblClick(); });
  registries.AddDragSource(
      "treeGui", [this] { return guiParts_.DraggedPart().value_or(std::string()); },
      [this] { guiParts_.treeGuiDblClick(); });
  // The returned flag tells the editor whether the popup takes the typed character instead of it.
  registries.OnCharacterTyped([this] { return CompletionTakesCharacter(); });
  RegisterCommands();
}

// Commands marked kChanges alter the editor text. popInsCommand and mnuBuhinInsert reuse the
// double-click handlers of the command list and the parts tree. popDescript and popDescript2
// differ only in the flag passed to ShowHelp, and popTangoDescript passes the helpInTab option
// inverted.
void TReferenceSubsystem::RegisterCommands() {
  constexpr TCommandKind kChanges = TCommandKind::ChangesText;
  TCommandTable& table = host_.window.Commands();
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
  table.Register("popTangoDescript",
                 [this] { help_.ShowHelp(!host_.settings.Options().helpInTab); });
  table.Register("ShowWordInfo",
                 [this] { commands_.ShowWordInfo(host_.documents.ActiveEditor().SelText()); });
  table.Register("StatusClick", [this] { help_.StatusClick(); });
  table.Register("popBuhinHelp", [this] { help_.StatusClick(); });
}

// CompletionOpen can stay true after the popup was hidden some other way. The first typed
// character then clears the flag and goes to the editor.
bool TReferenceSubsystem::CompletionTakesCharacter() {
  if (!commands_.CompletionOpen) return false;
  if (completion_.Popup().Visible()) return true;
  commands_.CompletionOpen = false;
  return false;
}

void TReferenceSubsystem::ListBrowserAddresses() {
  // Each entry is "label|address". docDir is joined as it stands, so it has to end with its
  // separator for "index.htm" to fall inside it.
  browser_.SetAddresses(
      {reference_texts::kManualEntry + host_.settings.Options().docDir + "index.htm",
       reference_texts::kProductSiteEntry + host_.settings.WebAddresses().homePage});
}

void TReferenceSubsystem::mnuInsSampleClick() {
  const std::string page = help_.HelpPagePath();
  // No help page for the selection means nothing is inserted.
  if (!page.empty()) browser_.InsertSampleOf(page);
}

}  // namespace orv
