#pragma once

// The command tab ("命令") in the window: the tree of groups above the list of commands (large
// icons, draggable into the editors) with its popup menu, bound to TCommandTab. The widgets are
// rebuilt only when a model's revision grew; their pictures follow the tool tabs' image list.

#include <QIcon>
#include <QObject>
#include <cstdint>

class QListWidget;
class QTreeWidget;
class QMenu;

namespace orv {

class ImageList;
class MainWindow;
class MenuBinding;
class TCommandTab;
struct TTreeNode;

class TTreeNodes;

// A tree node's picture, its selected picture shown while it is selected.
QIcon TreeNodeIcon(const ImageList& images, const TTreeNode& node);
// Fills a tree widget with the nodes of a model; each item keeps its node's index.
void FillTree(QTreeWidget& tree, const TTreeNodes& nodes, const ImageList& images);
inline constexpr int kNodeIndexRole = Qt::UserRole;

class CommandTabView : public QObject {
  Q_OBJECT

 public:
  CommandTabView(MainWindow& window, TCommandTab& tab);

  QTreeWidget* Tree() const { return treeCmd_; }
  QListWidget* List() const { return viewCmd_; }
  // Shows the models as they are now.
  void Show();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowTree();
  void ShowList();
  void ShowImages();

  MainWindow& window_;
  TCommandTab& tab_;
  QTreeWidget* treeCmd_;
  QListWidget* viewCmd_;
  QMenu* popup_;
  MenuBinding* popupBinding_;
  std::uint64_t shownTree_ = ~std::uint64_t{0};
  std::uint64_t shownList_ = ~std::uint64_t{0};
  bool showing_ = false;
};

}  // namespace orv
