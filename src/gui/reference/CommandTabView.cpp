/*
 * Builds the command tool tab: a tree of categories above an icon-mode list of commands, split
 * vertically, with a context menu bound to the tab's popCommand. Selection changes, double clicks
 * and Enter keys run the TCommandTab handlers inside the window's Run. Focus entering or leaving
 * the list is reported to the tab directly. Show redraws the tree and the list only when their
 * revisions differ from the shownTree_ and shownList_ copies, then syncs the selected row and the
 * menu. showing_ is raised meanwhile, so the selection signals that rebuilding sets off are not
 * sent back to the tab.
 */
#include "gui/reference/CommandTabView.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "editor/Keys.h"
#include "gui/bindings/ImageList.h"
#include "gui/bindings/MenuBinding.h"
#include "gui/bindings/QtUi.h"
#include "gui/shell/MainWindow.h"
#include "reference/CommandTab.h"

namespace orv {

namespace {

// This data role carries the node or item index, the same role FillTree writes.
constexpr int kIndexRole = kNodeIndexRole;
constexpr int kLargeIcon = 32;

}  // namespace

// The icon shows node.image. A different selectedImage is added in Selected mode at 16, 24 and 32
// pixels, so a selected row switches picture at any of those sizes.
QIcon TreeNodeIcon(const ImageList& images, const TTreeNode& node) {
  QIcon icon = images.Icon(node.image);
  if (node.selectedImage != node.image) {
    const QIcon selected = images.Icon(node.selectedImage);
    for (int side : {16, 24, 32}) {
      icon.addPixmap(selected.pixmap(side, side), QIcon::Selected);
    }
  }
  return icon;
}

void FillTree(QTreeWidget& tree, const TTreeNodes& nodes, const ImageList& images) {
  tree.clear();
  // Items are indexed by node position so a child can find its parent's item. This needs each
  // parent to come before its children, since items[parent] is filled only once the loop has
  // passed it.
  std::vector<QTreeWidgetItem*> items(static_cast<std::size_t>(nodes.Count()), nullptr);
  for (int i = 0; i < nodes.Count(); ++i) {
    const TTreeNode& node = nodes[i];
    auto* item = node.parent >= 0
                     ? new QTreeWidgetItem(items[static_cast<std::size_t>(node.parent)])
                     : new QTreeWidgetItem(&tree);
    item->setText(0, ToQString(node.caption));
    item->setIcon(0, TreeNodeIcon(images, node));
    // The node's position in nodes is stored with the item and later passed to treeCmdChange.
    item->setData(0, kNodeIndexRole, i);
    items[static_cast<std::size_t>(i)] = item;
  }
}

CommandTabView::CommandTabView(MainWindow& window, TCommandTab& tab)
    : QObject(&window), window_(window), tab_(tab) {
  QWidget* page = window.ToolTabPage("tabCmd");
  treeCmd_ = new QTreeWidget;
  treeCmd_->setObjectName(QStringLiteral("treeCmd"));
  treeCmd_->setHeaderHidden(true);
  treeCmd_->setRootIsDecorated(true);
  treeCmd_->setIndentation(14);
  treeCmd_->installEventFilter(this);

  viewCmd_ = new QListWidget;
  viewCmd_->setObjectName(QStringLiteral("viewCmd"));
  viewCmd_->setViewMode(QListView::IconMode);
  viewCmd_->setMovement(QListView::Static);
  viewCmd_->setResizeMode(QListView::Adjust);
  viewCmd_->setWordWrap(true);
  viewCmd_->setIconSize(QSize(kLargeIcon, kLargeIcon));
  // Each cell is a fixed 84 by 58 pixels around a 32-pixel icon, and Adjust re-flows the cells
  // when the list is resized.
  viewCmd_->setGridSize(QSize(84, 58));
  viewCmd_->setUniformItemSizes(true);
  viewCmd_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  viewCmd_->setDragEnabled(true);
  viewCmd_->setDragDropMode(QAbstractItemView::DragOnly);
  viewCmd_->setDefaultDropAction(Qt::CopyAction);
  viewCmd_->setContextMenuPolicy(Qt::CustomContextMenu);
  viewCmd_->installEventFilter(this);

  auto* splitter = new QSplitter(Qt::Vertical);
  splitter->setObjectName(QStringLiteral("splitCmd"));
  splitter->addWidget(treeCmd_);
  splitter->addWidget(viewCmd_);
  splitter->setStretchFactor(0, 2);
  splitter->setStretchFactor(1, 3);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);

  popup_ = new QMenu(viewCmd_);
  popup_->setObjectName(QStringLiteral("popCommand"));
  // Menu clicks run inside window_.Run, like the other handlers here.
  popupBinding_ = new MenuBinding(
      tab_.popCommand, window.Form().Commands(), popup_,
      [this](const std::function<void()>& click) { window_.Run(click); }, this);

  connect(treeCmd_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // A null current item, as when the tree is cleared, is skipped.
    if (showing_ || !item) return;
    const int node = item->data(0, kIndexRole).toInt();
    window_.Run([this, node] { tab_.treeCmdChange(node); });
  });
  connect(viewCmd_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 comes when the list is cleared or nothing is current; it is not passed on.
    if (showing_ || row < 0) return;
    window_.Run([this, row] { tab_.viewCmdChange(row); });
  });
  connect(viewCmd_, &QListWidget::itemDoubleClicked, this,
          [this] { window_.Run([this] { tab_.viewCmdDblClick(); }); });
  connect(viewCmd_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    popupBinding_->Show();
    // The menu items are brought up to date first; then the popup opens at the click point, mapped
    // from the viewport to the screen.
    popup_->popup(viewCmd_->viewport()->mapToGlobal(pos));
  });
  connect(&window.ToolTabImages(), &ImageList::changed, this, &CommandTabView::ShowImages);
  connect(&window, &MainWindow::refreshed, this, &CommandTabView::Show);
  Show();
}

bool CommandTabView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewCmd_ && event->type() == QEvent::FocusIn) {
    // viewCmdEnter and viewCmdExit are called directly, not through Run.
    tab_.viewCmdEnter();
  } else if (watched == viewCmd_ && event->type() == QEvent::FocusOut &&
             static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    // The popup menu takes the focus for a moment; its help items still ask the list.
    tab_.viewCmdExit();
  } else if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (watched == treeCmd_) {
        window_.Run([this] {
          // The tree gets the key as the code vkReturn, and the list gets it as the character
          // "\r".
          int vk = vkReturn;
          tab_.treeCmdKeyDown(vk);
        });
      } else {
        window_.Run([this] {
          std::string enter = "\r";
          tab_.viewCmdKeyPress(enter);
        });
      }
      // Enter is consumed in both widgets, so neither acts on it itself.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void CommandTabView::Show() {
  showing_ = true;
  if (tab_.treeCmd.Revision() != shownTree_) ShowTree();
  if (tab_.viewCmd.Revision() != shownList_) ShowList();
  // An invalid Selected leaves the list's current row as it is. A valid one that differs is
  // applied with showing_ raised, so viewCmdChange is not called back.
  if (tab_.viewCmd.Valid(tab_.viewCmd.Selected) &&
      viewCmd_->currentRow() != tab_.viewCmd.Selected) {
    viewCmd_->setCurrentRow(tab_.viewCmd.Selected);
  }
  popupBinding_->Show();
  showing_ = false;
}

void CommandTabView::ShowTree() {
  FillTree(*treeCmd_, tab_.treeCmd, window_.ToolTabImages());
  // Every node is expanded after a rebuild.
  treeCmd_->expandAll();
  shownTree_ = tab_.treeCmd.Revision();
}

void CommandTabView::ShowList() {
  const TListItems& list = tab_.viewCmd;
  const ImageList& images = window_.ToolTabImages();
  viewCmd_->clear();
  for (int i = 0; i < list.Count(); ++i) {
    auto* item = new QListWidgetItem(images.Icon(list[i].image), ToQString(list[i].caption));
    item->setData(kIndexRole, i);
    viewCmd_->addItem(item);
  }
  // The revision is recorded only after the rows are filled, so the next Show skips the list until
  // the tab changes it.
  shownList_ = list.Revision();
}

void CommandTabView::ShowImages() {
  // Setting both copies to all bits set makes Show rebuild the tree and the list with the new
  // pictures.
  shownTree_ = shownList_ = ~std::uint64_t{0};
  Show();
}

}  // namespace orv
