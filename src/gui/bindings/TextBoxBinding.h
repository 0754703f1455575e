#pragma once

// A QLineEdit shown over a headless one-line text box (shell/TextBoxModel.h): the user's edits
// and selection go into the model in Shift-JIS bytes, Show() puts the model back into the
// field. A character that CP932 cannot hold is refused (the field keeps its text and `refused`
// runs), never changed. The clipboard keys and Enter can be given to the form instead of the
// field's own handling.

#include <QObject>
#include <functional>

class QLineEdit;
class QWidget;

namespace orv {

struct TTextBoxModel;

class TextBoxBinding : public QObject {
  Q_OBJECT

 public:
  // `keys`: the widget that receives the field's keys (an editable combo box passes them on
  // to its field); the field itself when null.
  TextBoxBinding(QLineEdit& field, TTextBoxModel& model, QWidget* keys, QObject* parent);

  // Shows the model's text and selection when they differ from the field's.
  void Show();

  // The user changed the text (typed, cut or pasted it in the field).
  std::function<void()> edited;
  // A character that CP932 cannot hold was typed or pasted, and refused.
  std::function<void()> refused;
  // When set, these keys run them instead of the field's own handling.
  std::function<void()> cut, copy, paste, undo, selectAll, enter, escape;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TakeText();
  void TakeSelection();
  const std::function<void()>* KeyHandler(QEvent* event) const;

  QLineEdit& field_;
  QWidget* keys_;
  TTextBoxModel& model_;
  bool showing_ = false;
};

}  // namespace orv
