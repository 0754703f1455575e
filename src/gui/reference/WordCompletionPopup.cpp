/*
 * Shows TfrmTangoHokan's candidate grid as a frameless Qt popup. Show runs on every refresh of the
 * main window: it opens the popup (fill, move to the form's Left/Top, take focus) when the form is
 * visible, and closes it and hands focus back to the window when it is not. Fill copies the cells
 * and sizes of form_.gridCmd and stores two colour pairs in each cell for CandidateDelegate to
 * paint. Return, Enter, Escape and Backspace go to gridCmdKeyDown, and clicks go to the form's
 * grid handlers. A hide while the form still counts as visible is reported as FormDeactivate.
 */
#include "gui/reference/WordCompletionPopup.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editor/Keys.h"
#include "gui/bindings/QtUi.h"
#include "gui/shell/MainWindow.h"
#include "reference/WordCompletion.h"

namespace orv {

namespace {

// Each role holds a QVariantList of two QColors: text first, background second.
constexpr int kTextRole = Qt::UserRole;          // the row's colour unselected
constexpr int kSelectedRole = Qt::UserRole + 1;  // and selected (text, background)

// The TColor keeps red in the low byte, then green, then blue, and the top byte is dropped; for
// example, 0x00336699 gives QColor(0x99, 0x66, 0x33).
QColor FromTColor(TColor colour) {
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Each cell a rectangle in the row's background with the grid's pen around it, the text 1 pixel
// from the left and 2 from the top.
class CandidateDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The selection state picks which of the two colour lists is used.
    const bool selected = option.state & QStyle::State_Selected;
    const QVariantList colours = index.data(selected ? kSelectedRole : kTextRole).toList();
    // A cell without exactly two colours (one not made by Fill) is painted the default way.
    if (colours.size() != 2) return QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->fillRect(option.rect, colours[1].value<QColor>());
    painter->setPen(QColor(210, 210, 210));
    // The rectangle is shrunk by one pixel so the 1-pixel outline stays inside this cell and does
    // not draw over its neighbours.
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter->setPen(colours[0].value<QColor>());
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(1, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
  }
};

}  // namespace

WordCompletionPopup::WordCompletionPopup(MainWindow& window, TfrmTangoHokan& form)
    : QFrame(&window, Qt::Popup | Qt::FramelessWindowHint), window_(window), form_(form) {
  setObjectName(QStringLiteral("frmTangoHokan"));
  setWindowTitle(QStringLiteral("frmTangoHokan"));
  gridCmd_ = new QTableWidget(this);
  gridCmd_->setObjectName(QStringLiteral("gridCmd"));
  gridCmd_->horizontalHeader()->hide();
  gridCmd_->verticalHeader()->hide();
  gridCmd_->setSelectionBehavior(QAbstractItemView::SelectRows);
  gridCmd_->setSelectionMode(QAbstractItemView::SingleSelection);
  gridCmd_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridCmd_->setShowGrid(true);
  gridCmd_->setItemDelegate(new CandidateDelegate(gridCmd_));
  // This column width comes from the form; Fill then sets each column's own width.
  gridCmd_->horizontalHeader()->setDefaultSectionSize(form_.gridCmd.DefaultColWidth);
  gridCmd_->setStyleSheet(QStringLiteral("QTableWidget { background: palette(tooltip-base); }"));
  gridCmd_->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(gridCmd_);
  resize(TfrmTangoHokan::kClientWidth, TfrmTangoHokan::kClientHeight);

  const QFontMetrics metrics(gridCmd_->font());
  // The form measures candidate text with the grid font captured here: the width is the horizontal
  // advance, and the height is the font's line height.
  form_.gridCmd.TextExtent = [metrics](std::string_view text) {
    return TTextExtent{metrics.horizontalAdvance(ToQString(text)), metrics.height()};
  };
  connect(gridCmd_, &QTableWidget::currentCellChanged, this, [this](int row) {
    // Fill's clear and setCurrentCell fire this signal too; filling_ keeps them from writing back,
    // and row -1 (no current cell) is ignored.
    if (!filling_ && row >= 0) form_.gridCmd.Row = row;
  });
  connect(gridCmd_, &QTableWidget::cellClicked, this,
          [this](int row) { window_.Run([this, row] { form_.gridCmdClick(row); }); });
  connect(gridCmd_, &QTableWidget::cellDoubleClicked, this,
          [this] { window_.Run([this] { form_.gridCmdDblClick(); }); });
  connect(&window, &MainWindow::refreshed, this, &WordCompletionPopup::Show);
}

void WordCompletionPopup::Show() {
  if (!form_.Visible()) {
    if (isVisible()) {
      hide();
      // The keys go to the editor again (the window's last focused control).
      window_.activateWindow();
      // The hide path only runs when the popup was actually open, so a refresh with the form
      // hidden does nothing.
      if (QWidget* previous = window_.focusWidget()) previous->setFocus(Qt::PopupFocusReason);
    }
    return;
  }
  // A popup that is already open is not refilled; new contents appear only when it opens again.
  if (isVisible()) return;
  Fill();
  // As a top-level popup, the frame is moved to screen coordinates given by the form.
  move(form_.Left(), form_.Top());
  show();
  gridCmd_->setFocus(Qt::PopupFocusReason);
}

void WordCompletionPopup::Fill() {
  filling_ = true;
  const TStringGrid& grid = form_.gridCmd;
  gridCmd_->clear();
  gridCmd_->setRowCount(grid.RowCount());
  gridCmd_->setColumnCount(grid.ColCount());
  gridCmd_->verticalHeader()->setDefaultSectionSize(grid.DefaultRowHeight);
  for (int c = 0; c < grid.ColCount(); ++c) gridCmd_->setColumnWidth(c, grid.ColWidth(c));
  for (int r = 0; r < grid.RowCount(); ++r) {
    // A row's colours depend on its column 1 text; both states are worked out once per row and
    // shared by all its cells.
    const TRowColours normal = CandidateColours(grid.Cells(1, r), false);
    const TRowColours selected = CandidateColours(grid.Cells(1, r), true);
    const QVariantList normalColours{FromTColor(normal.text), FromTColor(normal.background)};
    const QVariantList selectedColours{FromTColor(selected.text), FromTColor(selected.background)};
    for (int c = 0; c < grid.ColCount(); ++c) {
      auto* item = new QTableWidgetItem(ToQString(grid.Cells(c, r)));
      item->setData(kTextRole, normalColours);
      item->setData(kSelectedRole, selectedColours);
      gridCmd_->setItem(r, c, item);
    }
  }
  // The form's current row is selected in column 0 while filling_ is still set, so it is not
  // echoed back to the form.
  gridCmd_->setCurrentCell(grid.Row, 0);
  filling_ = false;
}

bool WordCompletionPopup::eventFilter(QObject* watched, QEvent* event) {
  if (watched == gridCmd_ && event->type() == QEvent::KeyPress) {
    int key = 0;
    // Only these four keys are passed on; every other key, such as the arrows, keeps the table's
    // own handling.
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        key = vkReturn;
        break;
      case Qt::Key_Escape:
        key = vkEscape;
        break;
      case Qt::Key_Backspace:
        key = vkBack;
        break;
      default:
        return QFrame::eventFilter(watched, event);
    }
    window_.Run([this, key] {
      // The captured key is const inside the lambda, so a local copy is passed to the handler.
      int vk = key;
      form_.gridCmdKeyDown(vk);
    });
    // Consuming the key keeps the table from also acting on it.
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

// When Show hides the popup, the form is already invisible, so FormDeactivate is not called a
// second time.
void WordCompletionPopup::hideEvent(QHideEvent* event) {
  QFrame::hideEvent(event);
  // Closed by a click elsewhere (the popup lost the focus).
  if (form_.Visible()) window_.Run([this] { form_.FormDeactivate(); });
}

}  // namespace orv
