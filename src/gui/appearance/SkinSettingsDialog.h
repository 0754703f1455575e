#pragma once

// The skin dialog ("おるばんたエディタの設定") bound to the headless TfrmSetting: the skins
// with a preview of their strips and their description on the first page, the tab-bar style
// on the second.

#include <QDialog>
#include <memory>

namespace orv {

class TfrmSetting;
class Ui;

class SkinSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  SkinSettingsDialog(TfrmSetting& form, Ui& ui, QWidget* parent = nullptr);
  ~SkinSettingsDialog() override;

 private:
  struct Controls;
  void BuildControls();
  void ShowModels();
  void Handle(void (TfrmSetting::*handler)());

  TfrmSetting& form_;
  Ui& ui_;
  std::unique_ptr<Controls> c_;
  bool showing_ = false;
};

}  // namespace orv
