#pragma once

// The text that one or more views show: the buffer, its one undo history, the numbered row
// marks, the views attached to it and its watchers. Only TEditorEx uses this directly; others
// watch it through TEditorEx::AddDocWatcher.

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "editor/DocWatcher.h"
#include "editor/TextBuffer.h"

namespace orv {

class TEditorEx;

// How an edit joins the undo history: typed characters, and runs of Backspace or Delete,
// join the step before them while the caret has not moved in between.
enum TEditKind : int { ekEdit, ekTyping, ekDeleteBack, ekDeleteForward };

class TextDocument {
 public:
  static constexpr int MarkCount = 10;

  TextBuffer& Buffer() { return buffer_; }
  const TextBuffer& Buffer() const { return buffer_; }
  const std::vector<TEditorEx*>& Views() const { return views_; }
  void AddView(TEditorEx* view) { views_.push_back(view); }
  void RemoveView(TEditorEx* view);
  // Watchers are not owned; one may remove itself (or another) while it is being told.
  void AddWatcher(TDocWatcher* watcher);
  void RemoveWatcher(TDocWatcher* watcher);

  // A step groups the primitives of one operation; steps nest (only the outermost counts).
  // `anchor` and `caret` are the origin view's selection before the operation.
  void BeginStep(TEditorEx* origin, int kind, int anchor, int caret, int undoLimit);
  void Replace(int offset, int length, std::string_view normalizedText);
  // Ends the step with the origin's selection after it; tells every view that the text changed
  // when anything did. Returns whether anything changed.
  bool EndStep(int anchor, int caret);
  bool InStep() const { return depth_ > 0; }
  // The caret moved for another reason than an edit: the next typed character starts a step.
  void CloseGroup();

  bool CanUndo() const { return current_ > 0; }
  bool CanRedo() const { return current_ < static_cast<int>(steps_.size()); }
  // Apply the step and put origin's selection back; false when there was nothing to do.
  bool Undo(TEditorEx* origin);
  bool Redo(TEditorEx* origin);
  void ClearUndo();
  void MarkSaved();  // the current state is the saved one
  bool AtSavePoint() const { return savePoint_ == current_; }

  // Loading: new bytes, no history, no marks.
  void Load(std::string_view fileBytes);
  void Load(std::size_t sizeHint, const TByteSource& read);

  std::array<int, MarkCount>& Marks() { return marks_; }

 private:
  struct TEdit {
    int Offset;
    std::string Removed;
    std::string Inserted;
  };
  struct TStep {
    std::vector<TEdit> Edits;
    int Kind = ekEdit;
    const TEditorEx* Origin = nullptr;
    int AnchorBefore = 0, CaretBefore = 0;
    int AnchorAfter = 0, CaretAfter = 0;
    bool Open = false;  // later edits of the same kind may still join it
  };

  TTextChange Apply(int offset, int removeLength, std::string_view insert);
  void MoveMarks(const TTextChange& change);
  void Reloaded();
  void Finish(TEditorEx* origin, bool changed);
  void NoteSavePoint();
  template <typename Tell>
  void TellWatchers(Tell tell);

  TextBuffer buffer_;
  std::vector<TEditorEx*> views_;
  std::vector<TDocWatcher*> watchers_;  // a removed one stays nullptr while they are told
  int telling_ = 0;
  bool atSavePoint_ = false;  // as the watchers last heard it
  std::array<int, MarkCount> marks_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

  std::deque<TStep> steps_;
  int current_ = 0;     // steps_[0..current_) are done, the rest can be redone
  int savePoint_ = -1;  // value of current_ when the text was saved; -1 when unreachable
  int undoLimit_ = 64;

  int depth_ = 0;
  TStep pending_;               // a new step being recorded
  TStep* recording_ = nullptr;  // the step receiving primitives (pending_ or the last one)
  TEditorEx* origin_ = nullptr;
  bool changed_ = false;
};

}  // namespace orv
