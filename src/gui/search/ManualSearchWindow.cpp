/*
 * Builds the top-level manual search window over TfrmFindHelpF, with a key field, find button,
 * range list, ignore-case box, back button, browser and status label. Each action goes through
 * Handle, which runs the form's handler via window_.Run and then calls ShowModels to copy the
 * form's state to the widgets. The form shows the window through OnShow (Appear, which restores
 * the stored placement) and refreshes it through OnStatus. Moves, resizes and closing write the
 * geometry back into form_.Placement. The destructor clears both callbacks so the form stops
 * calling into the window.
 */
#include "gui/search/ManualSearchWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <functional>

#include "gui/bindings/BrowserView.h"
#include "gui/bindings/QtUi.h"
#include "gui/bindings/TextBoxBinding.h"
#include "gui/shell/FormPlacement.h"
#include "gui/shell/MainWindow.h"
#include "search/SearchTexts.h"
#include "search/frmFindHelpF.h"

namespace orv {

namespace texts = search_texts;

ManualSearchWindow::ManualSearchWindow(TfrmFindHelpF& form, MainWindow& window)
    : QWidget(&window, Qt::Window), form_(form), window_(window) {
  setObjectName(QStringLiteral("frmFindHelpF"));
  setWindowTitle(ToQString(texts::kManualCaption));

  edtKey_ = new QLineEdit;
  edtKey_->setObjectName(QStringLiteral("edtKey"));
  btnFind_ = new QPushButton(ToQString(texts::kManualFind));
  btnFind_->setObjectName(QStringLiteral("btnFind"));
  cmbRange_ = new QComboBox;
  cmbRange_->setObjectName(QStringLiteral("cmbRange"));
  // The range items are copied only here; ShowModels sets just the selected index.
  for (const std::string& item : form_.cmbRange.items) cmbRange_->addItem(ToQString(item));
  chkUpper_ = new QCheckBox(ToQString(texts::kIgnoreCase));
  chkUpper_->setObjectName(QStringLiteral("chkUpper"));
  auto* back = new QPushButton(ToQString(texts::kBack));
  back->setObjectName(QStringLiteral("btnBack"));
  browser_ = new BrowserView(form_.browser);
  browser_->setObjectName(QStringLiteral("browser"));
  auto* bar = new QStatusBar;
  bar->setObjectName(QStringLiteral("bar"));
  bar_ = new QLabel;
  bar_->setTextFormat(Qt::PlainText);
  bar->addWidget(bar_, 1);

  auto* top = new QHBoxLayout;
  top->addWidget(edtKey_, 1);
  top->addWidget(btnFind_);
  top->addWidget(cmbRange_);
  top->addWidget(chkUpper_);
  top->addWidget(back);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 0);
  layout->addLayout(top);
  layout->addWidget(browser_, 1);
  layout->addWidget(bar);

  // There is no combo box here, so the binding gets nullptr in its place.
  binding_ = new TextBoxBinding(*edtKey_, form_.edtKey, nullptr, this);
  binding_->refused = [] { QApplication::beep(); };
  binding_->copy = [this] { Handle(&TfrmFindHelpF::mnuCopyClick); };
  binding_->cut = [this] { Handle(&TfrmFindHelpF::mnuCutClick); };
  binding_->paste = [this] { Handle(&TfrmFindHelpF::mnuPasteClick); };
  binding_->enter = [this] {
    window_.Run([this] {
      // Enter is passed to the form's key handler as 0x0D, the Return key code.
      int key = 0x0D;
      form_.edtKeyKeyDown(key);
    });
    ShowModels();
  };
  auto* popup = new QMenu(this);
  // Each menu entry pairs a caption and shortcut with the form handler it runs through Handle.
  const std::tuple<const std::string&, QKeySequence, void (TfrmFindHelpF::*)()> items[] = {
      {texts::kCopy, QKeySequence::Copy, &TfrmFindHelpF::mnuCopyClick},
      {texts::kCut, QKeySequence::Cut, &TfrmFindHelpF::mnuCutClick},
      {texts::kPaste, QKeySequence::Paste, &TfrmFindHelpF::mnuPasteClick},
  };
  for (const auto& [caption, keys, handler] : items) {
    QAction* action = popup->addAction(ToQString(caption));
    action->setShortcut(keys);
    // The handler is copied into the capture because a structured binding cannot be captured by
    // name here.
    connect(action, &QAction::triggered, this, [this, handler = handler] { Handle(handler); });
  }
  edtKey_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(edtKey_, &QWidget::customContextMenuRequested, this,
          [this, popup](const QPoint& pos) { popup->popup(edtKey_->mapToGlobal(pos)); });
  connect(btnFind_, &QPushButton::clicked, this, [this] { Handle(&TfrmFindHelpF::btnFindClick); });
  connect(back, &QPushButton::clicked, this, [this] { Handle(&TfrmFindHelpF::btnBackClick); });
  connect(cmbRange_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // While ShowModels sets the widgets, showing_ keeps their signals from writing back to the
    // form.
    if (!showing_) form_.cmbRange.itemIndex = index;
  });
  connect(chkUpper_, &QCheckBox::toggled, this, [this](bool on) {
    if (!showing_) form_.chkUpper = on;
  });

  form_.OnShow = [this] { Appear(); };
  form_.OnStatus = [this] { ShowModels(); };
  // Gives the window its stored size before the first Appear.
  resize(form_.Placement.width, form_.Placement.height);
  ShowModels();
}

ManualSearchWindow::~ManualSearchWindow() {
  // The form can outlive the window, so its callbacks must not keep pointing into a destroyed
  // object.
  form_.OnShow = nullptr;
  form_.OnStatus = nullptr;
}

void ManualSearchWindow::Appear() {
  const TFormPlacement& placement = form_.Placement;
  // placed_ is cleared while the window is resized and moved here, so moveEvent and resizeEvent do
  // not record these in-between geometries.
  placed_ = false;
  resize(placement.width, placement.height);
  move(placement.left, placement.top);
  placed_ = true;
  // State 2 is what RecordPlacement writes for maximized; 1 (minimized) and 0 both open as normal.
  if (placement.state == 2) {
    showMaximized();
  } else {
    showNormal();
  }
  raise();
  activateWindow();
  edtKey_->setFocus(Qt::OtherFocusReason);
  ShowModels();
}

void ManualSearchWindow::Handle(void (TfrmFindHelpF::*handler)()) {
  window_.Run([this, handler] { std::invoke(handler, form_); });
  ShowModels();
}

void ManualSearchWindow::ShowModels() {
  showing_ = true;
  binding_->Show();
  btnFind_->setEnabled(form_.btnFindEnabled);
  cmbRange_->setCurrentIndex(form_.cmbRange.itemIndex);
  chkUpper_->setChecked(form_.chkUpper);
  bar_->setText(ToQString(form_.bar));
  showing_ = false;
}

void ManualSearchWindow::RecordPlacement() {
  // Nothing is recorded before the first Appear or while the window is hidden.
  if (!placed_ || !isVisible()) return;
  // Maximized is stored as 2, minimized as 1 and otherwise 0, which Appear reads back.
  form_.Placement.state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
  KeepNormalBounds(*this, form_.Placement);
}

void ManualSearchWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  RecordPlacement();
}

void ManualSearchWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RecordPlacement();
}

void ManualSearchWindow::closeEvent(QCloseEvent* event) {
  RecordPlacement();
  // The form's close handler runs as a user action, and the close is always accepted.
  window_.Run([this] { form_.FormClose(); });
  event->accept();
}

}  // namespace orv
