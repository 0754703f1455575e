/*
 * Puts the GUI parts tree into the tool tab page "tabGui" and binds it to TGuiPartsTab. A click or
 * key move selects the chosen node in the model and calls treeGuiClick, a double click calls
 * treeGuiDblClick, and a right click shows the bound popup menu; all of these run through
 * window_.Run. Show is called on every refresh of the main window and refills the tree only when
 * the model's revision differs from the one last shown. A change of the tool tabs' image list
 * marks the tree as not shown, so its pictures get rebuilt.
 */
#include "gui/reference/GuiPartsView.h"

#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/bindings/ImageList.h"
#include "gui/bindings/ItemChoice.h"
#include "gui/bindings/MenuBinding.h"
#include "gui/bindings/QtUi.h"
#include "gui/reference/CommandTabView.h"
#include "gui/shell/MainWindow.h"
#include "reference/GuiPartsTab.h"

namespace orv {

GuiPartsView::GuiPartsView(MainWindow& window, TGuiPartsTab& tab)
    : QObject(&window), window_(window), tab_(tab) {
  treeGui_ = new QTreeWidget;
  treeGui_->setObjectName(QStringLiteral("treeGui"));
  treeGui_->setHeaderHidden(true);
  treeGui_->setIndentation(14);
  treeGui_->setDragEnabled(true);
  treeGui_->setDragDropMode(QAbstractItemView::DragOnly);
  treeGui_->setDefaultDropAction(Qt::CopyAction);
  treeGui_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The layout is owned by the tool tab page, and the tree fills it edge to edge.
  auto* layout = new QVBoxLayout(window.ToolTabPage("tabGui"));
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(treeGui_);

  popup_ = new QMenu(treeGui_);
  popup_->setObjectName(QStringLiteral("popBuhin"));
  // Items of the model menu popBuhin map to the window's commands, and each click runs through
  // window_.Run.
  popupBinding_ = new MenuBinding(
      tab_.popBuhin, window.Form().Commands(), popup_,
      [this](const std::function<void()>& click) { window_.Run(click); }, this);

  // A click describes the node (once, also when it selects it); moving through the tree with
  // the keys does too.
  OnItemChosen(*treeGui_, [this](const QModelIndex& chosen) {
    // FillTree changes the current item while it rebuilds; showing_ keeps those changes from
    // reaching the model as clicks.
    if (!showing_) Select(chosen.data(kNodeIndexRole).toInt());
  });
  connect(treeGui_, &QTreeWidget::itemDoubleClicked, this,
          [this] { window_.Run([this] { tab_.treeGuiDblClick(); }); });
  connect(treeGui_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    // A right click on an item makes it current first, so the menu acts on that item; on empty
    // space the current item stays as it was.
    if (QTreeWidgetItem* item = treeGui_->itemAt(pos)) {
      treeGui_->setCurrentItem(item);
    }
    // The menu's enabled and checked states are refreshed from the model just before it pops up.
    popupBinding_->Show();
    popup_->popup(treeGui_->viewport()->mapToGlobal(pos));
  });
  connect(&window.ToolTabImages(), &ImageList::changed, this, [this] {
    // Setting the marker to all ones makes Show treat the tree as not shown and rebuild it with
    // the new pictures.
    shownTree_ = ~std::uint64_t{0};
    Show();
  });
  connect(&window, &MainWindow::refreshed, this, &GuiPartsView::Show);
  Show();
}

void GuiPartsView::Select(int node) {
  window_.Run([this, node] {
    // The index is stored before the click handler runs, so treeGuiClick sees the node that was
    // chosen.
    tab_.treeGui.Selected = node;
    tab_.treeGuiClick();
  });
}

void GuiPartsView::Show() {
  const TTreeNodes& nodes = tab_.treeGui;
  // For example, if revision 5 is shown and the model is now at 6, the tree is refilled and 6 is
  // remembered; a refresh still at 5 skips the rebuild.
  if (nodes.Revision() != shownTree_) {
    showing_ = true;
    FillTree(*treeGui_, nodes, window_.ToolTabImages());
    shownTree_ = nodes.Revision();
    showing_ = false;
  }
  popupBinding_->Show();
}

}  // namespace orv
