#pragma once

// The Qt main window over the headless TfrmOrvedit: it builds the menu bar, the toolbar, the
// tool-tab panel, the split editor area and the status bar from the form's models, calls the
// form's handlers for every user action, and after each one shows the models again
// (Refresh). It holds no state of its own that the form does not have.

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "shell/frmOrvedit.h"

class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace orv {

class EditorWidget;
class HeldInput;
class ImageList;
class MenuBinding;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow(Ui& ui, TOrveditEnvironment env, QWidget* parent = nullptr);
  ~MainWindow() override;

  TfrmOrvedit& Form() { return *frm_; }
  EditorWidget* MainEditor() const { return edtMain_; }
  EditorWidget* SubEditor() const { return edtSub_; }
  QTabWidget* Page() const { return page_; }
  QWidget* Panel() const { return panel_; }
  QToolBar* MainToolBar() const { return toolBar_; }
  QLabel* StatusLabel() const { return status_; }
  // The document's encoding and line breaks; a click opens the 文字コード menu.
  QLabel* EncodingLabel() const { return encoding_; }
  QMenu* EditorPopup() const { return popup_; }
  // The action of a menu item, popup item or toolbar button by its control name.
  QAction* Action(std::string_view name) const;
  // The page of a tool tab by its control name ("tabCmd", ...): a subsystem's view fills it.
  QWidget* ToolTabPage(std::string_view name) const;
  // The image lists the windows share (imgsMain, imgsTab, imgsTools); a skin replaces them.
  ImageList& MainImages() { return *mainImages_; }
  ImageList& ToolTabImages() { return *toolTabImages_; }
  ImageList& ToolsImages() { return *toolsImages_; }

  // The start sequence: FormCreate, the restored window bounds, show, FormShow. Plug-ins
  // that need the form before it reads its settings hook in between construction and Start.
  void Start();
  // The end of the session (SIGTERM, SIGHUP): the form closes without asking, writes its
  // settings, and the window goes.
  void EndSession();
  // Shows the form's models again (caption, status, menus, toolbar, panel, split, focus).
  void Refresh();
  // Runs a form handler the way a user action does: errors are shown, then Refresh.
  void Run(const std::function<void()>& handler);
  // Draws the tool panel's tab bar again in the form's style (SkinXP: a gradient and a close
  // picture; otherwise a flat strip and a "×").
  void RedrawTabBar();

 signals:
  // After every Refresh: the views of the subsystems show their models again.
  void refreshed();
  // A document read or write begins (true) or ends (false): views that take messages from
  // outside hold them meanwhile, as the window holds the user's input.
  void transferring(bool transferring);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWidgets();
  void BuildToolPanel();
  void BuildEditors();
  void BuildToolBar();
  void BuildMenus();
  void ShowMenus();
  void ShowToolBarStates();
  void ShowToolBarImages();
  void ShowMenuImages();
  void PaintTabBar();
  void ShowFrame();
  void ShowFocus();
  void RecordPlacement();
  void PlaceOnScreen();
  void FocusChanged(QWidget* now);
  void FinishClose();
  void RouteEditorDrops();

  Ui& ui_;
  std::unique_ptr<TfrmOrvedit> frm_;
  ImageList* mainImages_ = nullptr;
  ImageList* toolTabImages_ = nullptr;
  ImageList* toolsImages_ = nullptr;

  QToolBar* toolBar_ = nullptr;
  QToolButton* openButton_ = nullptr;
  QSplitter* splitPanel_ = nullptr;
  QWidget* panel_ = nullptr;
  QWidget* panelLeftTop_ = nullptr;
  QToolButton* btnClosePanel_ = nullptr;
  QTabWidget* page_ = nullptr;
  QSplitter* splitEdit_ = nullptr;
  EditorWidget* edtSub_ = nullptr;
  EditorWidget* edtMain_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* encoding_ = nullptr;
  QMenu* popup_ = nullptr;
  QMenu* historyMenu_ = nullptr;

  MenuBinding* menuBar_ = nullptr;
  MenuBinding* popupMenu_ = nullptr;
  MenuBinding* historyDropDown_ = nullptr;
  std::vector<std::pair<const TToolButton*, QAction*>> toolActions_;
  std::uint64_t shownCommands_ = ~std::uint64_t{0};

  QMetaObject::Connection focusConnection_;
  bool started_ = false;
  bool tearingDown_ = false;
  bool destroyed_ = false;
  bool inCloseEvent_ = false;
  bool refreshing_ = false;
  bool showingFrame_ = false;
  int shownPanelWidth_ = -1;
  bool shownSplit_ = false;
  bool shownActiveColour_ = false;

  // A document being read or written: input waits, and so does a close.
  void TransferStateChanged(bool transferring);
  void PaintWhileBusy();
  HeldInput* heldInput_ = nullptr;
  bool closeWaiting_ = false;
};

}  // namespace orv
