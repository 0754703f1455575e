#pragma once

// The moments and controls the subsystems take part in, each filled by the subsystem under
// names of its own: what runs when a tool tab becomes active, when the tool tabs are loaded
// again, when a new document starts and once the window has started; the text boxes that the
// window's Cut, Copy and Paste act on while they have the focus; the lists whose items can be
// dragged into an editor; and who takes a character typed into an editor. The window runs
// them; it knows none of their names.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv {

struct TTextBoxModel;

class THostRegistries {
 public:
  using Action = std::function<void()>;

  // ------------------------------------------------------------ filled by the subsystems
  void OnToolTabActivated(std::string tab, Action action) {
    tabActions_.emplace_back(std::move(tab), std::move(action));
  }
  void OnReloadToolTabs(Action reload) { reloads_.push_back(std::move(reload)); }
  void OnNewDocument(Action action) { newDocument_.push_back(std::move(action)); }
  // The editors' text was replaced as a whole (a file loaded, New, a text restored): what a
  // subsystem remembers of the text before goes with it.
  void OnTextReplaced(Action action) { textReplaced_.push_back(std::move(action)); }
  void OnStarted(Action action) { started_.push_back(std::move(action)); }
  // A one-line text box of a tool tab: the window's Cut, Copy and Paste act on it while the
  // control of that name has the focus.
  void AddTextBox(std::string control, TTextBoxModel& box) {
    textBoxes_.emplace_back(std::move(control), &box);
  }
  // A control whose items can be dragged into an editor: `item` gives the text of the item
  // being dragged, which a drop inserts; `dropped`, when given, runs instead of the insertion
  // once the caret stands at the drop point.
  void AddDragSource(std::string control, std::function<std::string()> item, Action dropped = {}) {
    dragSources_.push_back({std::move(control), std::move(item), std::move(dropped)});
  }
  // Asked for every character typed into an editor: true takes (swallows) it.
  void OnCharacterTyped(std::function<bool()> takes) { typed_.push_back(std::move(takes)); }

  // ---------------------------------------------------------------- run by the window
  void ToolTabActivated(std::string_view tab) const {
    for (const auto& [name, action] : tabActions_) {
      if (name == tab) action();
    }
  }
  void ReloadToolTabs() const { RunAll(reloads_); }
  void NewDocument() const { RunAll(newDocument_); }
  void TextReplaced() const { RunAll(textReplaced_); }
  void Started() const { RunAll(started_); }
  TTextBoxModel* TextBox(std::string_view control) const {
    for (const auto& [name, box] : textBoxes_) {
      if (name == control) return box;
    }
    return nullptr;
  }
  // The text a drag from that control carries; nothing for a control that is no source.
  std::optional<std::string> DraggedItem(std::string_view control) const {
    const TDragSource* source = DragSource(control);
    if (!source) return std::nullopt;
    return source->item();
  }
  // What a drop from that control does instead of inserting its text; empty for an insertion.
  Action DropAction(std::string_view control) const {
    const TDragSource* source = DragSource(control);
    return source ? source->dropped : Action();
  }
  bool CharacterTaken() const {
    bool taken = false;
    for (const auto& takes : typed_) taken = takes() || taken;
    return taken;
  }

 private:
  struct TDragSource {
    std::string control;
    std::function<std::string()> item;
    Action dropped;
  };

  static void RunAll(const std::vector<Action>& actions) {
    for (const Action& action : actions) action();
  }
  const TDragSource* DragSource(std::string_view control) const {
    for (const TDragSource& source : dragSources_) {
      if (source.control == control) return &source;
    }
    return nullptr;
  }

  std::vector<std::pair<std::string, Action>> tabActions_;
  std::vector<Action> reloads_, newDocument_, textReplaced_, started_;
  std::vector<std::pair<std::string, TTextBoxModel*>> textBoxes_;
  std::vector<TDragSource> dragSources_;
  std::vector<std::function<bool()>> typed_;
};

}  // namespace orv
