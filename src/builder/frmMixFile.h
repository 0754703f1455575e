#pragma once

// The make-executable dialog, headless: the kind of program, the list of files to pack with
// its base path, and the build. It is made once and keeps its list and options between
// openings; the Qt view binds its controls to the models here and calls the handlers.

#include <string>
#include <vector>

#include "forms/ControlModels.h"

namespace orv {

class TDocumentHost;
class TFeedbackHost;
class TSettingsHost;

class TfrmMixFile {
 public:
  TfrmMixFile(TDocumentHost& documents, TFeedbackHost& feedback, TSettingsHost& settings);

  TListModel radioExe;              // the kind of program (ExeKinds() order), Shift-JIS captions
  bool chkPackFile = true;          // shown only: no step reads it
  std::vector<std::string> lstMix;  // full paths of the files to pack, in order
  bool chkUsePath = false;
  std::string edtBasicPath;
  // Set by a handler that ends the dialog (a build that succeeded, btnClose); the view closes
  // and FormShow clears it.
  bool CloseRequested = false;

  void FormShow();
  void btnOKClick();
  void btnClearClick();
  void btnFileAddClick();
  void btnHelpClick();
  void btnHelpRuntimeClick();
  void btnLoadListClick();
  void btnSaveListClick();
  void btnCloseClick();
  // Files dropped on the list, in the order the drop reports them.
  void lstMixDropFiles(const std::vector<std::string>& files);
  void UpdateBasePath();

 private:
  void AddFiles(const std::vector<std::string>& files);

  TDocumentHost& documents_;
  TFeedbackHost& feedback_;
  TSettingsHost& settings_;
};

}  // namespace orv
