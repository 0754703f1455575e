#pragma once

// The browser tab ("ﾌﾞﾗｳｻﾞ") in the window: back, forward and reload, the address box with its
// history, "ｿｰｽ→ｴﾃﾞｨﾀ", and the embedded browser below, bound to TBrowserTab.

#include <QObject>
#include <string>
#include <vector>

class QComboBox;
class QToolButton;

namespace orv {

class BrowserView;
class MainWindow;
class TBrowserTab;

class BrowserTabView : public QObject {
  Q_OBJECT

 public:
  BrowserTabView(MainWindow& window, TBrowserTab& tab);

  BrowserView* Browser() const { return browser_; }
  QComboBox* AddressBox() const { return cmbURL_; }
  QToolButton* GetSourceButton() const { return btnGetSource_; }
  void Show();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Navigate(const QString& text);

  MainWindow& window_;
  TBrowserTab& tab_;
  QComboBox* cmbURL_;
  QToolButton* btnGetSource_;
  BrowserView* browser_;
  std::vector<std::string> shownItems_;
  std::string shownText_;
  bool showing_ = false;
};

}  // namespace orv
