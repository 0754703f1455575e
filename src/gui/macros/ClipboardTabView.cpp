/*
 * Shows a TClipboardTab's history in a list view on its tool tab page, with a toolbar beneath it.
 * ClipEntriesModel reads the entries straight from the tab, and ClipEntryDelegate paints each row.
 * The model is reset only when the tab's revision differs from the one last shown. Toolbar actions
 * and double clicks run the tab's handlers through the window's Run. Show, connected to the
 * window's refreshed signal, brings the list and its selection up to date. The current row is
 * written back into the tab's itemIndex unless Show itself is moving it.
 */
#include "gui/macros/ClipboardTabView.h"

#include <functional>

#include <QAbstractListModel>
#include <QAction>
#include <QListView>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>

#include "gui/bindings/DesktopScheme.h"
#include "gui/bindings/ImageList.h"
#include "gui/bindings/QtUi.h"
#include "gui/shell/MainWindow.h"
#include "macros/ClipboardTab.h"

namespace orv {

// The history entries as the list reads them; an entry dragged away carries its text.
class ClipEntriesModel : public QAbstractListModel {
 public:
  ClipEntriesModel(const TClipboardTab& tab, QObject* parent)
      : QAbstractListModel(parent), tab_(tab) {}
  int rowCount(const QModelIndex& parent) const override {
    // A flat list has no children, so any valid parent has zero rows.
    return parent.isValid() ? 0 : static_cast<int>(tab_.Entries().size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // Only the display text is served; a row past the end yields an empty value instead of reading
    // beyond Entries.
    if (role != Qt::DisplayRole || index.row() >= rowCount({})) return {};
    return ToQString(tab_.Entries()[static_cast<std::size_t>(index.row())]);
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    // Items keep the base flags, so they stay selectable and enabled, and they are made draggable
    // as well.
    return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled;
  }
  QStringList mimeTypes() const override { return {QStringLiteral("text/plain")}; }
  QMimeData* mimeData(const QModelIndexList& indexes) const override {
    auto* data = new QMimeData;
    // Only the first dragged index is carried; with single selection that is the dragged entry.
    if (!indexes.isEmpty()) data->setText(indexes.first().data().toString());
    return data;
  }
  Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
  // The reset has nothing in between: the view drops all rows and asks rowCount and data again,
  // reading the tab's current entries.
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  const TClipboardTab& tab_;
};

namespace {

// This fixed row height in pixels is what sizeHint reports for every row.
constexpr int kRowHeight = 18;

// A row: selected blue with white text, the others light yellow and white by turns with black
// text; the entry 20 pixels in, the clipboard picture at 2 pixels.
class ClipEntryDelegate : public QStyledItemDelegate {
 public:
  ClipEntryDelegate(const ImageList& images, QObject* parent)
      : QStyledItemDelegate(parent), images_(images) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // index.row() % 2 == 1 marks odd rows, and StripedRowColours uses it to alternate the stripe
    // with the given light colour.
    const TStripedRow colours =
        StripedRowColours(option.palette, option.state & QStyle::State_Selected,
                          index.row() % 2 == 1, QColor(255, 255, 180));
    painter->save();
    painter->fillRect(option.rect, colours.background);
    // The clip keeps a long entry from drawing over the next row.
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    painter->setPen(colours.text);
    // The text starts 20 pixels right and 2 down from the row's corner, which leaves room for the
    // picture. TextSingleLine keeps line breaks in an entry from spreading it over more rows.
    painter->drawText(QRect(option.rect.topLeft() + QPoint(20, 2), option.rect.bottomRight()),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data().toString());
    const QSize size = images_.IconSize();
    // Picture 2 of the tool-tab image list is drawn at the list's icon size, 2 pixels in from the
    // corner.
    images_.Icon(2).paint(painter, QRect(option.rect.topLeft() + QPoint(2, 2), size));
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The width comes from the base delegate and the height is always kRowHeight. With
    // setUniformItemSizes, the view sizes every row from this one hint.
    return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
  }

 private:
  const ImageList& images_;
};

}  // namespace

ClipboardTabView::ClipboardTabView(TClipboardTab& tab, MainWindow& window)
    : QObject(&window), tab_(tab), window_(window) {
  list_ = new QListView;
  list_->setObjectName(QStringLiteral("lstClipbrd"));
  list_->setUniformItemSizes(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setDragEnabled(true);
  // Drag only, as a copy: an entry can be dragged out as text, but nothing can be dropped on the
  // list.
  list_->setDragDropMode(QAbstractItemView::DragOnly);
  list_->setDefaultDropAction(Qt::CopyAction);
  QFont font(QString::fromUtf8("ＭＳ Ｐゴシック"));
  font.setPixelSize(15);
  list_->setFont(font);
  model_ = new ClipEntriesModel(tab_, this);
  list_->setModel(model_);
  list_->setItemDelegate(new ClipEntryDelegate(window.ToolTabImages(), list_));

  toolBar_ = new QToolBar;
  toolBar_->setObjectName(QStringLiteral("toolClipbrd"));
  toolBar_->setIconSize(window.ToolsImages().IconSize());
  // The order matters, because ShowImages gives action i the ToolsImages icon i, so these four
  // actions take icons 0 to 3.
  const std::pair<const char*, void (TClipboardTab::*)()> buttons[] = {
      {"toolClipbrdOpen", &TClipboardTab::btnClipLoadClick},
      {"toolClipbrdSave", &TClipboardTab::btnClipSaveClick},
      {"toolClipbrdDust", &TClipboardTab::SpeedButton3Click},
      {"toolClipbrdPaste", &TClipboardTab::lstClipbrdDblClick},
  };
  for (const auto& [name, handler] : buttons) {
    QAction* action = toolBar_->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    // Each action captures its own member pointer and passes it to Handle.
    connect(action, &QAction::triggered, this, [this, handler = handler] { Handle(handler); });
  }
  auto* layout = new QVBoxLayout(window.ToolTabPage("tabClipbrd"));
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(list_, 1);
  layout->addWidget(toolBar_);

  connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // A user move writes itemIndex, and an invalid current index stores -1. Moves made by
            // Show are skipped.
            if (!showing_) tab_.itemIndex = current.isValid() ? current.row() : -1;
          });
  connect(list_, &QListView::doubleClicked, this,
          [this] { Handle(&TClipboardTab::lstClipbrdDblClick); });
  // Toolbar icons are set again when their image list changes. The rows are only repainted,
  // because the delegate fetches its picture at paint time.
  connect(&window_.ToolsImages(), &ImageList::changed, this, &ClipboardTabView::ShowImages);
  connect(&window_.ToolTabImages(), &ImageList::changed, list_->viewport(),
          qOverload<>(&QWidget::update));
  connect(&window_, &MainWindow::refreshed, this, &ClipboardTabView::Show);
  ShowImages();
  // Show runs once here, so the list starts in step with the tab.
  Show();
}

void ClipboardTabView::Handle(void (TClipboardTab::*handler)()) {
  // Each handler is invoked on tab_ inside window_.Run rather than directly from the signal.
  window_.Run([this, handler] { std::invoke(handler, tab_); });
}

void ClipboardTabView::ShowImages() {
  const QList<QAction*> actions = toolBar_->actions();
  // Action i gets picture i of the toolbar image list, in the order the actions were added.
  for (int i = 0; i < actions.size(); ++i) actions[i]->setIcon(window_.ToolsImages().Icon(i));
  toolBar_->setIconSize(window_.ToolsImages().IconSize());
}

void ClipboardTabView::Show() {
  showing_ = true;
  // shown_ starts with all bits set, so the first Show resets the model unless the revision equals
  // that value; after that, only a new revision resets it.
  if (tab_.Revision() != shown_) {
    shown_ = tab_.Revision();
    model_->Reset();
  }
  const int index = tab_.itemIndex;
  // An itemIndex outside the rows, such as -1 or an index left over after entries were removed,
  // clears the selection instead.
  if (index >= 0 && index < model_->rowCount({})) {
    list_->setCurrentIndex(model_->index(index));
  } else {
    list_->clearSelection();
  }
  showing_ = false;
}

}  // namespace orv
