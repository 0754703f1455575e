#pragma once

// The search tab "検索" of the main window over the headless TSearchTab: the key box
// "edtFindKey" (the window's own, which the frame's cut, copy and paste act on), the buttons,
// the two options and the owner-drawn result list "lstFind", whose rows follow the editor
// while the list keeps the focus.

#include <QObject>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QListView;

namespace orv {

class MainWindow;
class TSearchTab;
class TextBoxBinding;
class FindEntriesModel;
class FindEntryDelegate;

class SearchTabView : public QObject {
  Q_OBJECT

 public:
  SearchTabView(TSearchTab& tab, MainWindow& window);

  QComboBox* KeyBox() const { return edtFindKey_; }
  QListView* List() const { return lstFind_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build(QWidget& page);
  void Handle(void (TSearchTab::*handler)());
  void Show();

  TSearchTab& tab_;
  MainWindow& window_;
  QComboBox* edtFindKey_ = nullptr;
  QCheckBox* chkFindLine_ = nullptr;
  QCheckBox* chkFindKubetu_ = nullptr;
  QListView* lstFind_ = nullptr;
  FindEntriesModel* model_ = nullptr;
  FindEntryDelegate* delegate_ = nullptr;
  TextBoxBinding* binding_ = nullptr;
  std::uint64_t shown_ = ~std::uint64_t{0};
  bool showing_ = false;
};

}  // namespace orv
