/*
 * Keeps a QLineEdit and a TTextBoxModel in step. The field's signals feed TakeText and
 * TakeSelection, which write the model in CP932 byte offsets, and Show writes the model back into
 * the field. showing_ is raised during Show, so the signals that setText and setSelection emit are
 * not written back into the model. An event filter on keys_ hands the clipboard keys, undo,
 * select-all, Enter and Escape to whichever callbacks are set.
 */
#include "gui/bindings/TextBoxBinding.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "forms/TextBoxModel.h"
#include "gui/bindings/QtUi.h"

namespace orv {

namespace {

// Byte offsets of the model and character positions of the field.
int BytesBefore(const QString& text, int position) {
  // Converts the first `position` characters and counts their bytes: in "aあb", position 2 gives 3
  // (one byte for "a" and two for "あ"). A prefix without a CP932 form counts as 0.
  return static_cast<int>(FromQString(text.left(position)).value_or(std::string()).size());
}

// The offset is clamped into the text first; byte offset 3 of "aあb" is character position 2.
int PositionOf(const std::string& bytes, int offset) {
  offset = std::clamp(offset, 0, static_cast<int>(bytes.size()));
  return static_cast<int>(ToQString(std::string_view(bytes).substr(0, offset)).size());
}

}  // namespace

TextBoxBinding::TextBoxBinding(QLineEdit& field, TTextBoxModel& model, QWidget* keys,
                               QObject* parent)
    : QObject(parent), field_(field), keys_(keys ? keys : &field), model_(model) {
  keys_->installEventFilter(this);
  connect(&field_, &QLineEdit::textEdited, this, [this] { TakeText(); });
  connect(&field_, &QLineEdit::selectionChanged, this, [this] { TakeSelection(); });
  connect(&field_, &QLineEdit::cursorPositionChanged, this, [this] { TakeSelection(); });
}

// A refused edit restores the model's text before `refused` runs. An accepted edit stores the
// text, then the selection, so `edited` sees both up to date.
void TextBoxBinding::TakeText() {
  if (showing_) return;
  if (!FromQString(field_.text())) {
    Show();  // back to what the model holds
    if (refused) refused();
    return;
  }
  model_.text = *FromQString(field_.text());
  TakeSelection();
  if (edited) edited();
}

void TextBoxBinding::TakeSelection() {
  if (showing_) return;
  const QString text = field_.text();
  if (field_.hasSelectedText()) {
    const int start = field_.selectionStart();
    model_.selStart = BytesBefore(text, start);
    model_.selLength = BytesBefore(text, start + field_.selectedText().size()) - model_.selStart;
  } else {
    model_.selStart = BytesBefore(text, field_.cursorPosition());
    model_.selLength = 0;
  }
}

void TextBoxBinding::Show() {
  showing_ = true;
  const QString text = ToQString(model_.text);
  if (field_.text() != text) field_.setText(text);
  const int start = PositionOf(model_.text, model_.selStart);
  const int end = PositionOf(model_.text, model_.selStart + model_.selLength);
  if (end > start) {
    // The selection is set only when it differs, which avoids needless selection signals.
    if (field_.selectionStart() != start || field_.selectedText().size() != end - start) {
      field_.setSelection(start, end - start);
    }
  } else if (field_.hasSelectedText() || field_.cursorPosition() != start) {
    field_.setCursorPosition(start);
  }
  showing_ = false;
}

const std::function<void()>* TextBoxBinding::KeyHandler(QEvent* event) const {
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->matches(QKeySequence::Cut)) return cut ? &cut : nullptr;
  if (key->matches(QKeySequence::Copy)) return copy ? &copy : nullptr;
  if (key->matches(QKeySequence::Paste)) return paste ? &paste : nullptr;
  if (key->matches(QKeySequence::Undo)) return undo ? &undo : nullptr;
  if (key->matches(QKeySequence::SelectAll)) return selectAll ? &selectAll : nullptr;
  // Enter and Escape are taken only with no modifier besides Shift or keypad, so Ctrl+Enter keeps
  // the field's own handling.
  if (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) return nullptr;
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return enter ? &enter : nullptr;
  if (key->key() == Qt::Key_Escape) return escape ? &escape : nullptr;
  return nullptr;
}

bool TextBoxBinding::eventFilter(QObject* watched, QEvent* event) {
  // Accepting ShortcutOverride keeps a window shortcut on the same key from firing, and the
  // callback runs only on the KeyPress that follows, so once per key. The selection is taken first
  // so the callback sees it as the user left it.
  if (watched == keys_ &&
      (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
    if (const std::function<void()>* handler = KeyHandler(event)) {
      // Taken as a key of the field, not as a shortcut of the window, and handled here.
      event->accept();
      if (event->type() == QEvent::KeyPress) {
        TakeSelection();
        (*handler)();
      }
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace orv
