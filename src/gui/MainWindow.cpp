/*
 * A Qt main window that mirrors a TfrmOrvedit form object and passes user actions back to it. The
 * constructor builds the panel strip, tool tabs, two editors in splitters, the status label and
 * the toolbar, then builds the menus from the form's three menu trees, binding each QAction to its
 * item by index path. Every widget handler goes through Run, which calls the form, shows any
 * std::exception through the Ui and then calls Refresh. Refresh copies the form's caption, status,
 * menu states, frame layout and focused control into the widgets, and rebuilds the menus only when
 * their structure text changes. The life cycle runs constructor, then Start (FormCreate, show,
 * FormShow), then closeEvent or EndSession; FormDestroy runs at most once.
 */
#include "gui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "gui/EditorPropsDialog.h"
#include "gui/EditorWidget.h"
#include "gui/QtUi.h"
#include "gui/ToolbarIcons.h"

namespace orv {

namespace {

// Height in pixels of the strip above the tool tabs, and the side of its close button.
constexpr int kStripHeight = 16;
// Also subtracted from the editor side when ShowFrame shares out the splitter's width.
constexpr int kSplitterWidth = 4;
constexpr int kToolButtonSide = 16;

// The structure of a menu tree as text: a different text means the menus must be built anew
// (recent files, the Tool menu); the same text means only states changed.
void AppendSignature(const std::vector<TMenuItem>& items, std::string& out) {
  // Fields are split by 0x1f and each item ends with 0x1e, plus '[' if flagged as a submenu, then
  // its children, then ']'. An item "a", caption "Open", shortcut "Ctrl+O" with no children gives
  // a␟Open␟Ctrl+O␞]. Enabled, visible and checked are left out, so changes to them never force a
  // rebuild.
  for (const TMenuItem& item : items) {
    out += item.name;
    out += '\x1f';
    out += item.caption;
    out += '\x1f';
    out += item.shortcut;
    out += item.submenu ? "\x1e[" : "\x1e";
    AppendSignature(item.items, out);
    out += ']';
  }
}

// An item that has children is built as a submenu even when its submenu flag is off.
bool IsSubmenu(const TMenuItem& item) { return item.submenu || !item.items.empty(); }

// Walks the index path from the roots and returns null for any out-of-range index, so a binding
// left over from a tree that shrank is skipped. An empty path also gives null.
TMenuItem* ItemAt(TMenuTree& tree, const std::vector<int>& path) {
  std::vector<TMenuItem>* items = &tree.roots;
  TMenuItem* item = nullptr;
  for (int index : path) {
    if (index < 0 || static_cast<std::size_t>(index) >= items->size()) return nullptr;
    item = &(*items)[static_cast<std::size_t>(index)];
    items = &item->items;
  }
  return item;
}

// The control name a focused widget stands for: the nearest named ancestor that is ours.
std::string FocusNameOf(QWidget* widget, const QWidget* window) {
  // Climbs parents until the window itself. The window's own name is never returned, and names
  // beginning with "qt_" are passed over as not ours.
  for (QWidget* w = widget; w && w != window; w = w->parentWidget()) {
    const QString name = w->objectName();
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) return name.toStdString();
  }
  return {};
}

}  // namespace

MainWindow::MainWindow(Ui& ui, TOrveditEnvironment env, QWidget* parent)
    : QMainWindow(parent), ui_(ui), frm_(std::make_unique<TfrmOrvedit>(ui, std::move(env))) {
  setObjectName(QStringLiteral("frmOrvedit"));
  // Only a QtUi takes a parent widget; any other Ui is used as it is.
  if (auto* qtUi = dynamic_cast<QtUi*>(&ui_)) qtUi->SetParentWidget(this);
  setAcceptDrops(true);

  TfrmOrvedit::Hooks& hooks = frm_->hooks;
  hooks.EditEditorProperties = [this](TEditorProps& props) {
    return EditorPropsDialog::Edit(this, props);
  };
  // The hooks are set before BuildWidgets, so a call made in between finds no strip yet.
  hooks.RedrawTabBar = [this] {
    if (panelLeftTop_) panelLeftTop_->update();
  };
  hooks.Closed = [this] {
    // A close chosen from the menu (or the work-in-progress close) ends the window too, but
    // only after the handler that asked for it has returned.
    if (!inCloseEvent_)
      QMetaObject::invokeMethod(
          this, [this] { close(); }, Qt::QueuedConnection);
  };

  // The toolbar must come before the menus, because RebuildMenus attaches the history menu to the
  // drop-down button that BuildToolBar finds.
  BuildWidgets();
  BuildToolBar();
  RebuildMenus();
  // The connection is kept because qApp outlives the window; the destructor cuts it first.
  focusConnection_ = connect(qApp, &QApplication::focusChanged, this,
                             [this](QWidget*, QWidget* now) { FocusChanged(now); });
  resize(frm_->Placement.width, frm_->Placement.height);
}

MainWindow::~MainWindow() {
  // Widgets going away still send signals (focus moves, tab changes); none may reach a
  // half-destroyed window. The editor widgets observe the form's views: they go before it.
  tearingDown_ = true;
  disconnect(focusConnection_);
  // Deleting the central widget takes the editors and splitters down while frm_, whose views they
  // show, still exists.
  delete takeCentralWidget();
  // These pointers would otherwise refer to widgets that were just deleted.
  edtSub_ = edtMain_ = nullptr;
  frm_.reset();
}

// ------------------------------------------------------------------------------- building

void MainWindow::BuildWidgets() {
  panelLeftTop_ = new QWidget;
  panelLeftTop_->setObjectName(QStringLiteral("panelLeftTop"));
  panelLeftTop_->setFixedHeight(kStripHeight);
  panelLeftTop_->setAutoFillBackground(true);
  // A mouse press on the strip is turned into panelLeftTopClick by eventFilter.
  panelLeftTop_->installEventFilter(this);
  btnClosePanel_ = new QToolButton;
  btnClosePanel_->setObjectName(QStringLiteral("btnClosePanel"));
  btnClosePanel_->setText(QStringLiteral("×"));
  btnClosePanel_->setAutoRaise(true);
  btnClosePanel_->setFixedSize(kStripHeight, kStripHeight);
  // Without focus, clicking the button leaves the focus where it was and so triggers no
  // FocusChanged.
  btnClosePanel_->setFocusPolicy(Qt::NoFocus);
  connect(btnClosePanel_, &QToolButton::clicked, this,
          [this] { Run([this] { frm_->btnClosePanelClick(); }); });
  auto* stripLayout = new QHBoxLayout(panelLeftTop_);
  stripLayout->setContentsMargins(0, 0, 0, 0);
  stripLayout->addStretch(1);
  stripLayout->addWidget(btnClosePanel_);

  page_ = new QTabWidget;
  page_->setObjectName(QStringLiteral("page"));
  page_->setDocumentMode(true);
  page_->setUsesScrollButtons(true);
  page_->tabBar()->setExpanding(false);
  page_->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 2px 5px; }"));
  // Each tool tab gets a page named after it, so findChild in ShowFocus can reach it by the form's
  // control name.
  for (const TToolTab& tab : kToolTabs) {
    auto* content = new QWidget;
    content->setObjectName(QString::fromLatin1(tab.name));
    page_->addTab(content, ToQString(tab.caption));
  }
  connect(page_, &QTabWidget::currentChanged, this, [this](int index) {
    // ShowFrame's own setCurrentIndex must not call back into the form, and choosing the page that
    // is already active is ignored.
    if (showingFrame_ || index < 0 || index == frm_->Frame.activePage) return;
    Run([this, index] { frm_->SwitchToPage(index); });
  });

  panel_ = new QWidget;
  panel_->setObjectName(QStringLiteral("PanelCommand"));
  panel_->installEventFilter(this);
  auto* panelLayout = new QVBoxLayout(panel_);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->setSpacing(0);
  panelLayout->addWidget(panelLeftTop_);
  panelLayout->addWidget(page_, 1);

  // Object names come from the form's constants, so the names that FocusNameOf returns match
  // FocusedControl.
  edtSub_ = new EditorWidget(frm_->edtSub);
  edtSub_->setObjectName(QString::fromLatin1(TfrmOrvedit::kEdtSub));
  edtMain_ = new EditorWidget(frm_->edtMain);
  edtMain_->setObjectName(QString::fromLatin1(TfrmOrvedit::kEdtMain));
  for (EditorWidget* editor : {edtSub_, edtMain_}) {
    editor->viewport()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor->viewport(), &QWidget::customContextMenuRequested, this,
            [this, editor](const QPoint& pos) {
              // popup_ is read at the moment of the request, so the menu shown is the one from the
              // latest rebuild.
              if (popup_) popup_->popup(editor->viewport()->mapToGlobal(pos));
            });
    connect(editor, &EditorWidget::textChanged, this, &MainWindow::Refresh);
    connect(editor, &EditorWidget::modificationChanged, this, &MainWindow::Refresh);
    connect(editor, &EditorWidget::statusMessage, this, [this](const QString& message) {
      // A message that cannot be converted is still shown, but it leaves the form's Status alone,
      // so the next Refresh replaces it with the old status.
      if (std::optional<std::string> bytes = FromQString(message)) frm_->Status = *bytes;
      status_->setText(message);
    });
  }

  splitEdit_ = new QSplitter(Qt::Vertical);
  splitEdit_->setObjectName(QStringLiteral("splitEdit"));
  splitEdit_->setHandleWidth(kSplitterWidth);
  splitEdit_->addWidget(edtSub_);
  splitEdit_->addWidget(edtMain_);
  // The main editor can never be collapsed away, and only the sub editor starts hidden.
  splitEdit_->setCollapsible(1, false);
  splitEdit_->setStretchFactor(1, 1);
  edtSub_->hide();

  splitPanel_ = new QSplitter(Qt::Horizontal);
  splitPanel_->setObjectName(QStringLiteral("splitPanel"));
  splitPanel_->setHandleWidth(kSplitterWidth);
  splitPanel_->setChildrenCollapsible(false);
  splitPanel_->addWidget(panel_);
  splitPanel_->addWidget(splitEdit_);
  splitPanel_->setStretchFactor(1, 1);
  // The panel is the first widget, so pos is its width. This is recorded only for user drags while
  // the page is visible, and shownPanelWidth_ is updated too so ShowFrame does not apply it again.
  connect(splitPanel_, &QSplitter::splitterMoved, this, [this](int pos, int) {
    if (showingFrame_ || !frm_->Frame.pageVisible) return;
    frm_->Frame.panelWidth = shownPanelWidth_ = pos;
  });
  setCentralWidget(splitPanel_);

  status_ = new QLabel;
  status_->setObjectName(QStringLiteral("Status"));
  status_->setTextFormat(Qt::PlainText);
  statusBar()->addWidget(status_, 1);
  statusBar()->setSizeGripEnabled(true);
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
    QAction* action = toolBar_->addAction(MainImage(button.imageIndex), ToQString(button.hint));
    action->setObjectName(QString::fromStdString(button.name));
    action->setToolTip(ToQString(button.hint));
    // The button is looked up again by name at click time, because the ToolBar vector may have
    // changed. Its handler is copied before the call so that it survives if the handler edits
    // ToolBar.
    const std::string name = button.name;
    connect(action, &QAction::triggered, this, [this, name] {
      Run([this, name] {
        for (const TToolButton& b : frm_->ToolBar) {
          if (b.name == name && b.enabled && b.onClick) {
            const std::function<void()> handler = b.onClick;
            handler();
            return;
          }
        }
      });
    });
    toolActions_.emplace_back(button.name, action);
    // Only the last button with a drop-down menu is kept; RebuildMenus gives it the history menu.
    if (!button.dropDownMenu.empty()) {
      openButton_ = qobject_cast<QToolButton*>(toolBar_->widgetForAction(action));
      if (openButton_) openButton_->setPopupMode(QToolButton::MenuButtonPopup);
    }
  }
}

void MainWindow::AddMenuItems(QMenu* menu, TMenuTree& tree, std::vector<TMenuItem>& items,
                              std::vector<int>& path, std::vector<BoundAction>& bound) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    TMenuItem& item = items[i];
    // Each item's index is pushed before it is handled and popped after, so on return the caller's
    // path is unchanged.
    path.push_back(static_cast<int>(i));
    if (item.IsSeparator()) {
      QAction* separator = menu->addSeparator();
      // Separators and plain actions belong to menuOwner_, so deleting it on the next rebuild
      // removes them; a submenu belongs to its parent menu.
      separator->setParent(menuOwner_);
      bound.push_back({&tree, path, separator});
    } else if (IsSubmenu(item)) {
      auto* sub = new QMenu(ToQString(item.caption), menu);
      sub->setObjectName(QString::fromStdString(item.name));
      AddMenuItems(sub, tree, item.items, path, bound);
      menu->addMenu(sub);
      bound.push_back({&tree, path, sub->menuAction()});
    } else {
      auto* action = new QAction(ToQString(item.caption), menuOwner_);
      action->setObjectName(QString::fromStdString(item.name));
      if (!item.shortcut.empty()) {
        action->setShortcut(QKeySequence::fromString(QString::fromStdString(item.shortcut),
                                                     QKeySequence::PortableText));
      }
      // A copy is needed because path keeps changing. The inner lambda's reference to this copy is
      // safe because Run calls it before returning.
      const std::vector<int> where = path;
      TMenuTree* owner = &tree;
      connect(action, &QAction::triggered, this,
              [this, owner, where] { Run([this, owner, &where] { ClickPath(*owner, where); }); });
      menu->addAction(action);
      bound.push_back({&tree, path, action});
    }
    path.pop_back();
  }
}

void MainWindow::RebuildMenus() {
  // The old menus may be running the handler that changed them: they go later.
  if (menuOwner_) menuOwner_->deleteLater();
  menuBar()->clear();
  // This catches every menu owned by the window, including the old popup and history menus.
  for (QMenu* old : findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
    old->deleteLater();
  }
  menuOwner_ = new QObject(this);
  bound_.clear();
  std::vector<int> path;

  // Each root's actions get paths that start with the root's index; the root's own menu action is
  // bound to the path {i}.
  for (std::size_t i = 0; i < frm_->Menu.roots.size(); ++i) {
    TMenuItem& root = frm_->Menu.roots[i];
    auto* menu = new QMenu(ToQString(root.caption), this);
    menu->setObjectName(QString::fromStdString(root.name));
    path.push_back(static_cast<int>(i));
    AddMenuItems(menu, frm_->Menu, root.items, path, bound_);
    path.pop_back();
    menuBar()->addMenu(menu);
    bound_.push_back({&frm_->Menu, {static_cast<int>(i)}, menu->menuAction()});
  }

  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("PopupMenu1"));
  // path is empty again here, so popup paths start at its roots.
  AddMenuItems(popup_, frm_->PopupMenu1, frm_->PopupMenu1.roots, path, bound_);
  // The popup's shortcuts (the marks) work without the popup being open.
  for (const BoundAction& b : bound_) {
    // Added to the window itself, these shortcuts stay active with the popup closed.
    if (b.tree == &frm_->PopupMenu1 && !b.action->shortcut().isEmpty()) addAction(b.action);
  }

  historyMenu_ = new QMenu(this);
  historyMenu_->setObjectName(QStringLiteral("popHistory"));
  AddMenuItems(historyMenu_, frm_->popHistory, frm_->popHistory.roots, path, bound_);
  if (openButton_) openButton_->setMenu(historyMenu_);

  // This must be built exactly as in Refresh, or every Refresh would see a change and rebuild.
  menuSignature_.clear();
  for (const TMenuTree* tree : {&frm_->Menu, &frm_->PopupMenu1, &frm_->popHistory}) {
    AppendSignature(tree->roots, menuSignature_);
    menuSignature_ += '\x1d';
  }
  ShowMenuStates();
}

void MainWindow::ShowMenuStates() {
  for (const BoundAction& b : bound_) {
    const TMenuItem* item = ItemAt(*b.tree, b.path);
    if (!item) continue;
    b.action->setVisible(item->visible);
    b.action->setEnabled(item->enabled);
    if (!b.action->isSeparator() && !b.action->menu()) {
      // Only an item that is checked becomes checkable; separators and submenu actions keep their
      // kind.
      b.action->setCheckable(item->checked);
      b.action->setChecked(item->checked);
    }
  }
  for (const auto& [name, action] : toolActions_) {
    for (const TToolButton& button : frm_->ToolBar) {
      // A toolbar action is enabled only when its button is enabled and has a handler.
      if (button.name == name) action->setEnabled(button.enabled && button.onClick);
    }
  }
}

void MainWindow::ClickPath(TMenuTree& tree, const std::vector<int>& path) {
  const TMenuItem* item = ItemAt(tree, path);
  // The path is resolved again at click time. A stale or disabled item, or one without a handler,
  // does nothing.
  if (!item || !item->enabled || !item->onClick) return;
  // A copy keeps the handler alive while the handler rebuilds the tree it came from.
  const std::function<void()> handler = item->onClick;  // the handler may rebuild the tree
  handler();
}

QAction* MainWindow::Action(std::string_view name) const {
  const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  // Menu bindings are searched before toolbar actions, and the first match wins. A submenu also
  // matches by its menu's name.
  for (const BoundAction& b : bound_) {
    if (b.action->objectName() == wanted) return b.action;
    if (b.action->menu() && b.action->menu()->objectName() == wanted) return b.action;
  }
  for (const auto& [buttonName, action] : toolActions_) {
    if (buttonName == name) return action;
  }
  return nullptr;
}

// ------------------------------------------------------------------------------ life

void MainWindow::Start() {
  // FormCreate runs first so that Placement holds the stored bounds; the size is kept to at least
  // 200 by 150.
  Run([this] { frm_->FormCreate(); });
  const TFormPlacement& placement = frm_->Placement;
  resize(std::max(placement.width, 200), std::max(placement.height, 150));
  // Bounds saved on a screen that is gone would put the window out of reach.
  const QPoint corner(placement.left, placement.top);
  // A point just inside the stored corner must lie on some screen; otherwise the window goes to
  // the top-left of the primary screen's available area.
  const QScreen* screen = QGuiApplication::screenAt(corner + QPoint(40, 10));
  move(screen ? corner : QGuiApplication::primaryScreen()->availableGeometry().topLeft());
  // Set before showing, so the state and move events from showing are recorded in Placement.
  started_ = true;
  if (placement.state == 2) {
    showMaximized();
  } else {
    show();
  }
  // The splitter shares out its width only once it is laid out at the window's size.
  shownPanelWidth_ = -1;
  Run([this] { frm_->FormShow(); });
}

void MainWindow::EndSession() {
  // Because FinishClose sets destroyed_, the close() below passes straight through closeEvent
  // without asking the form again.
  if (destroyed_) return;
  frm_->EndSession();
  FinishClose();
  close();
}

void MainWindow::FinishClose() {
  if (destroyed_) return;
  // Set before FormDestroy runs, so a throw from it is shown once and never retried.
  destroyed_ = true;
  try {
    frm_->FormDestroy();
  } catch (const std::exception& error) {
    ui_.ShowMessage(error.what());
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!destroyed_) {
    // Keeps the Closed hook from queueing another close while this one is deciding.
    inCloseEvent_ = true;
    bool closing = frm_->Closed();
    if (!closing) {
      try {
        // An exception counts as a refusal: closing stays false and the window stays open.
        closing = frm_->Close();
      } catch (const std::exception& error) {
        ui_.ShowMessage(error.what());
      }
    }
    inCloseEvent_ = false;
    if (!closing) {
      // A refused close leaves the window open and shows whatever the form changed.
      event->ignore();
      Refresh();
      return;
    }
    FinishClose();
  }
  event->accept();
}

void MainWindow::Run(const std::function<void()>& handler) {
  // During teardown the handler is not called at all. Otherwise Refresh follows even when the
  // handler threw.
  if (tearingDown_) return;
  try {
    handler();
  } catch (const std::exception& error) {
    ui_.ShowMessage(error.what());
  }
  Refresh();
}

// ------------------------------------------------------------------------ showing state

void MainWindow::Refresh() {
  // Widget updates below can emit signals that lead back here; the flag turns such nested calls
  // into no-ops.
  if (refreshing_ || destroyed_ || tearingDown_) return;
  refreshing_ = true;
  setWindowTitle(ToQString(frm_->Caption));
  status_->setText(ToQString(frm_->Status));

  std::string signature;
  for (const TMenuTree* tree : {&frm_->Menu, &frm_->PopupMenu1, &frm_->popHistory}) {
    AppendSignature(tree->roots, signature);
    signature += '\x1d';
  }
  if (signature != menuSignature_) {
    RebuildMenus();
  } else {
    ShowMenuStates();
  }
  ShowFrame();
  if (started_) {
    const int state = frm_->Placement.state;
    // Only a return to the normal state is applied here. Maximising happens only in Start.
    if (state == 0 && (isMaximized() || isMinimized())) showNormal();
  }
  // Done after ShowFrame, so a control the frame just made visible can take the focus.
  ShowFocus();
  refreshing_ = false;
}

void MainWindow::ShowFrame() {
  const TFrameState& frame = frm_->Frame;
  // The flag silences the currentChanged and splitterMoved handlers while this code moves the
  // widgets.
  showingFrame_ = true;
  toolBar_->setVisible(frame.toolBarVisible);

  page_->setVisible(frame.pageVisible);
  btnClosePanel_->setVisible(frame.closeButtonVisible);
  if (frame.activePage >= 0 && frame.activePage < page_->count()) {
    page_->setCurrentIndex(frame.activePage);
  }
  if (QSplitterHandle* handle = splitPanel_->handle(1)) handle->setEnabled(frame.splitPanelEnabled);
  // A hidden page pins the panel to panelWidth, and a visible one lifts the limits. With a
  // splitter 800 wide and panelWidth 200, the sizes are {200, 596}.
  if (frame.panelWidth != shownPanelWidth_) {
    if (frame.pageVisible) {
      panel_->setMinimumWidth(0);
      panel_->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
      panel_->setFixedWidth(frame.panelWidth);
    }
    const int total = std::max(splitPanel_->width(), frame.panelWidth + 1);
    splitPanel_->setSizes({frame.panelWidth, total - frame.panelWidth - kSplitterWidth});
    shownPanelWidth_ = frame.panelWidth;
  }
  QPalette strip = panelLeftTop_->palette();
  // The strip shows the palette's highlight colour while the tab bar is active, and its mid colour
  // otherwise.
  strip.setColor(QPalette::Window, frame.tabBarActiveColour ? palette().color(QPalette::Highlight)
                                                            : palette().color(QPalette::Mid));
  panelLeftTop_->setPalette(strip);

  // Acts only when visibility changes, so a user-dragged split height is not reset on every
  // Refresh.
  if (frame.splitEditVisible != shownSplit_) {
    shownSplit_ = frame.splitEditVisible;
    if (!shownSplit_ && frm_->FocusedControl == TfrmOrvedit::kEdtSub) {
      // A hidden view cannot keep the focus: the commands go to the main editor again.
      frm_->SetFocus(TfrmOrvedit::kEdtMain);
    }
    edtSub_->setVisible(shownSplit_);
    if (shownSplit_) {
      // For a split 600 high and a subEditorHeight of 150, the sizes are {150, 450}.
      const int total = std::max(splitEdit_->height(), frame.subEditorHeight + 1);
      splitEdit_->setSizes({frame.subEditorHeight, total - frame.subEditorHeight});
    }
  }
  showingFrame_ = false;
}

void MainWindow::ShowFocus() {
  const std::string& wanted = frm_->FocusedControl;
  // When the focused widget already stands for the wanted control nothing moves, and only a
  // visible target takes the focus.
  if (FocusNameOf(focusWidget(), this) == wanted) return;
  auto* target = findChild<QWidget*>(QString::fromStdString(wanted));
  if (target && target->isVisible()) target->setFocus(Qt::OtherFocusReason);
}

void MainWindow::FocusChanged(QWidget* now) {
  // Focus moving into other windows, such as dialogs, or after destruction does not touch the
  // form.
  if (!now || now->window() != this || destroyed_) return;
  const std::string name = FocusNameOf(now, this);
  // An unnamed or unchanged control is ignored, which keeps ShowFocus and this handler from
  // feeding each other.
  if (name.empty() || name == frm_->FocusedControl) return;
  frm_->SetFocus(name);
  Refresh();
}

// ------------------------------------------------------------------------------ events

void MainWindow::RecordPlacement() {
  // Only the normal window's bounds are kept: a maximised window is stored with them.
  if (!started_ || windowState() != Qt::WindowNoState) return;
  TFormPlacement& placement = frm_->Placement;
  placement.left = x();
  placement.top = y();
  placement.width = width();
  placement.height = height();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (destroyed_) return;
  if (event->type() == QEvent::WindowStateChange && started_) {
    // 2 means maximised, 1 minimised and 0 normal; Start reads the same values.
    frm_->Placement.state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    RecordPlacement();
  } else if (event->type() == QEvent::ActivationChange) {
    // Activation changes go through Run, so the form's response is shown straight away.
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
  // The whole window height is stored, including the toolbar and status bar.
  frm_->Frame.clientHeight = height();
  RecordPlacement();
  if (frm_->hooks.RedrawTabBar) frm_->hooks.RedrawTabBar();
}

void MainWindow::wheelEvent(QWheelEvent* event) {
  // Only vertical wheel movement reaches the form; the event is accepted either way.
  const int delta = event->angleDelta().y();
  if (delta != 0) Run([this, delta] { frm_->MouseWheel(delta); });
  event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // One URL that is not a local file rejects the whole drag.
  if (!event->mimeData()->hasUrls()) return;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (!url.isLocalFile()) return;
  }
  event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  std::vector<std::string> files;
  for (const QUrl& url : event->mimeData()->urls()) {
    // Paths that cannot be converted are left out without notice.
    if (std::optional<std::string> path = PathFromQString(url.toLocalFile())) {
      files.push_back(*path);
    }
  }
  event->acceptProposedAction();
  if (!files.empty()) Run([this, files] { frm_->EditorFileDrop(files, false); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed: the base filter's result is returned, so the press still reaches
  // its widget.
  if (event->type() == QEvent::MouseButtonPress &&
      (watched == panelLeftTop_ || watched == panel_)) {
    Run([this] { frm_->panelLeftTopClick(); });
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace orv
