/*
 * Builds a modal dialog from three tables that pair control names and captions with TEditorProps
 * members: number spin boxes, check boxes and colour buttons. The constructor creates one control
 * per table entry and stores the member pointer next to its control. Result copies the props that
 * were passed in and writes every control's current value through those pointers. Edit runs the
 * dialog and writes back only when it is accepted. Colours are held on each button as the "colour"
 * property in TColor form, which is converted to and from QColor.
 */
#include "gui/shell/EditorPropsDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/cp932.h"

namespace orv {

namespace {

// Each entry becomes one check box; name is used as the object name and member points to the field
// it edits.
struct BoolOption {
  const char* name;
  const char* caption;
  bool TEditorProps::*member;
};
const BoolOption kBools[] = {
    {"chkLineNumbers", "行番号", &TEditorProps::ShowLineNumbers},
    {"chkRuler", "ルーラー", &TEditorProps::ShowRuler},
    {"chkEofMark", "[EOF]マーク", &TEditorProps::ShowEofMark},
    {"chkRetMark", "改行マーク", &TEditorProps::ShowRetMark},
    {"chkWrapMark", "折り返しマーク", &TEditorProps::ShowWrapMark},
    {"chkTabMark", "タブマーク", &TEditorProps::ShowTabMark},
    {"chkUnderline", "カーソル行の下線", &TEditorProps::ShowUnderline},
    {"chkVScrollBar", "縦スクロールバー", &TEditorProps::ShowVScrollBar},
    {"chkHScrollBar", "横スクロールバー", &TEditorProps::ShowHScrollBar},
    {"chkTabKey", "Tabキーでタブ文字を入力", &TEditorProps::TabKeyInsertsTab},
    {"chkAutoIndent", "オートインデント", &TEditorProps::AutoIndent},
    {"chkBackSpaceUnIndent", "BackSpaceでアンインデント", &TEditorProps::BackSpaceUnIndent},
    {"chkNextLine", "行末で右へ移動すると次の行へ", &TEditorProps::NextLine},
    {"chkRowSelect", "左余白のクリックで行選択", &TEditorProps::RowSelect},
    {"chkWordWrap", "折り返し表示", &TEditorProps::WordWrap},
};

// min and max bound the spin box; QSpinBox clamps a stored value outside the range, so a
// FontHeight of 2 is shown as 4 and Result returns 4.
struct IntOption {
  const char* name;
  const char* caption;
  int TEditorProps::*member;
  int min, max;
};
const IntOption kInts[] = {
    {"edtFontHeight", "文字の高さ(ピクセル)", &TEditorProps::FontHeight, 4, 200},
    {"edtTabWidth", "タブ幅", &TEditorProps::TabWidth, 1, 32},
    {"edtWrapWidth", "折り返し桁数", &TEditorProps::WrapWidth, 8, 10000},
    {"edtLeftMargin", "左余白", &TEditorProps::LeftMargin, 0, 200},
    {"edtTopMargin", "上余白", &TEditorProps::TopMargin, 0, 200},
    {"edtRowSpacing", "行間", &TEditorProps::RowSpacing, 0, 100},
    {"edtUndoLimit", "元に戻せる回数", &TEditorProps::UndoLimit, 1, 10000},
};

// Each entry becomes a button that shows a swatch of its colour and opens a colour picker.
struct ColourOption {
  const char* name;
  const char* caption;
  TColor TEditorProps::*member;
};
const ColourOption kColours[] = {
    {"btnTextColor", "文字", &TEditorProps::TextColor},
    {"btnBackColor", "背景", &TEditorProps::BackColor},
    {"btnSelectionColor", "選択文字", &TEditorProps::SelectionColor},
    {"btnSelectionBkColor", "選択背景", &TEditorProps::SelectionBkColor},
    {"btnLineNumberColor", "行番号", &TEditorProps::LineNumberColor},
    {"btnLineNumberBkColor", "行番号の背景", &TEditorProps::LineNumberBkColor},
    {"btnRulerColor", "ルーラー", &TEditorProps::RulerColor},
    {"btnRulerBkColor", "ルーラーの背景", &TEditorProps::RulerBkColor},
    {"btnMarkColor", "マーク", &TEditorProps::MarkColor},
    {"btnUnderlineColor", "下線", &TEditorProps::UnderlineColor},
    {"btnRowMarkColor", "行マーク", &TEditorProps::RowMarkColor},
};

// TColor keeps red in the low byte, then green, then blue; for example, 0x00FF8000 gives red 0x00,
// green 0x80 and blue 0xFF.
QColor ToQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// The inverse of ToQColor; the top byte is always 0.
TColor FromQColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

}  // namespace

EditorPropsDialog::EditorPropsDialog(const TEditorProps& props, QWidget* parent)
    : QDialog(parent), props_(props) {
  setWindowTitle(QString::fromUtf8("エディタの詳細設定"));
  auto* layout = new QVBoxLayout(this);

  auto* fontBox = new QGroupBox(QString::fromUtf8("フォント"), this);
  auto* fontForm = new QFormLayout(fontBox);
  font_ = new QFontComboBox(fontBox);
  font_->setObjectName("cmbFontName");
  // Cp932ToUtf16 converts the stored name for Qt, and setEditText shows that name even when the
  // combo box matched it to a different installed font.
  font_->setCurrentFont(QFont(QString::fromStdU16String(Cp932ToUtf16(props.FontName))));
  font_->setEditText(QString::fromStdU16String(Cp932ToUtf16(props.FontName)));
  fontForm->addRow(QString::fromUtf8("書体"), font_);
  layout->addWidget(fontBox);

  auto* numbers = new QGroupBox(QString::fromUtf8("寸法と編集"), this);
  auto* numberForm = new QFormLayout(numbers);
  for (const IntOption& option : kInts) {
    auto* box = new QSpinBox(numbers);
    box->setObjectName(option.name);
    box->setRange(option.min, option.max);
    // The value is read through the member pointer of the props that were passed in.
    box->setValue(props.*option.member);
    numberForm->addRow(QString::fromUtf8(option.caption), box);
    // The member and control pairs let Result write values back without naming any field.
    ints_.push_back({option.member, box});
  }
  layout->addWidget(numbers);

  auto* options = new QGroupBox(QString::fromUtf8("表示と動作"), this);
  auto* grid = new QGridLayout(options);
  int index = 0;
  for (const BoolOption& option : kBools) {
    auto* box = new QCheckBox(QString::fromUtf8(option.caption), options);
    box->setObjectName(option.name);
    box->setChecked(props.*option.member);
    // Two columns: entry 5 goes to row 2, column 1.
    grid->addWidget(box, index / 2, index % 2);
    bools_.push_back({option.member, box});
    ++index;
  }
  layout->addWidget(options);

  auto* colours = new QGroupBox(QString::fromUtf8("色"), this);
  auto* colourGrid = new QGridLayout(colours);
  index = 0;
  for (const ColourOption& option : kColours) {
    auto* button = new QPushButton(QString::fromUtf8(option.caption), colours);
    button->setObjectName(option.name);
    ShowColour(button, props.*option.member);
    connect(button, &QPushButton::clicked, this, [this, button] {
      // The picker starts from the button's current property, so a second pick begins from the
      // colour chosen before; a cancelled picker returns an invalid colour, which changes nothing.
      QColor chosen = QColorDialog::getColor(ToQColor(button->property("colour").toInt()), this);
      if (chosen.isValid()) ShowColour(button, FromQColor(chosen));
    });
    // Three columns: entry 7 goes to row 2, column 1.
    colourGrid->addWidget(button, index / 3, index % 3);
    colours_.push_back({option.member, button});
    ++index;
  }
  layout->addWidget(colours);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("キャンセル"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void EditorPropsDialog::ShowColour(QPushButton* button, TColor colour) {
  // Result reads the colour back from this property, so it must be set before any swatch is drawn.
  button->setProperty("colour", colour);
  QPixmap swatch(14, 14);
  swatch.fill(ToQColor(colour));
  button->setIcon(QIcon(swatch));
}

TEditorProps EditorPropsDialog::Result() const {
  // Starts from the copy, so fields without a control keep their values.
  TEditorProps props = props_;
  // A face Shift-JIS cannot name is not taken: the settings file holds Shift-JIS.
  if (auto name = Utf16ToCp932(font_->currentText().toStdU16String()); name && !name->empty()) {
    props.FontName = *name;
  }
  for (const IntField& field : ints_) props.*field.member = field.box->value();
  for (const BoolField& field : bools_) props.*field.member = field.box->isChecked();
  for (const ColourField& field : colours_) {
    // The property holds the TColor as an int.
    props.*field.member = field.button->property("colour").toInt();
  }
  return props;
}

bool EditorPropsDialog::Edit(QWidget* parent, TEditorProps& props) {
  EditorPropsDialog dialog(props, parent);
  // On cancel, props is left untouched.
  if (dialog.exec() != QDialog::Accepted) return false;
  props = dialog.Result();
  return true;
}

}  // namespace orv
