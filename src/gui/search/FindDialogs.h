#pragma once

// The find dialog (modeless, on top of the main window, without title-bar buttons) and the
// replace dialog (modal) over the headless TfrmFind and TfrmReplace. Their handlers run as the
// main window's user actions, so the window shows the result at once.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QMenu;

namespace orv {

class MainWindow;
class MenuBinding;
class TextBoxBinding;
class TfrmFind;
class TfrmReplace;

class FindDialog : public QDialog {
  Q_OBJECT

 public:
  FindDialog(TfrmFind& form, MainWindow& window);

  QComboBox* KeyField() const { return edtKey_; }
  // Shows the form's models (field, history, case option).
  void ShowModels();

 protected:
  void changeEvent(QEvent* event) override;
  void reject() override;  // Esc and closing: "ｷｬﾝｾﾙ(&C)"

 private:
  void Handle(void (TfrmFind::*handler)());
  void Place();

  TfrmFind& form_;
  MainWindow& window_;
  QComboBox* edtKey_ = nullptr;
  QCheckBox* chkCase_ = nullptr;
  QMenu* popFind_ = nullptr;
  TextBoxBinding* binding_ = nullptr;
  MenuBinding* popup_ = nullptr;
  bool showing_ = false;
};

class ReplaceDialog : public QDialog {
  Q_OBJECT

 public:
  ReplaceDialog(TfrmReplace& form, MainWindow& window);

  // Shows the dialog modally over the main window; returns once one of its buttons closed it.
  void Run();

 protected:
  void reject() override;  // Esc and closing: "キャンセル(&C)"

 private:
  void Take();
  void Place();

  TfrmReplace& form_;
  MainWindow& window_;
  QComboBox* cmbKey_ = nullptr;
  QComboBox* cmbReplace_ = nullptr;
  QCheckBox* chkSelect_ = nullptr;
  QCheckBox* chkCase_ = nullptr;
  bool closing_ = false;
};

}  // namespace orv
