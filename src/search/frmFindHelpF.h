#pragma once

// The manual search window "検索 - 語句検索": a full-text search of the installed manual (every
// "*.htm" below the application's "doc" folder) for up to three words, shown as a result list
// in a two-frame page in the window's browser; or a search limited to one of the language web
// sites, opened in the user's browser. The search runs on the window's thread and lets the
// window repaint after each status text; its button is disabled while it runs.

#include <cstdint>
#include <functional>
#include <string>

#include "forms/BrowserModel.h"
#include "forms/ControlModels.h"
#include "forms/TextBoxModel.h"
#include "platform/IniFile.h"
#include "shell/host/Host.h"

namespace orv {

class TfrmFindHelpF {
 public:
  enum TRange { kManual = 0, kOrvantaWeb = 1, kLumiraWeb = 2 };

  // Registers mnuFindManual, which shows the window.
  explicit TfrmFindHelpF(const THost& host);
  TfrmFindHelpF(const TfrmFindHelpF&) = delete;
  TfrmFindHelpF& operator=(const TfrmFindHelpF&) = delete;

  TTextBoxModel edtKey;
  TListModel cmbRange;   // "マニュアル内", "おるばんたWEB", "るみらWEB"
  bool chkUpper = true;  // "大文字小文字を区別しない"
  bool btnFindEnabled = true;
  std::string bar;  // the status bar
  TBrowserModel browser;
  TFormPlacement Placement{"frmFindHelpF", 120, 160, 480, 640, 0};
  bool Visible = false;

  // Grows with every change of the models above (the view shows them again).
  std::uint64_t Revision() const { return revision_; }

  void mnuFindManualClick();  // shows the window
  void FormShow();
  void FormClose();
  void btnFindClick();
  void btnBackClick();
  void edtKeyKeyDown(int& key);  // Enter searches
  void mnuCopyClick();
  void mnuCutClick();
  void mnuPasteClick();

  // The folder of the result pages: the application's "tools", or the data folder's when the
  // application's allows no new file.
  std::string ResultFolder() const;

  // Set by the view: show the window; show the status bar's new text at once.
  std::function<void()> OnShow;
  std::function<void()> OnStatus;

 private:
  void SetStatus(std::string text);
  void ManualSearch(const std::string& typed);
  void WebSearch(const std::string& site, const std::string& typed);

  THost host_;
  std::uint64_t revision_ = 0;
};

}  // namespace orv
