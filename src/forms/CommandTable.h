#pragma once

// Every command the menus, the toolbar and the popup menus offer, by name: what runs and
// whether it changes the text. A menu item, a popup item and a toolbar button of the same
// command name one entry, so finding who handles "mnuRun" is one look into this table. The
// main window registers its own commands; each subsystem registers its own when it is made.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace orv {

enum class TCommandKind { KeepsText, ChangesText };

class TCommandTable {
 public:
  // A handler that reads the tag of the item that ran it (three items of one command, the
  // recent files): `tag` is that item's tag, 0 when run by name.
  using TaggedHandler = std::function<void(int tag)>;

  // Registers or replaces a command.
  void Register(std::string name, std::function<void()> handler,
                TCommandKind kind = TCommandKind::KeepsText);
  void RegisterTagged(std::string name, TaggedHandler handler,
                      TCommandKind kind = TCommandKind::KeepsText);
  void Unregister(std::string_view name);

  bool Has(std::string_view name) const;
  bool ChangesText(std::string_view name) const;
  // Runs the command; false when none of that name is registered. The handler runs from a
  // copy, so it may replace or unregister its own command.
  bool Run(std::string_view name, int tag = 0) const;

  // Grows with every registration and removal (the views show which items can be used).
  std::uint64_t Revision() const { return revision_; }

  // Runs after every command run through the table (the window shows its options again).
  std::function<void()> AfterRun;

 private:
  struct TCommand {
    TaggedHandler handler;
    TCommandKind kind;
  };
  std::map<std::string, TCommand, std::less<>> commands_;
  std::uint64_t revision_ = 0;
};

}  // namespace orv
