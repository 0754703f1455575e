#pragma once

// The editor control's own view-properties dialog ("詳細な設定..."): font, colours, marks,
// margins and editing behaviour of a view. It edits a copy; the caller takes Result() when
// the dialog was confirmed.

#include <QDialog>
#include <vector>

#include "editor/EditorProps.h"

class QCheckBox;
class QFontComboBox;
class QPushButton;
class QSpinBox;

namespace orv {

class EditorPropsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit EditorPropsDialog(const TEditorProps& props, QWidget* parent = nullptr);

  // The properties as the controls show them now.
  TEditorProps Result() const;

  // Shows the dialog modally; on OK the properties become the dialog's result.
  static bool Edit(QWidget* parent, TEditorProps& props);

 private:
  struct BoolField {
    bool TEditorProps::*member;
    QCheckBox* box;
  };
  struct IntField {
    int TEditorProps::*member;
    QSpinBox* box;
  };
  struct ColourField {
    TColor TEditorProps::*member;
    QPushButton* button;
  };

  void ShowColour(QPushButton* button, TColor colour);

  TEditorProps props_;
  QFontComboBox* font_ = nullptr;
  std::vector<BoolField> bools_;
  std::vector<IntField> ints_;
  std::vector<ColourField> colours_;
};

}  // namespace orv
