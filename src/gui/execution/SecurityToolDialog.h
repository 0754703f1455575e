#pragma once

// The security tool window: a fixed-size dialog bound to the headless TfrmSecurityTool. Every
// control writes its model and calls the handler; the models are shown again after each one.

#include <QDialog>
#include <memory>

namespace orv {

class TfrmSecurityTool;
class Ui;

class SecurityToolDialog : public QDialog {
  Q_OBJECT

 public:
  SecurityToolDialog(TfrmSecurityTool& tool, Ui& ui, QWidget* parent = nullptr);
  ~SecurityToolDialog() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  struct Controls;
  void ShowModels();
  void Handle(void (TfrmSecurityTool::*handler)());

  TfrmSecurityTool& tool_;
  Ui& ui_;
  std::unique_ptr<Controls> c_;
  bool showing_ = false;
};

}  // namespace orv
