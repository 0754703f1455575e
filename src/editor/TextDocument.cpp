/*
 * Owns one TextBuffer with its undo history and passes every change on to watchers and attached
 * views. BeginStep and EndStep nest through depth_ and only the outermost pair records; Replace
 * applies an edit and appends it to the recording step, and EndStep commits a new step or leaves a
 * merged one in place. Undo and Redo replay a step's edits through Apply, the one path that
 * changes the buffer, moves marks and tells watchers and views. The save point is an index into
 * the step list that committing and trimming keep aimed at the same state.
 */
#include "editor/TextDocument.h"

#include <algorithm>

#include "editor/EditorEx.h"

namespace orv {

namespace {

int CountLineBreaks(std::string_view bytes) {
  return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
}

}  // namespace

void TextDocument::RemoveView(TEditorEx* view) {
  views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
  // A step's view pointer is used only for merging in BeginStep, so once cleared a removed view's
  // steps match no later step.
  for (auto& step : steps_) {
    if (step.Origin == view) step.Origin = nullptr;
  }
}

void TextDocument::AddWatcher(TDocWatcher* watcher) {
  if (std::find(watchers_.begin(), watchers_.end(), watcher) == watchers_.end()) {
    watchers_.push_back(watcher);
  }
}

void TextDocument::RemoveWatcher(TDocWatcher* watcher) {
  auto it = std::find(watchers_.begin(), watchers_.end(), watcher);
  if (it == watchers_.end()) return;
  // Erasing while watchers are told would shift the indices TellWatchers walks, so the slot is
  // nulled instead.
  if (telling_ > 0) {
    *it = nullptr;  // compacted once the watchers have been told
  } else {
    watchers_.erase(it);
  }
}

// By index, without a copy of the list: a keystroke costs one call per watcher and nothing else.
template <typename Tell>
void TextDocument::TellWatchers(Tell tell) {
  if (watchers_.empty()) return;
  ++telling_;
  // The size is read on every pass, so a watcher added by a handler is told in the same round.
  for (std::size_t i = 0; i < watchers_.size(); ++i) {
    if (watchers_[i]) tell(*watchers_[i]);
  }
  // Only the outermost round compacts, since nested rounds walk the same indices.
  if (--telling_ == 0) std::erase(watchers_, nullptr);
}

void TextDocument::NoteSavePoint() {
  const bool now = AtSavePoint();
  if (now == atSavePoint_) return;
  atSavePoint_ = now;
  TellWatchers([now](TDocWatcher& watcher) { watcher.SavePointChanged(now); });
}

void TextDocument::BeginStep(TEditorEx* origin, int kind, int anchor, int caret, int undoLimit) {
  // Nested begins only count; the outermost step records everything.
  if (depth_++ > 0) return;
  origin_ = origin;
  changed_ = false;
  undoLimit_ = std::max(1, undoLimit);
  bool atTop = current_ == static_cast<int>(steps_.size());
  // Merging only for kinds other than ekEdit, with no redo steps above, and never into the step at
  // the save point, so undo can still reach the saved state.
  if (atTop && current_ > 0 && kind != ekEdit && savePoint_ != current_) {
    TStep& last = steps_.back();
    // The last step continues only while still open, from the same view, with the caret where it
    // left off and no selection.
    if (last.Open && last.Kind == kind && last.Origin == origin && last.CaretAfter == caret &&
        anchor == caret) {
      recording_ = &last;
      return;
    }
  }
  CloseGroup();
  pending_ = TStep{};
  pending_.Kind = kind;
  pending_.Origin = origin;
  pending_.AnchorBefore = anchor;
  pending_.CaretBefore = caret;
  recording_ = &pending_;
}

void TextDocument::Replace(int offset, int length, std::string_view normalizedText) {
  int start = buffer_.SnapOffset(offset);
  int end = buffer_.SnapOffset(std::max(offset, 0) + std::max(length, 0));
  if (end < start) end = start;
  if (end == start && normalizedText.empty()) return;
  std::string removed = buffer_.Bytes(start, end - start);
  // Writing the same bytes over themselves changes nothing and is not recorded.
  if (removed == normalizedText) return;
  Apply(start, end - start, normalizedText);
  // Outside a step the edit is applied but not recorded.
  if (recording_) {
    recording_->Edits.push_back(TEdit{start, std::move(removed), std::string(normalizedText)});
  }
  changed_ = true;
}

bool TextDocument::EndStep(int anchor, int caret) {
  // False for a nested end and for a step that changed nothing; a pending step is then dropped.
  if (depth_ == 0 || --depth_ > 0) return false;
  TStep* step = recording_;
  recording_ = nullptr;
  TEditorEx* origin = origin_;
  origin_ = nullptr;
  if (!changed_) return false;
  step->AnchorAfter = anchor;
  step->CaretAfter = caret;
  // A merged step is already in the list; only its after-selection is updated.
  if (step == &pending_) {
    // ekEdit steps close at once, so nothing merges into them.
    pending_.Open = pending_.Kind != ekEdit;
    // A new step discards the redo branch, and a save point inside it can no longer be reached.
    steps_.erase(steps_.begin() + current_, steps_.end());
    if (savePoint_ > current_) savePoint_ = -1;
    steps_.push_back(std::move(pending_));
    ++current_;
    while (static_cast<int>(steps_.size()) > undoLimit_) {
      steps_.pop_front();
      --current_;
      // Trimming from the front shifts the save point down; one at 0 named the dropped state and
      // becomes -1. E.g. limit 2, save point 2, a third step: the save point becomes 1.
      savePoint_ = savePoint_ > 0 ? savePoint_ - 1 : -1;
    }
  }
  NoteSavePoint();
  Finish(origin, true);
  return true;
}

void TextDocument::CloseGroup() {
  if (!steps_.empty()) steps_.back().Open = false;
}

bool TextDocument::Undo(TEditorEx* origin) {
  if (depth_ > 0 || !CanUndo()) return false;
  TStep& step = steps_[static_cast<std::size_t>(current_ - 1)];
  // Closed so that typing after a later Redo starts a new step.
  step.Open = false;
  for (auto it = step.Edits.rbegin(); it != step.Edits.rend(); ++it) {
    // In reverse order, each edit's inserted bytes are replaced by what it removed.
    Apply(it->Offset, static_cast<int>(it->Inserted.size()), it->Removed);
  }
  --current_;
  if (origin) origin->RestoreSelection(step.AnchorBefore, step.CaretBefore);
  NoteSavePoint();
  Finish(origin, false);
  return true;
}

bool TextDocument::Redo(TEditorEx* origin) {
  if (depth_ > 0 || !CanRedo()) return false;
  TStep& step = steps_[static_cast<std::size_t>(current_)];
  for (const auto& edit : step.Edits) {
    Apply(edit.Offset, static_cast<int>(edit.Removed.size()), edit.Inserted);
  }
  ++current_;
  if (origin) origin->RestoreSelection(step.AnchorAfter, step.CaretAfter);
  NoteSavePoint();
  Finish(origin, false);
  return true;
}

void TextDocument::ClearUndo() {
  steps_.clear();
  current_ = 0;
  savePoint_ = -1;
  NoteSavePoint();
}

void TextDocument::MarkSaved() {
  CloseGroup();
  savePoint_ = current_;
  NoteSavePoint();
}

void TextDocument::Load(std::string_view fileBytes) {
  buffer_.Load(fileBytes);
  Reloaded();
}

void TextDocument::Load(std::size_t sizeHint, const TByteSource& read) {
  buffer_.Load(sizeHint, read);
  Reloaded();
}

void TextDocument::Reloaded() {
  steps_.clear();
  current_ = 0;
  savePoint_ = -1;
  // -1 is no mark.
  marks_.fill(-1);
  TellWatchers([this](TDocWatcher& watcher) { watcher.TextReplaced(buffer_); });
  NoteSavePoint();
  for (TEditorEx* view : views_) view->TextReloaded();
  Finish(nullptr, true);
}

TTextChange TextDocument::Apply(int offset, int removeLength, std::string_view insert) {
  TTextChange change;
  TRowCol pos = buffer_.PositionOf(offset);
  change.Offset = offset;
  change.Row = pos.Row;
  change.Col = pos.Col;
  if (removeLength > 0) {
    // Taken before erasing, while the removed range still exists.
    change.RemovedRows = buffer_.RowOfOffset(offset + removeLength) - pos.Row;
    change.RemovedLength = buffer_.Erase(offset, removeLength);
  }
  buffer_.Insert(offset, insert);
  change.InsertedLength = static_cast<int>(insert.size());
  change.InsertedRows = CountLineBreaks(insert);
  change.Inserted = insert;
  MoveMarks(change);
  TellWatchers([&](TDocWatcher& watcher) { watcher.TextEdited(change, buffer_); });
  for (TEditorEx* view : views_) view->TextChanged(change, view == origin_);
  return change;
}

void TextDocument::MoveMarks(const TTextChange& change) {
  for (int& row : marks_) {
    if (row < 0) continue;
    // Rows below the removed range move up by its rows; rows inside it collapse onto the change's
    // row. E.g. a change at row 2 removing 1 row: mark 5 becomes 4, mark 3 becomes 2.
    if (row > change.Row + change.RemovedRows) {
      row -= change.RemovedRows;
    } else if (row > change.Row) {
      row = change.Row;
    }
    // An insertion before a row's first byte pushes the whole row down.
    if (row > change.Row || (row == change.Row && change.Col == 0)) row += change.InsertedRows;
  }
}

void TextDocument::Finish(TEditorEx* origin, bool edited) {
  // With edited true the views are always told they are modified.
  bool saved = !edited && AtSavePoint();
  // Copy: a handler may attach or detach views.
  std::vector<TEditorEx*> views = views_;
  for (TEditorEx* view : views) view->ModifiedFlagSet(!saved);
  for (TEditorEx* view : views) view->NotifyTextChanged(view == origin);
}

}  // namespace orv
