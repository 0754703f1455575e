/*
 * Builds the browser tool tab: a panel with back, forward, reload and get-source buttons over an
 * editable address box, and the embedded BrowserView below it. Button clicks and navigation call
 * the TBrowserTab handlers inside the window's Run. The address box mirrors the tab's cmbURLItems
 * and cmbURLText. Show updates only what differs from its shownItems_ and shownText_ copies, and
 * it runs after each window refresh and each page the browser shows.
 */
#include "gui/reference/BrowserTabView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/cp932.h"
#include "gui/bindings/BrowserView.h"
#include "gui/bindings/QtUi.h"
#include "gui/shell/MainWindow.h"
#include "reference/BrowserTab.h"

namespace orv {

namespace {

// Makes a flat tool button with a Latin-1 object name and UTF-8 text and tooltip.
QToolButton* Button(const char* name, const char* text, const char* hint) {
  auto* button = new QToolButton;
  button->setObjectName(QString::fromLatin1(name));
  button->setText(QString::fromUtf8(text));
  button->setToolTip(QString::fromUtf8(hint));
  button->setAutoRaise(true);
  return button;
}

}  // namespace

BrowserTabView::BrowserTabView(MainWindow& window, TBrowserTab& tab)
    : QObject(&window), window_(window), tab_(tab) {
  QWidget* page = window.ToolTabPage("tabBrowser");
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("panelBrowserURL"));
  QToolButton* back = Button("btnURLBack", "←", "戻る");
  QToolButton* next = Button("btnURLNext", "→", "進む");
  QToolButton* refresh = Button("btnURLRefresh", "o", "再読み込み");
  btnGetSource_ = Button("btnGetSource", "ｿｰｽ→ｴﾃﾞｨﾀ", "ｿｰｽをエディタに貼付");
  cmbURL_ = new QComboBox;
  cmbURL_->setObjectName(QStringLiteral("cmbURL"));
  cmbURL_->setEditable(true);
  // NoInsert keeps Qt from adding typed addresses itself, so the item list comes only from the
  // tab.
  cmbURL_->setInsertPolicy(QComboBox::NoInsert);
  cmbURL_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cmbURL_->setMinimumContentsLength(8);
  // The filter catches Return and Enter in the line edit and turns them into Navigate.
  cmbURL_->lineEdit()->installEventFilter(this);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(1);
  for (QToolButton* button : {back, next, refresh}) buttons->addWidget(button);
  buttons->addStretch(1);
  buttons->addWidget(btnGetSource_);
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->setContentsMargins(1, 1, 1, 1);
  panelLayout->setSpacing(1);
  panelLayout->addLayout(buttons);
  panelLayout->addWidget(cmbURL_);  // the address box takes the panel's width

  browser_ = new BrowserView(tab_.Browser());
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(panel);
  layout->addWidget(browser_, 1);

  connect(back, &QToolButton::clicked, this,
          [this] { window_.Run([this] { tab_.btnURLBackClick(); }); });
  connect(next, &QToolButton::clicked, this,
          [this] { window_.Run([this] { tab_.btnURLNextClick(); }); });
  connect(refresh, &QToolButton::clicked, this,
          [this] { window_.Run([this] { tab_.btnURLRefreshClick(); }); });
  connect(btnGetSource_, &QToolButton::clicked, this,
          [this] { window_.Run([this] { tab_.btnGetSourceClick(); }); });
  // activated fires when the user picks an item; its text is navigated to.
  connect(cmbURL_, &QComboBox::activated, this,
          [this](int index) { Navigate(cmbURL_->itemText(index)); });
  connect(cmbURL_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    // Text the conversion cannot hold is not stored, so the tab keeps its previous address text.
    if (std::optional<std::string> bytes = FromQString(text)) tab_.cmbURLText = *bytes;
  });
  // The form puts the shown page into the address box; the box shows it at once.
  tab_.Browser().OnPageShown = [this, shown = std::move(tab_.Browser().OnPageShown)] {
    // Any handler already set is kept and runs before Show.
    if (shown) shown();
    Show();
  };
  connect(&window, &MainWindow::refreshed, this, &BrowserTabView::Show);
  Show();
}

bool BrowserTabView::eventFilter(QObject* watched, QEvent* event) {
  // The type first: the box's line edit still sends events while the box is being destroyed.
  if (event->type() == QEvent::KeyPress && watched == cmbURL_->lineEdit()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Navigate(cmbURL_->lineEdit()->text());
      // Return and Enter are consumed, so the line edit does not act on them as well.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void BrowserTabView::Navigate(const QString& text) {
  const std::optional<std::string> bytes = FromQString(text);
  // An address that cannot be converted does nothing.
  if (!bytes) return;
  window_.Run([this, &bytes] {
    tab_.cmbURLText = *bytes;
    tab_.cmbURLClick();
  });
}

void BrowserTabView::Show() {
  // showing_ guards against re-entering Show while the box is being written.
  if (showing_) return;
  showing_ = true;
  // A changed history rebuilds the items and empties both the box and shownText_. The text
  // comparison below then writes the current address back, even when that text is the same as
  // before.
  if (tab_.cmbURLItems() != shownItems_) {
    shownItems_ = tab_.cmbURLItems();
    cmbURL_->clear();
    for (const std::string& item : shownItems_) cmbURL_->addItem(ToQString(item));
    shownText_.clear();
    cmbURL_->lineEdit()->clear();
  }
  if (tab_.cmbURLText != shownText_) {
    shownText_ = tab_.cmbURLText;
    cmbURL_->lineEdit()->setText(ToQString(shownText_));
  }
  showing_ = false;
}

}  // namespace orv
