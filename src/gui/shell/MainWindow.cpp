/*
 * Builds the Qt main window around the headless TfrmOrvedit form. Widgets, the toolbar and menus
 * are created once; every user action goes through Run, which runs a form handler, shows any
 * exception's message and then calls Refresh. Refresh copies the form's state into the title,
 * status bar, menus, toolbar buttons, panel layout and focus, then emits refreshed so that other
 * views can update themselves. The form calls back through viewHooks to show dialogs, measure the
 * caret, redraw the tab strip and report transfers. Flags such as showingFrame_ and refreshing_
 * stop widget signals that fire while state is being shown from feeding back into the form, and
 * closing passes through closeEvent, which waits while a transfer is running.
 */
#include "gui/shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "appearance/TabBar.h"
#include "gui/EditorWidget.h"
#include "gui/bindings/FileDrop.h"
#include "gui/bindings/ImageList.h"
#include "gui/bindings/MenuBinding.h"
#include "gui/bindings/QtUi.h"
#include "gui/shell/EditorPropsDialog.h"
#include "gui/shell/FormPlacement.h"
#include "gui/shell/HeldInput.h"
#include "gui/shell/TabRows.h"
#include "gui/shell/ToolbarIcons.h"
#include "shell/WindowPlacement.h"

namespace orv {

namespace {

// The menu bar lies outside the window's client area, as a form's main menu does. Measured
// from its items, since its own geometry is set only once the window is laid out.
int MenuBarHeight(const QMenuBar& bar, int width) {
  // A hidden menu bar takes no height.
  if (!bar.isVisibleTo(bar.parentWidget())) return 0;
  const int height = bar.heightForWidth(width);
  // heightForWidth reports 0 or less when the bar has no width-dependent height, so the size hint
  // is used then.
  return height > 0 ? height : bar.sizeHint().height();
}

constexpr int kStripHeight = 16;
constexpr int kSplitterWidth = 4;
constexpr int kToolButtonSide = 16;

// imgBtnXP: the close button's picture on the gradient tab bar.
QIcon CloseButtonImage() {
  // A 16 by 16 image drawn in code: a red rounded square with a white cross.
  QPixmap pixmap(kStripHeight, kStripHeight);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(120, 40, 30), 1));
  p.setBrush(QColor(215, 90, 70));
  p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
  p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(5, 5), QPointF(11, 11));
  p.drawLine(QPointF(11, 5), QPointF(5, 11));
  return QIcon(pixmap);
}

// The control name a focused widget stands for: the nearest named ancestor that is ours.
std::string FocusNameOf(QWidget* widget, const QWidget* window) {
  // Stops at the window itself; for example, the unnamed line edit inside the edtFindKey combo box
  // reports "edtFindKey".
  for (QWidget* w = widget; w && w != window; w = w->parentWidget()) {
    const QString name = w->objectName();
    // Names starting with "qt_" belong to Qt's internal children and are skipped.
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) return name.toStdString();
  }
  return {};
}

}  // namespace

MainWindow::MainWindow(Ui& ui, TOrveditEnvironment env, QWidget* parent)
    : QMainWindow(parent), ui_(ui), frm_(std::make_unique<TfrmOrvedit>(ui, std::move(env))) {
  setObjectName(QStringLiteral("frmOrvedit"));
  // Lets the QtUi dialogs use this window as their parent.
  if (auto* qtUi = dynamic_cast<QtUi*>(&ui_)) qtUi->SetParentWidget(this);
  mainImages_ = new ImageList(kMainImageCount, MainImage, this);
  toolTabImages_ = new ImageList(kToolTabImageCount, BuiltInToolTabImage, this);
  toolsImages_ = new ImageList(kToolsImageCount, BuiltInToolsImage, this);

  TfrmOrvedit::ViewHooks& hooks = frm_->viewHooks;
  hooks.EditEditorProperties = [this](TEditorProps& props) {
    return EditorPropsDialog::Edit(this, props);
  };
  hooks.CaretOnScreen = [this](TEditorEx& editor) -> std::optional<TScreenCaret> {
    // Any editor other than the sub editor is treated as the main one.
    EditorWidget* widget = &editor == &frm_->edtSub ? edtSub_ : edtMain_;
    // The pointers are null during teardown and a hidden view has no caret on screen, so both give
    // nullopt.
    if (!widget || !widget->isVisible()) return std::nullopt;
    const TPoint caret = editor.CaretPixel();
    // The caret pixel is relative to the viewport, so it is mapped from there.
    const QPoint screen = widget->viewport()->mapToGlobal(QPoint(caret.X, caret.Y));
    return TScreenCaret{screen.x(), screen.y(), editor.RowHeight(), editor.CharWidth()};
  };
  hooks.RedrawTabBar = [this] { RedrawTabBar(); };
  heldInput_ = new HeldInput(this);
  hooks.Transferring = [this](bool transferring) { TransferStateChanged(transferring); };
  hooks.PaintWhileBusy = [this] { PaintWhileBusy(); };
  hooks.Closed = [this] {
    // A close chosen from the menu (or the work-in-progress close) ends the window too, but
    // only after the handler that asked for it has returned.
    if (!inCloseEvent_)
      QMetaObject::invokeMethod(
          this, [this] { close(); }, Qt::QueuedConnection);
  };

  // BuildToolBar must come before BuildMenus, since BuildMenus attaches the history menu to the
  // openButton_ found by BuildToolBar.
  BuildWidgets();
  BuildToolBar();
  BuildMenus();
  focusConnection_ = connect(qApp, &QApplication::focusChanged, this,
                             [this](QWidget*, QWidget* now) { FocusChanged(now); });
  // Only the size from the settings is applied here; Start positions the window.
  resize(frm_->Placement.width, frm_->Placement.height);
}

MainWindow::~MainWindow() {
  // Widgets going away still send signals (focus moves, tab changes); none may reach a
  // half-destroyed window. The editor widgets observe the form's views: they go before it.
  tearingDown_ = true;
  disconnect(focusConnection_);
  // Deletes the editor widgets, which sit inside the central widget, before the form they observe.
  delete takeCentralWidget();
  // Nulled so the CaretOnScreen hook sees no widget afterwards.
  edtSub_ = edtMain_ = nullptr;
  frm_.reset();
}

// ------------------------------------------------------------------------------- building

void MainWindow::BuildWidgets() {
  BuildToolPanel();
  BuildEditors();
  splitPanel_ = new QSplitter(Qt::Horizontal);
  splitPanel_->setObjectName(QStringLiteral("splitPanel"));
  splitPanel_->setHandleWidth(kSplitterWidth);
  splitPanel_->setChildrenCollapsible(false);
  splitPanel_->addWidget(panel_);
  splitPanel_->addWidget(splitEdit_);
  splitPanel_->setStretchFactor(1, 1);
  connect(splitPanel_, &QSplitter::splitterMoved, this, [this](int pos, int) {
    // Only a user drag on a visible panel is recorded; setting shownPanelWidth_ too keeps
    // ShowFrame from reapplying the same width.
    if (showingFrame_ || !frm_->Frame.pageVisible) return;
    frm_->Frame.panelWidth = shownPanelWidth_ = pos;
  });
  setCentralWidget(splitPanel_);

  status_ = new QLabel;
  status_->setObjectName(QStringLiteral("Status"));
  status_->setTextFormat(Qt::PlainText);
  status_->installEventFilter(this);  // a click on it: StatusClick
  statusBar()->addWidget(status_, 1);
  encoding_ = new QLabel;
  encoding_->setObjectName(QStringLiteral("Encoding"));
  encoding_->setTextFormat(Qt::PlainText);
  encoding_->installEventFilter(this);  // a click on it: the 文字コード menu
  statusBar()->addPermanentWidget(encoding_);
  statusBar()->setSizeGripEnabled(true);
}

// The tool panel: the strip with its close button over the tool tabs.
void MainWindow::BuildToolPanel() {
  panelLeftTop_ = new QWidget;
  panelLeftTop_->setObjectName(QStringLiteral("panelLeftTop"));
  panelLeftTop_->setFixedHeight(kStripHeight);
  panelLeftTop_->installEventFilter(this);
  btnClosePanel_ = new QToolButton;
  btnClosePanel_->setObjectName(QStringLiteral("btnClosePanel"));
  btnClosePanel_->setText(QStringLiteral("×"));
  btnClosePanel_->setAutoRaise(true);
  btnClosePanel_->setFixedSize(kStripHeight, kStripHeight);
  btnClosePanel_->setFocusPolicy(Qt::NoFocus);
  btnClosePanel_->setIconSize(QSize(kStripHeight, kStripHeight));
  connect(btnClosePanel_, &QToolButton::clicked, this,
          [this] { Run([this] { frm_->ToolPanel().btnClosePanelClick(); }); });
  auto* stripLayout = new QHBoxLayout(panelLeftTop_);
  stripLayout->setContentsMargins(0, 0, 1, 0);
  stripLayout->addStretch(1);
  stripLayout->addWidget(btnClosePanel_);

  page_ = new QTabWidget;
  page_->setObjectName(QStringLiteral("page"));
  page_->setDocumentMode(true);
  for (const TToolTab& tab : kToolTabs) {
    auto* content = new QWidget;
    content->setObjectName(QString::fromLatin1(tab.name));
    page_->addTab(content, QString::fromUtf8(tab.caption));
  }
  auto* tabRows = new TabRows(*page_);
  tabRows->setObjectName(QStringLiteral("pageTabs"));
  connect(page_, &QTabWidget::currentChanged, this, [this](int index) {
    // Ignores index changes made by ShowFrame and changes to the page that is already active.
    if (showingFrame_ || index < 0 || index == frm_->Frame.activePage) return;
    Run([this, index] { frm_->ToolPanel().SwitchToPage(index); });
  });

  panel_ = new QWidget;
  panel_->setObjectName(QStringLiteral("PanelCommand"));
  panel_->installEventFilter(this);
  auto* panelLayout = new QVBoxLayout(panel_);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->setSpacing(0);
  panelLayout->addWidget(panelLeftTop_);
  panelLayout->addWidget(tabRows);
  panelLayout->addWidget(page_, 1);
}

// The two editors in their splitter, with the popup menu and the status messages.
void MainWindow::BuildEditors() {
  edtSub_ = new EditorWidget(frm_->edtSub);
  edtSub_->setObjectName(QString::fromLatin1(TfrmOrvedit::kEdtSub));
  edtMain_ = new EditorWidget(frm_->edtMain);
  edtMain_->setObjectName(QString::fromLatin1(TfrmOrvedit::kEdtMain));
  for (EditorWidget* editor : {edtSub_, edtMain_}) {
    // Files from the desktop dropped on either view: the editor control's drop of files.
    new FileDrop(*editor->viewport(), [this](const TDroppedFiles& dropped) {
      // The drop is handled inside Run, so refused files are reported and the window refreshes.
      Run([this, dropped] {
        for (const std::string& message : dropped.refused) ui_.ShowMessage(message);
        if (!dropped.paths.empty()) frm_->edtMainDropFiles(dropped.paths);
      });
    });
    editor->viewport()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor->viewport(), &QWidget::customContextMenuRequested, this,
            [this, editor](const QPoint& pos) {
              // The popup is opened at the click position mapped to screen coordinates.
              if (popup_) popup_->popup(editor->viewport()->mapToGlobal(pos));
            });
    connect(editor, &EditorWidget::textChanged, this, &MainWindow::Refresh);
    connect(editor, &EditorWidget::modificationChanged, this, &MainWindow::Refresh);
    connect(editor, &EditorWidget::statusMessage, this, [this](const QString& message) {
      // The form gets the message only when it converts to its byte string; the label shows it in
      // either case.
      if (std::optional<std::string> bytes = FromQString(message)) frm_->SetStatusText(*bytes);
      status_->setText(message);
    });
  }

  splitEdit_ = new QSplitter(Qt::Vertical);
  splitEdit_->setObjectName(QStringLiteral("splitEdit"));
  splitEdit_->setHandleWidth(kSplitterWidth);
  splitEdit_->addWidget(edtSub_);
  splitEdit_->addWidget(edtMain_);
  // The main view cannot be collapsed; the sub view starts hidden until the frame shows the split.
  splitEdit_->setCollapsible(1, false);
  splitEdit_->setStretchFactor(1, 1);
  edtSub_->hide();
}

void MainWindow::BuildToolBar() {
  toolBar_ = addToolBar(QStringLiteral("ToolBar"));
  toolBar_->setObjectName(QStringLiteral("ToolBar"));
  toolBar_->setMovable(false);
  toolBar_->setIconSize(QSize(kToolButtonSide, kToolButtonSide));
  toolBar_->toggleViewAction()->setVisible(false);
  toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
  toolActions_.clear();
  for (const TToolButton& button : frm_->ToolBar) {
    // A button with an empty name stands for a separator.
    if (button.name.empty()) {
      toolBar_->addSeparator();
      continue;
    }
    QAction* action =
        toolBar_->addAction(mainImages_->Icon(button.imageIndex), ToQString(button.hint));
    action->setObjectName(QString::fromStdString(button.name));
    action->setToolTip(ToQString(button.hint));
    const std::string command = button.command;
    connect(action, &QAction::triggered, this,
            [this, command] { Run([this, &command] { frm_->RunCommand(command); }); });
    toolActions_.emplace_back(&button, action);
    if (!button.dropDownMenu.empty()) {
      // The button with a drop-down menu gets a split arrow; its menu is attached in BuildMenus.
      openButton_ = qobject_cast<QToolButton*>(toolBar_->widgetForAction(action));
      if (openButton_) openButton_->setPopupMode(QToolButton::MenuButtonPopup);
    }
  }
  connect(mainImages_, &ImageList::changed, this, &MainWindow::ShowToolBarImages);
}

void MainWindow::ShowToolBarImages() {
  const QSize icon = mainImages_->IconSize();
  toolBar_->setIconSize(icon);
  for (const auto& [button, action] : toolActions_) {
    action->setIcon(mainImages_->Icon(button->imageIndex));
    // A skin's buttons are its icons and a border of four pixels.
    if (QWidget* widget = toolBar_->widgetForAction(action))
      widget->setFixedSize(icon + QSize(8, 8));
  }
  ShowMenuImages();
}

void MainWindow::ShowMenuImages() {
  // A menu item shows the picture of the toolbar button that runs the same command.
  for (const auto& [button, action] : toolActions_) {
    // Menu items without a matching command keep their icons.
    if (QAction* item = menuBar_->Action(button->command)) item->setIcon(action->icon());
  }
}

void MainWindow::BuildMenus() {
  const auto run = [this](const std::function<void()>& click) { Run(click); };
  const TCommandTable& commands = frm_->Commands();
  menuBar_ = new MenuBinding(frm_->Menu, commands, menuBar(), run, this);
  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("PopupMenu1"));
  popupMenu_ = new MenuBinding(frm_->PopupMenu1, commands, popup_, run, this);
  historyMenu_ = new QMenu(this);
  historyMenu_->setObjectName(QStringLiteral("popHistory"));
  historyDropDown_ = new MenuBinding(frm_->popHistory, commands, historyMenu_, run, this);
  if (openButton_) openButton_->setMenu(historyMenu_);
  ShowMenus();
}

void MainWindow::ShowMenus() {
  // Menu images are set again only when Show returns true and toolbar buttons exist.
  if (menuBar_->Show() && !toolActions_.empty()) ShowMenuImages();
  historyDropDown_->Show();
  if (popupMenu_->Show()) {
    // The popup's shortcuts (the marks) work without the popup being open.
    for (QAction* action : popupMenu_->ShortcutActions()) addAction(action);
  }
}

void MainWindow::ShowToolBarStates() {
  const TCommandTable& commands = frm_->Commands();
  // Skipped while the command table's revision is unchanged.
  if (commands.Revision() == shownCommands_) return;
  for (const auto& [button, action] : toolActions_)
    action->setEnabled(commands.Has(button->command));
  shownCommands_ = commands.Revision();
}

QWidget* MainWindow::ToolTabPage(std::string_view name) const {
  // Finds the tab page whose object name is the tool tab's name, as set in BuildToolPanel.
  return page_->findChild<QWidget*>(
      QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

QAction* MainWindow::Action(std::string_view name) const {
  // The menu bar is searched first, then the popup, then the history menu, then the toolbar
  // buttons by name; nullptr when nothing matches.
  for (const MenuBinding* binding : {menuBar_, popupMenu_, historyDropDown_}) {
    if (QAction* action = binding->Action(name)) return action;
  }
  for (const auto& [button, action] : toolActions_) {
    if (button->name == name) return action;
  }
  return nullptr;
}

// ------------------------------------------------------------------------------ life

void MainWindow::Start() {
  // Drops are routed before FormCreate runs, so the handlers already set on the editors are the
  // ones that get wrapped.
  RouteEditorDrops();
  Run([this] { frm_->FormCreate(); });
  RedrawTabBar();
  const TFormPlacement& placement = frm_->Placement;
  PlaceOnScreen();
  // Set before the window is shown, so its first state changes and moves are recorded.
  started_ = true;
  // State 2 means maximised and 1 minimised, matching the values that changeEvent stores.
  if (placement.state == 2) {
    showMaximized();
  } else if (placement.state == 1) {
    showMinimized();
  } else {
    show();
  }
  // The splitter shares out its width only once it is laid out at the window's size.
  shownPanelWidth_ = -1;
  Run([this] { frm_->FormShow(); });
}

void MainWindow::RouteEditorDrops() {
  // An item of a tool tab dropped on an editor runs a handler like a click does: its errors are
  // shown and the window shows what it changed.
  for (TEditorEx* editor : {&frm_->edtMain, &frm_->edtSub}) {
    auto dropped = editor->OnDragDrop;
    if (!dropped) continue;
    editor->OnDragDrop = [this, dropped](TEditorEx& e, int x, int y, std::string_view source) {
      // Captures by reference, which holds only because Run is synchronous.
      Run([&] { dropped(e, x, y, source); });
    };
  }
}

// A first start (no bounds in the settings file) opens centred at 70 % of the screen; bounds
// saved on a screen that is gone are brought back onto the nearest one.
void MainWindow::PlaceOnScreen() {
  const TFormPlacement& placement = frm_->Placement;
  const TIniFileEx* ini = frm_->SettingsFile();
  const auto keys = {"top", "left", "height", "width"};
  std::optional<TScreenRect> stored;
  // The saved bounds count when any of the four keys exists; a width under 200 or a height under
  // 150 is raised to that minimum.
  if (ini && std::any_of(keys.begin(), keys.end(),
                         [&](const char* key) { return ini->ValueExists(placement.name, key); })) {
    stored = TScreenRect{placement.left, placement.top, std::max(placement.width, 200),
                         std::max(placement.height, 150)};
  }
  std::vector<TScreenRect> screens;
  QList<QScreen*> all = QGuiApplication::screens();
  // Moves the primary screen to the front and keeps the other screens in their order.
  std::stable_partition(all.begin(), all.end(),
                        [](QScreen* s) { return s == QGuiApplication::primaryScreen(); });
  for (const QScreen* screen : all) {
    const QRect area = screen->availableGeometry();
    screens.push_back({area.x(), area.y(), area.width(), area.height()});
  }
  const TScreenRect at = PlaceMainWindow(stored, screens);
  resize(at.width, at.height);
  move(at.left, at.top);
}

void MainWindow::EndSession() {
  // Setting destroyed_ through FinishClose makes the following close() accept without asking the
  // form again.
  if (destroyed_) return;
  frm_->EndSession();
  FinishClose();
  close();
}

void MainWindow::FinishClose() {
  if (destroyed_) return;
  // Ensures FormDestroy runs at most once; afterwards Refresh, FocusChanged and changeEvent do
  // nothing.
  destroyed_ = true;
  try {
    frm_->FormDestroy();
  } catch (const std::exception& error) {
    ui_.ShowMessage(error.what());
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // While a document is read or written, the close is refused and only remembered.
  if (!destroyed_ && frm_->Transferring()) {
    closeWaiting_ = true;  // asked again once the document is read or written
    event->ignore();
    return;
  }
  if (!destroyed_) {
    // Makes the Closed hook skip its queued close while the form decides here.
    inCloseEvent_ = true;
    // A form that has already closed itself is not asked again.
    bool closing = frm_->Closed();
    if (!closing) {
      try {
        closing = frm_->Close();
      } catch (const std::exception& error) {
        ui_.ShowMessage(error.what());
      }
    }
    inCloseEvent_ = false;
    if (!closing) {
      event->ignore();
      // The form may have changed state while refusing the close, for example after a prompt.
      Refresh();
      return;
    }
    FinishClose();
  }
  event->accept();
}

void MainWindow::TransferStateChanged(bool transferring) {
  // Input is held for exactly as long as the transfer runs.
  heldInput_->Hold(transferring);
  emit this->transferring(transferring);
  if (!transferring && closeWaiting_) {
    closeWaiting_ = false;
    // Queued, so the waiting close runs after the transfer's handler has returned.
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
  }
}

void MainWindow::PaintWhileBusy() {
  if (!isVisible()) return;
  status_->setText(ToQString(frm_->StatusText()));
  // Paint and window-system events only: input stays queued, and so do channel messages.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                  QEventLoop::ExcludeSocketNotifiers);
}

void MainWindow::Run(const std::function<void()>& handler) {
  // No handler runs once the destructor has started.
  if (tearingDown_) return;
  try {
    handler();
  } catch (const std::exception& error) {
    ui_.ShowMessage(error.what());
  }
  // Refreshes even after an exception, so a partial change is still shown.
  Refresh();
}

// ------------------------------------------------------------------------ showing state

void MainWindow::Refresh() {
  // refreshing_ blocks re-entry, for example from ShowFocus moving the focus, which calls
  // FocusChanged and then Refresh.
  if (refreshing_ || destroyed_ || tearingDown_) return;
  refreshing_ = true;
  frm_->ShowOptions();
  setWindowTitle(ToQString(frm_->Caption));
  status_->setText(ToQString(frm_->StatusText()));
  encoding_->setText(ToQString(frm_->EncodingStatusText()));

  ShowMenus();
  ShowToolBarStates();
  ShowFrame();
  if (started_) {
    const int state = frm_->Placement.state;
    // A normal state in the form restores a window that is still maximised or minimised.
    if (state == 0 && (isMaximized() || isMinimized())) showNormal();
  }
  ShowFocus();
  refreshing_ = false;
  // Emitted only after a complete refresh; SearchTabView shows its tab on this signal.
  emit refreshed();
}

void MainWindow::ShowFrame() {
  const TFrameState& frame = frm_->Frame;
  // Tells the splitter and tab signal handlers to ignore the changes made below.
  showingFrame_ = true;
  toolBar_->setVisible(frame.toolBarVisible);

  page_->setVisible(frame.pageVisible);
  btnClosePanel_->setVisible(frame.closeButtonVisible);
  if (frame.activePage >= 0 && frame.activePage < page_->count()) {
    page_->setCurrentIndex(frame.activePage);
  }
  if (QSplitterHandle* handle = splitPanel_->handle(1)) handle->setEnabled(frame.splitPanelEnabled);
  // Applied only when the form's width differs from the last width shown; Start resets the cache
  // to -1 so that the width is applied once the window is laid out.
  if (frame.panelWidth != shownPanelWidth_) {
    if (frame.pageVisible) {
      panel_->setMinimumWidth(0);
      panel_->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
      // A hidden panel is pinned at its width; a visible one is free to be dragged again.
      panel_->setFixedWidth(frame.panelWidth);
    }
    const int total = std::max(splitPanel_->width(), frame.panelWidth + 1);
    splitPanel_->setSizes({frame.panelWidth, total - frame.panelWidth - kSplitterWidth});
    shownPanelWidth_ = frame.panelWidth;
  }
  if (frame.tabBarActiveColour != shownActiveColour_) {
    shownActiveColour_ = frame.tabBarActiveColour;
    panelLeftTop_->update();
  }

  if (frame.splitEditVisible != shownSplit_) {
    shownSplit_ = frame.splitEditVisible;
    if (!shownSplit_ && frm_->FocusedControl() == TfrmOrvedit::kEdtSub) {
      // A hidden view cannot keep the focus: the commands go to the main editor again.
      frm_->SetFocus(TfrmOrvedit::kEdtMain);
    }
    edtSub_->setVisible(shownSplit_);
    if (shownSplit_) {
      const int total = std::max(splitEdit_->height(), frame.subEditorHeight + 1);
      splitEdit_->setSizes({frame.subEditorHeight, total - frame.subEditorHeight});
    }
  }
  showingFrame_ = false;
}

void MainWindow::ShowFocus() {
  const std::string& wanted = frm_->FocusedControl();
  // Nothing is done when the focus is already on the wanted control or on one of its unnamed
  // children.
  if (FocusNameOf(focusWidget(), this) == wanted) return;
  auto* target = findChild<QWidget*>(QString::fromStdString(wanted));
  // A hidden or missing control is not focused.
  if (target && target->isVisible()) target->setFocus(Qt::OtherFocusReason);
}

void MainWindow::FocusChanged(QWidget* now) {
  if (!now || now->window() != this || destroyed_) return;
  const std::string name = FocusNameOf(now, this);
  // Focus moves inside the same control, or to a widget with no name, are not reported.
  if (name.empty() || name == frm_->FocusedControl()) return;
  frm_->SetFocus(name);
  Refresh();
}

// ------------------------------------------------------------------------------ events

void MainWindow::RecordPlacement() {
  // Only the normal window's bounds are kept: a maximised window is stored with them.
  if (started_) KeepNormalBounds(*this, frm_->Placement);
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (destroyed_) return;
  if (event->type() == QEvent::WindowStateChange && started_) {
    // 2 is maximised, 1 minimised, 0 normal; the bounds are then kept only in the normal state.
    frm_->Placement.state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    RecordPlacement();
  } else if (event->type() == QEvent::ActivationChange) {
    Run([this] {
      if (isActiveWindow()) {
        frm_->FormActivate();
      } else {
        frm_->FormDeactivate();
      }
    });
  }
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  RecordPlacement();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The client height leaves out the menu bar, which lies outside the client area.
  frm_->Frame.clientHeight = height() - MenuBarHeight(*menuBar(), width());
  RecordPlacement();
  if (frm_->viewHooks.RedrawTabBar) frm_->viewHooks.RedrawTabBar();
}

void MainWindow::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // Only vertical turns reach the form; the event is accepted even when the delta is 0.
  if (delta != 0) Run([this, delta] { frm_->MouseWheel(delta); });
  event->accept();
}

void MainWindow::RedrawTabBar() {
  // The hook can fire from resizeEvent before the strip exists.
  if (!panelLeftTop_) return;
  if (frm_->Options().skinXP) {
    btnClosePanel_->setText(QString());
    btnClosePanel_->setIcon(CloseButtonImage());
  } else {
    btnClosePanel_->setIcon(QIcon());
    btnClosePanel_->setText(QStringLiteral("×"));
  }
  panelLeftTop_->update();
}

void MainWindow::PaintTabBar() {
  // The active-caption colour while the window is active, the inactive one otherwise.
  const QColor base = frm_->Frame.tabBarActiveColour ? palette().color(QPalette::Highlight)
                                                     : palette().color(QPalette::Mid);
  QPainter p(panelLeftTop_);
  const int width = panelLeftTop_->width();
  if (!frm_->Options().skinXP) {
    p.fillRect(panelLeftTop_->rect(), base);
    return;
  }
  p.fillRect(panelLeftTop_->rect(), palette().color(QPalette::Window));
  // The XP skin draws the strip as gradient lines over the window colour, each line across the
  // full width.
  for (const TTabBarLine& line : TabBarGradient({base.red(), base.green(), base.blue()})) {
    p.setPen(QColor(line.colour.red, line.colour.green, line.colour.blue));
    p.drawLine(0, line.y, width - 1, line.y);
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == panelLeftTop_ && event->type() == QEvent::Paint) {
    PaintTabBar();
    // The strip is painted only by PaintTabBar; returning true keeps the default paint away.
    return true;
  }
  if (event->type() == QEvent::MouseButtonPress &&
      (watched == panelLeftTop_ || watched == panel_)) {
    // Clicks on the strip or the panel are not consumed, so the widgets still receive them.
    Run([this] { frm_->ToolPanel().panelLeftTopClick(); });
  }
  if (event->type() == QEvent::MouseButtonPress && watched == status_) {
    Run([this] { frm_->RunCommand("StatusClick"); });
  }
  if (event->type() == QEvent::MouseButtonPress && watched == encoding_) {
    if (QMenu* menu = Action("mnuEncoding")->menu()) {
      // The encoding menu opens at the label's top-left corner.
      menu->popup(encoding_->mapToGlobal(QPoint(0, 0)));
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace orv
