#pragma once

// The editors' own events in the window: the key-code line, the double-click word's description
// and the other texts the editing aids write into the status bar while keys are typed are shown
// after each key and double click, without the window's full refresh.

#include <QObject>
#include <string>

namespace orv {

class MainWindow;

class EditingView : public QObject {
  Q_OBJECT

 public:
  explicit EditingView(MainWindow& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowStatus();

  MainWindow& window_;
  bool pending_ = false;
};

}  // namespace orv
