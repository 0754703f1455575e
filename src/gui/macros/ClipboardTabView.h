#pragma once

// The clipboard tab "ﾎﾞｰﾄﾞ" over the headless TClipboardTab: the owner-drawn history list
// "lstClipbrd", whose entries can be dragged onto an editor, and its toolbar to load, save,
// clear and insert.

#include <QObject>
#include <cstdint>

class QListView;
class QToolBar;

namespace orv {

class ClipEntriesModel;
class MainWindow;
class TClipboardTab;

class ClipboardTabView : public QObject {
  Q_OBJECT

 public:
  ClipboardTabView(TClipboardTab& tab, MainWindow& window);

  QListView* List() const { return list_; }
  QToolBar* ToolBar() const { return toolBar_; }

 private:
  void Show();
  void ShowImages();
  void Handle(void (TClipboardTab::*handler)());

  TClipboardTab& tab_;
  MainWindow& window_;
  QListView* list_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  ClipEntriesModel* model_ = nullptr;
  std::uint64_t shown_ = ~std::uint64_t{0};
  bool showing_ = false;
};

}  // namespace orv
