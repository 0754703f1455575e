#pragma once

// Find and replace in the active editor. The find dialog TfrmFind stays open on top of the
// main window while the user searches; the replace dialog TfrmReplace is shown modally. Both
// only collect input: the search itself is find next (F3) of TFinder, which keeps the search
// state of the main window. The search goes forward from the caret and never wraps around.

#include <functional>
#include <string>
#include <vector>

#include "forms/CommandTable.h"
#include "forms/ControlModels.h"
#include "forms/MenuModel.h"
#include "forms/TextBoxModel.h"
#include "shell/host/Host.h"

namespace orv {

class TFinder;

// The search state of the main window: empty at start-up, never saved.
struct TSearchState {
  std::string key;  // empty: no search set up
  bool caseOption = false;
  std::string replacement;
  bool replaceAll = false;
  bool selectionOnly = false;
};

// Where both dialogs go: (owner width - width) / 2, (owner height - height) / 2.
struct TDialogPos {
  int left = 0;
  int top = 0;
};
TDialogPos CentredPos(int ownerWidth, int ownerHeight, int width, int height);

class TfrmFind {
 public:
  explicit TfrmFind(TFinder& finder);
  TfrmFind(const TfrmFind&) = delete;
  TfrmFind& operator=(const TfrmFind&) = delete;

  TTextBoxModel edtKey;                  // the field of the combo box
  std::vector<std::string> edtKeyItems;  // the keys searched, newest first
  bool chkCase = false;
  bool Visible = false;
  std::string FocusedControl;  // "edtKey" once the dialog is active
  TMenuTree popFind{&popCommands_};

  // Shows the dialog: the search key goes into the field, then the view shows the window.
  void Show();
  void FormShow();
  void FormActivate();
  void Close();

  // The user changed the field's text (typing, a paste, a cut): it joins the undo history.
  void edtKeyChange();
  // A character typed into the field: Enter runs "検索(&F)", Esc "ｷｬﾝｾﾙ(&C)"; both are swallowed.
  void edtKeyKeyPress(std::string& key);
  void Button1Click();  // "検索(&F)"
  void Button2Click();  // "ｷｬﾝｾﾙ(&C)"

  void popUndoClick();
  void popCutClick();
  void popCopyClick();
  void popPasteClick();
  void popAllClick();

  const std::vector<std::string>& UndoHistory() const { return history_; }
  const TCommandTable& PopupCommands() const { return popCommands_; }

  // Set by the view.
  std::function<void()> OnShow;   // show the window (on top) and activate it
  std::function<void()> OnClose;  // hide it

 private:
  TFinder& finder_;
  TCommandTable popCommands_;
  std::vector<std::string> history_;
};

class TfrmReplace {
 public:
  explicit TfrmReplace(TFinder& finder);
  TfrmReplace(const TfrmReplace&) = delete;
  TfrmReplace& operator=(const TfrmReplace&) = delete;

  TComboModel cmbKey;      // keeps its text and items between uses
  TComboModel cmbReplace;  // likewise
  bool chkSelect = false;
  bool chkCase = false;

  // Checks "選択範囲を対象とする(&S)" when the main editor has a selection.
  void FormShow();
  void btnReplaceOneClick();
  void btnReplaceAllClick();
  // Also what closing the window or Esc does.
  void btnCancelClick();

  // Set by the view: shows the dialog modally and returns when it has closed. The form's
  // buttons close it through OnClose.
  std::function<void()> ShowModal;
  std::function<void()> OnClose;

 private:
  void TakeOver();

  TFinder& finder_;
};

class TFinder {
 public:
  // Registers mnuFind, mnuFindNext and mnuReplaceText with the host.
  explicit TFinder(const THost& host);
  TFinder(const TFinder&) = delete;
  TFinder& operator=(const TFinder&) = delete;

  TSearchState& State() { return state_; }
  TfrmFind& Find() { return find_; }
  TfrmReplace& Replace() { return replace_; }
  const THost& Host() const { return host_; }

  void mnuFindClick();
  void mnuFindNextClick();
  void mnuReplaceTextClick();

 private:
  void ReplaceInEditor();

  THost host_;
  TSearchState state_;
  TfrmFind find_;
  TfrmReplace replace_;
};

}  // namespace orv
