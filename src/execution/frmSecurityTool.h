#pragma once

// The security tool window, headless: the list of per-file security levels in the
// application's "security.ini". Every change is written at once; the Qt view binds its
// controls to the models here and calls the handlers.

#include <memory>
#include <string>
#include <vector>

#include "forms/ControlModels.h"
#include "platform/IniFile.h"

namespace orv {

class Ui;

class TfrmSecurityTool {
 public:
  // `filePath`: the security file of the application (AppPath + "security.ini").
  TfrmSecurityTool(Ui& ui, std::string filePath);
  ~TfrmSecurityTool();

  // Captions (Shift-JIS).
  static const std::string kCaption;
  static const std::string kListLabel;
  static const std::string kPathLabel;
  static const std::string kLevelLabel;
  static const std::string kRegCaption;
  static const std::string kDelCaption;
  static const std::string kOkCaption;

  TListModel lstSecurity;
  std::string edtPath;
  TComboModel cmbLevel;
  bool Visible = false;

  void FormShow();
  void lstSecurityClick();
  void btnPathClick();
  void btnRegClick();
  void btnDelClick();
  void btnOkClick();
  void FormClose();

  const std::string& FilePath() const { return filePath_; }

 private:
  Ui& ui_;
  std::string filePath_;
  std::unique_ptr<TIniFileEx> file_;
};

}  // namespace orv
