/*
 * Shows the TMacroTab's groups and entries as a two-level tree on the macro tool tab page and
 * passes the user's choices back. Each item carries its group and entry index in two data roles,
 * with entry -1 marking a group row. A choice writes selectedGroup and selectedEntry before
 * treeMacroClick runs. Double clicks and dropped local files also reach the tab through the
 * window's Run. Show rebuilds the whole tree only when the tab's revision changes, and icons are
 * set again whenever the tool-tab image list changes.
 */
#include "gui/macros/MacroTabView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <functional>

#include "gui/bindings/ImageList.h"
#include "gui/bindings/ItemChoice.h"
#include "gui/bindings/QtUi.h"
#include "gui/shell/MainWindow.h"
#include "macros/MacroTab.h"

namespace orv {

namespace {

// Both roles lie at or past Qt::UserRole, so they cannot clash with Qt's own roles.
constexpr int kGroupRole = Qt::UserRole;
constexpr int kEntryRole = Qt::UserRole + 1;

// The tree that takes files dropped from the desktop.
class MacroTree : public QTreeWidget {
 public:
  std::function<void(std::vector<std::string>)> dropped;

 protected:
  static bool LocalFiles(const QMimeData* data) {
    // A drag with no URLs, or with any URL that is not a local file, is refused as a whole.
    if (!data->hasUrls() || data->urls().isEmpty()) return false;
    for (const QUrl& url : data->urls()) {
      if (!url.isLocalFile()) return false;
    }
    return true;
  }
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (LocalFiles(event->mimeData())) event->acceptProposedAction();
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    if (LocalFiles(event->mimeData())) event->acceptProposedAction();
  }
  void dropEvent(QDropEvent* event) override {
    if (!LocalFiles(event->mimeData())) return;
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls()) {
      // A name Shift-JIS cannot hold cannot be written into the list.
      if (std::optional<std::string> path = PathFromQString(url.toLocalFile())) {
        paths.push_back(*path);
      }
    }
    // The drop is accepted even when no path could be converted; only a non-empty list reaches the
    // handler.
    event->acceptProposedAction();
    if (!paths.empty() && dropped) dropped(std::move(paths));
  }
};

// The selected picture takes the place of the normal one while a row is selected.
QIcon TwoStateIcon(const ImageList& images, int normal, int selected) {
  const QSize size = images.IconSize();
  QIcon icon;
  icon.addPixmap(images.Icon(normal).pixmap(size), QIcon::Normal);
  icon.addPixmap(images.Icon(selected).pixmap(size), QIcon::Selected);
  return icon;
}

}  // namespace

MacroTabView::MacroTabView(TMacroTab& tab, MainWindow& window)
    : QObject(&window), tab_(tab), window_(window) {
  auto* tree = new MacroTree;
  tree_ = tree;
  tree_->setObjectName(QStringLiteral("treeMacro"));
  tree_->setHeaderHidden(true);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree_->setAcceptDrops(true);
  tree_->setDragDropMode(QAbstractItemView::DropOnly);
  // The paths are copied into the lambda that Run calls.
  tree->dropped = [this](std::vector<std::string> paths) {
    window_.Run([this, paths] { tab_.FileDropMacroFileDrop(paths); });
  };
  auto* layout = new QVBoxLayout(window.ToolTabPage("tabMacro"));
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tree_);

  OnItemChosen(*tree_, [this](const QModelIndex& chosen) {
    // Choices set off while Show rebuilds the tree do not call treeMacroClick.
    if (showing_) return;
    tab_.selectedGroup = chosen.data(kGroupRole).toInt();
    tab_.selectedEntry = chosen.data(kEntryRole).toInt();
    Handle(&TMacroTab::treeMacroClick);
  });
  connect(tree_, &QTreeWidget::itemDoubleClicked, this,
          [this] { Handle(&TMacroTab::treeMacroDblClick); });
  connect(&window_.ToolTabImages(), &ImageList::changed, this, &MacroTabView::ShowImages);
  connect(&window_, &MainWindow::refreshed, this, &MacroTabView::Show);
  Show();
}

void MacroTabView::Handle(void (TMacroTab::*handler)()) {
  window_.Run([this, handler] { std::invoke(handler, tab_); });
}

void MacroTabView::Show() {
  // Unlike a full redraw, an unchanged revision leaves the tree untouched, so the expansion and
  // selection the user left stay as they are.
  if (tab_.Revision() == shown_) return;
  shown_ = tab_.Revision();
  showing_ = true;
  // clear deletes every old item, so expansion and selection are lost and only rebuilt as below.
  tree_->clear();
  for (std::size_t g = 0; g < tab_.treeMacro.size(); ++g) {
    const TMacroNode& group = tab_.treeMacro[g];
    auto* groupItem = new QTreeWidgetItem(tree_, {ToQString(group.caption)});
    groupItem->setData(0, kGroupRole, static_cast<int>(g));
    groupItem->setData(0, kEntryRole, -1);
    for (std::size_t e = 0; e < group.entries.size(); ++e) {
      auto* entryItem = new QTreeWidgetItem(groupItem, {ToQString(group.entries[e].caption)});
      entryItem->setData(0, kGroupRole, static_cast<int>(g));
      entryItem->setData(0, kEntryRole, static_cast<int>(e));
    }
  }
  // When firstExpanded is set, only the first group is expanded, with everything under it.
  if (tab_.firstExpanded && tree_->topLevelItemCount() > 0) {
    tree_->expandRecursively(tree_->model()->index(0, 0));
  }
  ShowImages();
  showing_ = false;
}

void MacroTabView::ShowImages() {
  const ImageList& images = window_.ToolTabImages();
  // Groups use pictures 2 and 3 and entries use 6 and 7, normal and selected.
  const QIcon group = TwoStateIcon(images, 2, 3);
  const QIcon entry = TwoStateIcon(images, 6, 7);
  tree_->setIconSize(images.IconSize());
  for (int g = 0; g < tree_->topLevelItemCount(); ++g) {
    QTreeWidgetItem* item = tree_->topLevelItem(g);
    item->setIcon(0, group);
    for (int e = 0; e < item->childCount(); ++e) item->child(e)->setIcon(0, entry);
  }
}

}  // namespace orv
