/*
 * Maps command names to handlers in a map with a transparent comparison, so string_view lookups
 * need no string copy. Every handler is stored in tagged form. revision_ counts registrations,
 * replacements and removals.
 */
#include "forms/CommandTable.h"

#include <utility>

namespace orv {

void TCommandTable::Register(std::string name, std::function<void()> handler, TCommandKind kind) {
  // A plain handler is wrapped so that it ignores the tag.
  RegisterTagged(
      std::move(name), [handler = std::move(handler)](int) { handler(); }, kind);
}

void TCommandTable::RegisterTagged(std::string name, TaggedHandler handler, TCommandKind kind) {
  // Replacing an existing name also counts as a change.
  commands_.insert_or_assign(std::move(name), TCommand{std::move(handler), kind});
  ++revision_;
}

void TCommandTable::Unregister(std::string_view name) {
  const auto found = commands_.find(name);
  // Removing an unknown name leaves the revision unchanged.
  if (found == commands_.end()) return;
  commands_.erase(found);
  ++revision_;
}

bool TCommandTable::Has(std::string_view name) const { return commands_.contains(name); }

bool TCommandTable::ChangesText(std::string_view name) const {
  const auto found = commands_.find(name);
  return found != commands_.end() && found->second.kind == TCommandKind::ChangesText;
}

bool TCommandTable::Run(std::string_view name, int tag) const {
  const auto found = commands_.find(name);
  if (found == commands_.end()) return false;
  const TaggedHandler handler = found->second.handler;
  handler(tag);
  // AfterRun runs only when the handler returns normally; if the handler throws, AfterRun is
  // skipped.
  if (AfterRun) AfterRun();
  return true;
}

}  // namespace orv
