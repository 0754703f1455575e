#pragma once

// The manual search window "検索 - 語句検索" over the headless TfrmFindHelpF: the search words
// with their popup menu, the search button, the range and the letter-case option, "戻る", the
// embedded browser that shows the result pages, and the status bar. It keeps its place in the
// settings file; the search repaints the status bar as it goes.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

class BrowserView;
class MainWindow;
class TextBoxBinding;
class TfrmFindHelpF;

class ManualSearchWindow : public QWidget {
  Q_OBJECT

 public:
  ManualSearchWindow(TfrmFindHelpF& form, MainWindow& window);
  ~ManualSearchWindow() override;

  BrowserView* Browser() const { return browser_; }
  QLineEdit* KeyField() const { return edtKey_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Handle(void (TfrmFindHelpF::*handler)());
  void ShowModels();
  void RecordPlacement();
  void Appear();

  TfrmFindHelpF& form_;
  MainWindow& window_;
  QLineEdit* edtKey_ = nullptr;
  QPushButton* btnFind_ = nullptr;
  QComboBox* cmbRange_ = nullptr;
  QCheckBox* chkUpper_ = nullptr;
  BrowserView* browser_ = nullptr;
  QLabel* bar_ = nullptr;
  TextBoxBinding* binding_ = nullptr;
  bool showing_ = false;
  bool placed_ = false;
};

}  // namespace orv
