#pragma once

// The word-completion popup (TfrmTangoHokan) in the window: a borderless list under the word,
// rows coloured by kind, with the keyboard focus while it is open. Return and a double click
// choose, Escape and Backspace close, and a click elsewhere closes it too.

#include <QFrame>

class QTableWidget;

namespace orv {

class MainWindow;
class TfrmTangoHokan;

class WordCompletionPopup : public QFrame {
  Q_OBJECT

 public:
  WordCompletionPopup(MainWindow& window, TfrmTangoHokan& form);

  QTableWidget* Grid() const { return gridCmd_; }
  // Opens, fills or closes the popup as the form says.
  void Show();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Fill();

  MainWindow& window_;
  TfrmTangoHokan& form_;
  QTableWidget* gridCmd_;
  bool filling_ = false;
};

}  // namespace orv
