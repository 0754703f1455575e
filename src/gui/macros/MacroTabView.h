#pragma once

// The tool tab "ﾏｸﾛ" over the headless TMacroTab: the macro tree "treeMacro" with the tool-tab
// pictures, which runs an entry on a double click and registers files dropped on it.

#include <QObject>
#include <cstdint>

class QTreeWidget;

namespace orv {

class MainWindow;
class TMacroTab;

class MacroTabView : public QObject {
  Q_OBJECT

 public:
  MacroTabView(TMacroTab& tab, MainWindow& window);

  QTreeWidget* Tree() const { return tree_; }

 private:
  void Show();
  void ShowImages();
  void Handle(void (TMacroTab::*handler)());

  TMacroTab& tab_;
  MainWindow& window_;
  QTreeWidget* tree_ = nullptr;
  std::uint64_t shown_ = ~std::uint64_t{0};
  bool showing_ = false;
};

}  // namespace orv
