/*
 * Builds the find and replace dialogs over the headless TfrmFind and TfrmReplace forms. The
 * modeless find dialog binds its field through TextBoxBinding and its own popup menu. Each action
 * goes through Handle, which runs the form's handler via window_.Run and then calls ShowModels to
 * copy the form's field, history and case option back to the widgets. The form opens and closes
 * the dialog through OnShow and OnClose. The modal replace dialog copies all its values into the
 * form (Take) only right before a button's handler runs. The form opens it through ShowModal,
 * which calls Run and blocks in exec until the form's OnClose accepts it.
 */
#include "gui/search/FindDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <functional>

#include "gui/bindings/MenuBinding.h"
#include "gui/bindings/QtUi.h"
#include "gui/bindings/TextBoxBinding.h"
#include "gui/shell/MainWindow.h"
#include "search/SearchTexts.h"
#include "search/frmFind.h"

namespace orv {

namespace texts = search_texts;

namespace {

QComboBox* EditableCombo(const char* name) {
  auto* combo = new QComboBox;
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);
  // Enter never adds the typed text to the list; the list is only ever replaced by ShowItems from
  // the form's history.
  combo->setInsertPolicy(QComboBox::NoInsert);  // the forms keep the lists
  combo->setMinimumContentsLength(24);
  return combo;
}

QPushButton* Button(const std::string& caption, const char* name) {
  auto* button = new QPushButton(ToQString(caption));
  button->setObjectName(QString::fromLatin1(name));
  // Without auto-default, Enter in a field does not press the focused button; Enter is handled by
  // the field binding or by a button made default on purpose.
  button->setAutoDefault(false);
  return button;
}

void ShowItems(QComboBox& combo, const std::vector<std::string>& items) {
  QStringList shown;
  for (const std::string& item : items) shown << ToQString(item);
  QStringList current;
  for (int i = 0; i < combo.count(); ++i) current << combo.itemText(i);
  // An unchanged list leaves the combo alone, so the typed text and cursor are not disturbed;
  // otherwise clear() would wipe the edit text, so it is saved and put back.
  if (current == shown) return;
  const QString text = combo.currentText();
  combo.clear();
  combo.addItems(shown);
  combo.setEditText(text);
}

// Text of an editable combo box as Shift-JIS; what CP932 cannot hold is refused.
void TakeText(QComboBox& combo, std::string& text) {
  // If the text cannot be converted, the field reverts to the form's current text with a beep, and
  // the form keeps its old value.
  if (std::optional<std::string> bytes = FromQString(combo.currentText())) {
    text = *bytes;
  } else {
    combo.setEditText(ToQString(text));
    QApplication::beep();
  }
}

// Where both dialogs go: centred by the sizes, from the corner of the main window's screen.
void PlaceOver(QDialog& dialog, const MainWindow& window) {
  // CentredPos gets the main window's size and the dialog's size; the offsets it returns are added
  // to the screen's available top-left corner, not to the main window's position.
  const TDialogPos pos =
      CentredPos(window.width(), window.height(), dialog.width(), dialog.height());
  const QScreen* screen = window.screen();
  // With no screen the offsets count from (0, 0).
  const QPoint origin = screen ? screen->availableGeometry().topLeft() : QPoint();
  dialog.move(origin + QPoint(pos.left, pos.top));
}

}  // namespace

// ---------------------------------------------------------------------------- find dialog

FindDialog::FindDialog(TfrmFind& form, MainWindow& window)
    : QDialog(&window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowStaysOnTopHint),
      form_(form),
      window_(window) {
  setObjectName(QStringLiteral("frmFind"));
  setWindowTitle(ToQString(texts::kFindCaption));
  setModal(false);

  edtKey_ = EditableCombo("edtKey");
  auto* label = new QLabel(ToQString(texts::kFindKeyLabel));
  label->setBuddy(edtKey_);
  chkCase_ = new QCheckBox(ToQString(texts::kCaseCaption));
  chkCase_->setObjectName(QStringLiteral("chkCase"));
  QPushButton* find = Button(texts::kFindButton, "Button1");
  QPushButton* cancel = Button(texts::kFindCancel, "Button2");

  auto* grid = new QGridLayout(this);
  grid->addWidget(label, 0, 0);
  grid->addWidget(edtKey_, 0, 1);
  grid->addWidget(find, 0, 2);
  grid->addWidget(chkCase_, 1, 1);
  grid->addWidget(cancel, 1, 2);
  setTabOrder(edtKey_, chkCase_);
  setTabOrder(chkCase_, find);
  setTabOrder(find, cancel);

  // The line edit inside the combo is tied to the form's edtKey model, and each edit calls
  // edtKeyChange.
  binding_ = new TextBoxBinding(*edtKey_->lineEdit(), form_.edtKey, edtKey_, this);
  binding_->edited = [this] { form_.edtKeyChange(); };
  binding_->refused = [] { QApplication::beep(); };
  // Enter and Escape in the field act like the find and cancel buttons.
  binding_->enter = [this] { Handle(&TfrmFind::Button1Click); };
  binding_->escape = [this] { Handle(&TfrmFind::Button2Click); };
  // The field's own popup menu, with its undo history.
  popFind_ = new QMenu(this);
  popFind_->setObjectName(QStringLiteral("popFind"));
  popup_ = new MenuBinding(
      form_.popFind, form_.PopupCommands(), popFind_,
      [this](const std::function<void()>& click) {
        window_.Run(click);
        // After a menu command, the field and history are shown again, the same way Handle does
        // it.
        ShowModels();
      },
      this);
  // Sets the menu's starting state from the model.
  popup_->Show();
  // The popup's keys act while the field has the focus.
  binding_->undo = [this] { Handle(&TfrmFind::popUndoClick); };
  binding_->cut = [this] { Handle(&TfrmFind::popCutClick); };
  binding_->copy = [this] { Handle(&TfrmFind::popCopyClick); };
  binding_->paste = [this] { Handle(&TfrmFind::popPasteClick); };
  binding_->selectAll = [this] { Handle(&TfrmFind::popAllClick); };
  edtKey_->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(edtKey_->lineEdit(), &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { popFind_->popup(edtKey_->lineEdit()->mapToGlobal(pos)); });
  connect(edtKey_, &QComboBox::activated, this, [this](int index) {
    // An item of the history chosen from the drop-down is the user's change of the field.
    form_.edtKey.SetText(FromQString(edtKey_->itemText(index)).value_or(std::string()));
    form_.edtKeyChange();
  });
  connect(chkCase_, &QCheckBox::toggled, this, [this](bool on) {
    // ShowModels' setChecked also fires toggled; showing_ keeps that from writing the model back
    // onto itself.
    if (!showing_) form_.chkCase = on;
  });
  connect(find, &QPushButton::clicked, this, [this] { Handle(&TfrmFind::Button1Click); });
  connect(cancel, &QPushButton::clicked, this, [this] { Handle(&TfrmFind::Button2Click); });

  // The form decides when the dialog appears: the models are shown first, the size is fixed to fit
  // them, and then the dialog is placed and brought to the front.
  form_.OnShow = [this] {
    ShowModels();
    adjustSize();
    setFixedSize(sizeHint());
    Place();
    show();
    raise();
    activateWindow();
  };
  form_.OnClose = [this] { hide(); };
}

void FindDialog::Place() { PlaceOver(*this, window_); }

void FindDialog::Handle(void (TfrmFind::*handler)()) {
  // Runs as a user action of the main window, so the window shows the result at once; ShowModels
  // then shows the handler's changes to the field, history and case box.
  window_.Run([this, handler] { std::invoke(handler, form_); });
  ShowModels();
}

void FindDialog::ShowModels() {
  showing_ = true;
  // The history goes in before binding_->Show, so ShowItems' restore of the old edit text is
  // replaced by the model's text.
  ShowItems(*edtKey_, form_.edtKeyItems);
  binding_->Show();
  chkCase_->setChecked(form_.chkCase);
  showing_ = false;
}

void FindDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Every time the dialog becomes active, the form is told and the key field gets the focus.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    form_.FormActivate();
    edtKey_->setFocus(Qt::ActiveWindowFocusReason);
  }
}

void FindDialog::reject() {
  // The cancel handler runs only while the form counts as visible; the dialog is hidden either
  // way.
  if (form_.Visible) Handle(&TfrmFind::Button2Click);
  QDialog::reject();
}

// ------------------------------------------------------------------------- replace dialog

ReplaceDialog::ReplaceDialog(TfrmReplace& form, MainWindow& window)
    : QDialog(&window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      form_(form),
      window_(window) {
  setObjectName(QStringLiteral("frmReplace"));
  setWindowTitle(ToQString(texts::kReplaceCaption));
  // Unlike the find dialog, this one blocks the main window while open.
  setModal(true);

  cmbKey_ = EditableCombo("cmbKey");
  cmbReplace_ = EditableCombo("cmbReplace");
  auto* keyLabel = new QLabel(ToQString(texts::kReplaceKeyLabel));
  keyLabel->setBuddy(cmbKey_);
  auto* withLabel = new QLabel(ToQString(texts::kReplaceWithLabel));
  withLabel->setBuddy(cmbReplace_);
  chkSelect_ = new QCheckBox(ToQString(texts::kSelectionOnly));
  chkSelect_->setObjectName(QStringLiteral("chkSelect"));
  chkCase_ = new QCheckBox(ToQString(texts::kCaseCaption));
  chkCase_->setObjectName(QStringLiteral("chkCase"));
  QPushButton* one = Button(texts::kReplaceOne, "btnReplaceOne");
  QPushButton* all = Button(texts::kReplaceAll, "btnReplaceAll");
  QPushButton* cancel = Button(texts::kReplaceCancel, "btnCancel");
  // With auto-default turned off everywhere, Enter in the fields triggers only this button.
  one->setDefault(true);

  auto* grid = new QGridLayout;
  grid->addWidget(keyLabel, 0, 0);
  grid->addWidget(cmbKey_, 0, 1);
  grid->addWidget(withLabel, 1, 0);
  grid->addWidget(cmbReplace_, 1, 1);
  grid->addWidget(chkSelect_, 2, 1);
  grid->addWidget(chkCase_, 3, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(one);
  buttons->addWidget(all);
  buttons->addWidget(cancel);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(grid, 1);
  layout->addLayout(buttons);
  setTabOrder(cmbKey_, cmbReplace_);
  setTabOrder(cmbReplace_, chkSelect_);
  setTabOrder(chkSelect_, chkCase_);
  setTabOrder(chkCase_, one);
  setTabOrder(one, all);
  setTabOrder(all, cancel);

  // Take runs first so the handler sees what is in the widgets. closing_ is set while the handler
  // runs, so a reject reached meanwhile closes the dialog directly instead of calling the cancel
  // handler again.
  auto close = [this](void (TfrmReplace::*handler)()) {
    return [this, handler] {
      Take();
      closing_ = true;
      std::invoke(handler, form_);
      closing_ = false;
    };
  };
  connect(one, &QPushButton::clicked, this, close(&TfrmReplace::btnReplaceOneClick));
  connect(all, &QPushButton::clicked, this, close(&TfrmReplace::btnReplaceAllClick));
  connect(cancel, &QPushButton::clicked, this, close(&TfrmReplace::btnCancelClick));
  // The form closes the dialog with accept, which ends exec in Run.
  form_.OnClose = [this] { accept(); };
  form_.ShowModal = [this] { Run(); };
}

void ReplaceDialog::Take() {
  // A key or replacement that cannot be converted is refused field by field; the checkboxes are
  // always copied.
  TakeText(*cmbKey_, form_.cmbKey.text);
  TakeText(*cmbReplace_, form_.cmbReplace.text);
  form_.chkSelect = chkSelect_->isChecked();
  form_.chkCase = chkCase_->isChecked();
}

void ReplaceDialog::Run() {
  // Each run starts from the form's models; the text is set after the items because ShowItems
  // restores the old edit text.
  ShowItems(*cmbKey_, form_.cmbKey.items);
  ShowItems(*cmbReplace_, form_.cmbReplace.items);
  cmbKey_->setEditText(ToQString(form_.cmbKey.text));
  cmbReplace_->setEditText(ToQString(form_.cmbReplace.text));
  chkSelect_->setChecked(form_.chkSelect);
  chkCase_->setChecked(form_.chkCase);
  adjustSize();
  setFixedSize(sizeHint());
  Place();
  cmbKey_->setFocus(Qt::OtherFocusReason);
  // Selecting the key lets typing replace the previous search at once.
  cmbKey_->lineEdit()->selectAll();
  exec();
}

void ReplaceDialog::reject() {
  // A reject while a handler runs, or while the dialog is hidden, just closes the dialog.
  if (closing_ || !isVisible()) {
    QDialog::reject();
    return;
  }
  Take();
  closing_ = true;
  // Esc and the close button go through the form's cancel handler, with the field values taken
  // first; the dialog stays open unless that handler closes it through OnClose.
  form_.btnCancelClick();
  closing_ = false;
}

void ReplaceDialog::Place() { PlaceOver(*this, window_); }

}  // namespace orv
