/*
 * Replaces a tab widget's bar with checkable tool buttons that wrap into rows. Arrange is a flow
 * layout: heightForWidth and the size hints only measure with it, and resizeEvent places the
 * buttons. Button and page stay in step both ways: a click sets the current index, and
 * currentChanged checks the matching button. Buttons are made only for the pages present at
 * construction.
 */
#include "gui/shell/TabRows.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

namespace orv {

TabRows::TabRows(QTabWidget& pages, QWidget* parent) : QWidget(parent), pages_(pages) {
  pages_.tabBar()->hide();
  for (int i = 0; i < pages_.count(); ++i) {
    auto* button = new QToolButton(this);
    // The name comes from the page, e.g. "tabCmd" gives "tabCmdTab".
    button->setObjectName(pages_.widget(i)->objectName() + QStringLiteral("Tab"));
    button->setText(pages_.tabText(i));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setCheckable(true);
    // Auto-exclusive buttons under the same parent uncheck one another, so one stays pressed.
    button->setAutoExclusive(true);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setChecked(i == pages_.currentIndex());
    connect(button, &QToolButton::clicked, this, [this, i] { pages_.setCurrentIndex(i); });
    buttons_.push_back(button);
  }
  connect(&pages_, &QTabWidget::currentChanged, this, [this](int index) {
    // An index of -1 (no current page) or one beyond the buttons is ignored.
    if (index >= 0 && index < static_cast<int>(buttons_.size())) buttons_[index]->setChecked(true);
  });
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int TabRows::Arrange(int width, bool place) const {
  int x = 0, y = 0, rowHeight = 0;
  for (QToolButton* button : buttons_) {
    const QSize size = button->sizeHint();
    // Wraps only when the row already has a button, so a button wider than the width sits alone on
    // its row. Example: at width 100 with buttons 60, 50 and 30 wide, 60+50 > 100 wraps; the 50
    // and the 30 then share the second row.
    if (x > 0 && x + size.width() > width) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    if (place) button->setGeometry(x, y, size.width(), size.height());
    x += size.width();
    rowHeight = std::max(rowHeight, size.height());
  }
  // The bottom of the last row; 0 when there are no buttons.
  return y + rowHeight;
}

int TabRows::WidestButton() const {
  int widest = 0;
  for (const QToolButton* button : buttons_) widest = std::max(widest, button->sizeHint().width());
  return widest;
}

int TabRows::heightForWidth(int width) const { return Arrange(width, false); }

QSize TabRows::sizeHint() const {
  // Never narrower than the widest button, so every button fits on some row.
  const int width = std::max(this->width(), WidestButton());
  return {width, Arrange(width, false)};
}

QSize TabRows::minimumSizeHint() const {
  const int widest = WidestButton();
  return {widest, Arrange(widest, false)};
}

void TabRows::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The panel's layout gives the height the rows need at this width (heightForWidth).
  Arrange(width(), true);
}

}  // namespace orv
