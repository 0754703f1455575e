#pragma once

// The make-executable dialog: a fixed-size window bound to the headless TfrmMixFile. Every
// control writes its model and calls the handler; the models are shown again after each one,
// and a handler that ends the dialog closes it. Files dropped on the list are added.

#include <QDialog>
#include <memory>

namespace orv {

class TfrmMixFile;
class Ui;

class MixFileDialog : public QDialog {
  Q_OBJECT

 public:
  MixFileDialog(TfrmMixFile& form, Ui& ui, QWidget* parent = nullptr);
  ~MixFileDialog() override;

 private:
  struct Controls;
  void BuildControls();
  void Connect();
  void ShowModels();
  void Handle(void (TfrmMixFile::*handler)());

  TfrmMixFile& form_;
  Ui& ui_;
  std::unique_ptr<Controls> c_;
  bool showing_ = false;
};

}  // namespace orv
