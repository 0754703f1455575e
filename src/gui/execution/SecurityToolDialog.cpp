/*
 * Builds the security tool dialog over the TfrmSecurityTool model: a list, a path box with a
 * browse button, an editable level combo, register and delete buttons, and OK. Typed text is
 * written straight into the model's fields. List selection and the buttons go through Handle,
 * which runs the model's handler, reports a thrown exception through Ui, and then copies the model
 * fields back into the controls. showing_ is raised while ShowModels writes the controls, so the
 * change signals that writing fires are not fed back as user edits. The dialog's show event runs
 * FormShow, and done runs FormClose.
 */
#include "gui/execution/SecurityToolDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "execution/frmSecurityTool.h"
#include "gui/bindings/FormDialog.h"
#include "gui/bindings/QtUi.h"
#include "platform/Ui.h"

namespace orv {

struct SecurityToolDialog::Controls {
  QListWidget* lstSecurity = nullptr;
  QLineEdit* edtPath = nullptr;
  QPushButton* btnPath = nullptr;
  QComboBox* cmbLevel = nullptr;
  QPushButton* btnReg = nullptr;
  QPushButton* btnDel = nullptr;
  QPushButton* btnOk = nullptr;
};

SecurityToolDialog::SecurityToolDialog(TfrmSecurityTool& tool, Ui& ui, QWidget* parent)
    : QDialog(parent), tool_(tool), ui_(ui), c_(std::make_unique<Controls>()) {
  setObjectName(QStringLiteral("frmSecurityTool"));
  setWindowTitle(ToQString(TfrmSecurityTool::kCaption));

  c_->lstSecurity = new QListWidget;
  c_->lstSecurity->setObjectName(QStringLiteral("lstSecurity"));
  c_->edtPath = new QLineEdit;
  c_->edtPath->setObjectName(QStringLiteral("edtPath"));
  c_->btnPath = new QPushButton(QStringLiteral("..."));
  c_->btnPath->setObjectName(QStringLiteral("btnPath"));
  c_->cmbLevel = new QComboBox;
  c_->cmbLevel->setObjectName(QStringLiteral("cmbLevel"));
  c_->cmbLevel->setEditable(true);
  // The level choices are filled once, here; ShowModels later updates only the combo's edit text,
  // not its item list.
  for (const std::string& item : tool_.cmbLevel.items) c_->cmbLevel->addItem(ToQString(item));
  c_->btnReg = new QPushButton(ToQString(TfrmSecurityTool::kRegCaption));
  c_->btnReg->setObjectName(QStringLiteral("btnReg"));
  c_->btnDel = new QPushButton(ToQString(TfrmSecurityTool::kDelCaption));
  c_->btnDel->setObjectName(QStringLiteral("btnDel"));
  c_->btnOk = new QPushButton(ToQString(TfrmSecurityTool::kOkCaption));
  c_->btnOk->setObjectName(QStringLiteral("btnOk"));

  auto* group = new QGroupBox;
  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel(ToQString(TfrmSecurityTool::kPathLabel)), 0, 0);
  grid->addWidget(c_->edtPath, 0, 1);
  grid->addWidget(c_->btnPath, 0, 2);
  grid->addWidget(new QLabel(ToQString(TfrmSecurityTool::kLevelLabel)), 1, 0);
  grid->addWidget(c_->cmbLevel, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(c_->btnReg);
  buttons->addWidget(c_->btnDel);
  grid->addLayout(buttons, 2, 0, 1, 3);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(ToQString(TfrmSecurityTool::kListLabel)));
  layout->addWidget(c_->lstSecurity);
  layout->addWidget(group);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(c_->btnOk);
  layout->addLayout(bottom);
  // The window is fixed at 420 by 360 pixels, so the layouts cannot resize it.
  setFixedSize(420, 360);

  connect(c_->lstSecurity, &QListWidget::currentRowChanged, this, [this](int row) {
    // Rows set by ShowModels are ignored here; otherwise each redisplay would call
    // lstSecurityClick again.
    if (showing_) return;
    tool_.lstSecurity.itemIndex = row;
    Handle(&TfrmSecurityTool::lstSecurityClick);
  });
  // textEdited is not emitted by setText, so this needs no showing_ check, and the path is stored
  // without calling any handler.
  connect(c_->edtPath, &QLineEdit::textEdited, this, [this](const QString& text) {
    // A character Shift-JIS cannot hold is refused, as the editor refuses it.
    if (std::optional<std::string> bytes = FromQString(text)) {
      tool_.edtPath = *bytes;
    } else {
      // Writing the models back restores the last accepted text, which drops the character just
      // typed.
      ShowModels();
    }
  });
  // editTextChanged also fires on setEditText, hence the showing_ check.
  connect(c_->cmbLevel, &QComboBox::editTextChanged, this, [this](const QString& text) {
    if (showing_) return;
    if (std::optional<std::string> bytes = FromQString(text)) {
      tool_.cmbLevel.text = *bytes;
    } else {
      ShowModels();
    }
  });
  connect(c_->btnPath, &QPushButton::clicked, this,
          [this] { Handle(&TfrmSecurityTool::btnPathClick); });
  connect(c_->btnReg, &QPushButton::clicked, this,
          [this] { Handle(&TfrmSecurityTool::btnRegClick); });
  connect(c_->btnDel, &QPushButton::clicked, this,
          [this] { Handle(&TfrmSecurityTool::btnDelClick); });
  connect(c_->btnOk, &QPushButton::clicked, this, [this] {
    // btnOkClick runs outside Handle, so the models are not shown again afterwards; accept then
    // ends the dialog through done below.
    tool_.btnOkClick();
    accept();
  });
}

SecurityToolDialog::~SecurityToolDialog() = default;

void SecurityToolDialog::Handle(void (TfrmSecurityTool::*handler)()) {
  try {
    (tool_.*handler)();
  } catch (const std::exception& error) {
    // A handler's exception is only reported through ui_.ShowMessage; the dialog stays open and
    // the models are still shown below.
    ui_.ShowMessage(error.what());
  }
  ShowModels();
}

void SecurityToolDialog::ShowModels() {
  showing_ = true;
  QStringList items;
  for (const std::string& item : tool_.lstSecurity.items) items << ToQString(item);
  // The list items are rebuilt from the model on every call.
  ShowListItems(c_->lstSecurity, items);
  // The model's itemIndex picks the row, and the currentRowChanged this fires is ignored because
  // showing_ is raised.
  c_->lstSecurity->setCurrentRow(tool_.lstSecurity.itemIndex);
  // Each text is compared first, so a box whose text is unchanged is not written and keeps its
  // cursor position.
  if (c_->edtPath->text() != ToQString(tool_.edtPath))
    c_->edtPath->setText(ToQString(tool_.edtPath));
  if (c_->cmbLevel->currentText() != ToQString(tool_.cmbLevel.text)) {
    c_->cmbLevel->setEditText(ToQString(tool_.cmbLevel.text));
  }
  showing_ = false;
}

void SecurityToolDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // FormShow runs only while the model's Visible is false. It goes through Handle, so the controls
  // are then filled from whatever the form prepared.
  if (!tool_.Visible) Handle(&TfrmSecurityTool::FormShow);
}

void SecurityToolDialog::done(int result) {
  // FormClose likewise runs only while the model is visible, and it runs before Qt hides the
  // dialog. accept, reject and closing the window all end here.
  if (tool_.Visible) tool_.FormClose();
  QDialog::done(result);
}

}  // namespace orv
