#pragma once

// The GUI parts tab ("部品") in the window: the parts and their properties as a tree, draggable
// into the editors, with the popup menu "ヘルプを表示" / "エディタへ挿入", bound to TGuiPartsTab.

#include <QObject>
#include <cstdint>

class QMenu;
class QTreeWidget;

namespace orv {

class MainWindow;
class MenuBinding;
class TGuiPartsTab;

class GuiPartsView : public QObject {
  Q_OBJECT

 public:
  GuiPartsView(MainWindow& window, TGuiPartsTab& tab);

  QTreeWidget* Tree() const { return treeGui_; }
  void Show();

 private:
  void Select(int node);

  MainWindow& window_;
  TGuiPartsTab& tab_;
  QTreeWidget* treeGui_;
  QMenu* popup_;
  MenuBinding* popupBinding_;
  std::uint64_t shownTree_ = ~std::uint64_t{0};
  bool showing_ = false;
};

}  // namespace orv
