// The real window over a copy of the shipped installation folder, fully wired: every item of
// the menu bar, the editors' popup menu and btnOpen's drop-down runs a registered command.
// With ORVEDIT_WINDOW_DUMP=<file> the test also writes what the window offers (the three menu
// trees as models and as Qt actions, the toolbar, the tool tabs and their controls) to that
// file, so two builds can be compared byte for byte.

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/OrveditProgram.h"
#include "gtest/gtest.h"
#include "gui/bindings/QtUi.h"
#include "gui/shell/MainWindow.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/qt/TestApp.h"

namespace orv {
namespace {

// Model captions and hints go through ToQString and back out as UTF-8, so they land in the dump in
// the same encoding as the Qt texts written beside them.
std::string Utf8(std::string_view cp932) { return ToQString(cp932).toStdString(); }

// Gives " name" when the value is true and an empty string otherwise, so each set flag adds one
// space-separated word and an unset flag leaves the line as it is; Flag(true, "checked") gives "
// checked".
std::string Flag(bool value, const char* name) { return value ? std::string(" ") + name : ""; }

// Writes one line per model item, indented two spaces per level, then recurses into that item's
// children one level deeper, so the text mirrors the tree; an empty item list writes nothing and
// ends the recursion.
void DumpItems(std::ostream& out, const TMenuTree& tree, const std::vector<TMenuItem>& items,
               int depth) {
  for (const TMenuItem& item : items) {
    out << std::string(depth * 2, ' ') << item.name << " \"" << Utf8(item.caption) << "\"";
    if (!item.shortcut.empty()) out << " [" << item.shortcut << "]";
    // The "command#tag" part appears only when the item has a command, so separators and submenu
    // headers without one show no arrow.
    if (!item.command.empty()) out << " -> " << item.command << "#" << item.tag;
    out << Flag(item.checked, "checked") << Flag(!item.enabled, "disabled")
        << Flag(!item.visible, "hidden") << Flag(item.IsSubmenu(), "submenu")
        << Flag(!item.IsSeparator() && !tree.IsEnabled(item), "unusable") << "\n";
    DumpItems(out, tree, item.items, depth + 1);
  }
}

// The Qt side of the same trees: each action's object name, text, shortcut and state, recursing
// into any attached submenu so its nesting can be set against the model dump.
void DumpActions(std::ostream& out, const QList<QAction*>& actions, int depth) {
  for (QAction* action : actions) {
    out << std::string(depth * 2, ' ');
    if (action->isSeparator()) {
      // Separators carry no name or text to compare, so only their hidden state is written.
      out << "----" << Flag(!action->isVisible(), "hidden") << "\n";
      continue;
    }
    out << action->objectName().toStdString() << " \"" << action->text().toStdString() << "\"";
    if (!action->shortcut().isEmpty())
      out << " [" << action->shortcut().toString().toStdString() << "]";
    // The tooltip is written only when it differs from the text, which keeps lines short where the
    // two agree.
    if (action->toolTip() != action->text())
      out << " tip \"" << action->toolTip().toStdString() << "\"";
    out << Flag(action->isCheckable(), "checkable") << Flag(action->isChecked(), "checked")
        << Flag(!action->isEnabled(), "disabled") << Flag(!action->isVisible(), "hidden")
        << Flag(!action->icon().isNull(), "icon") << "\n";
    if (QMenu* menu = action->menu()) DumpActions(out, menu->actions(), depth + 1);
  }
}

// The first class of Qt's own a widget is made of ("QTreeWidget" for a view of ours).
std::string QtClassOf(const QObject* object) {
  // Classes of our own are passed over because their names do not start with 'Q'; if the chain
  // runs out before a Qt class, "?" is written.
  const QMetaObject* meta = object->metaObject();
  while (meta && !QByteArray(meta->className()).startsWith('Q')) meta = meta->superClass();
  return meta ? meta->className() : "?";
}

// Writes the widget's Qt base class and object name, the text of buttons and labels, and its
// disabled or hidden state, then does the same for each child widget one level deeper.
void DumpWidgets(std::ostream& out, const QWidget* widget, int depth) {
  out << std::string(depth * 2, ' ') << QtClassOf(widget) << " "
      << widget->objectName().toStdString();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    out << " \"" << button->text().toStdString() << "\""
        << Flag(button->isCheckable(), "checkable");
  } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    out << " \"" << label->text().toStdString() << "\"";
  }
  // isHidden reports only the widget's own hidden flag, so pages behind a tab that is not current
  // are not all written as hidden the way isVisible would report them.
  out << Flag(!widget->isEnabled(), "disabled") << Flag(widget->isHidden(), "hidden") << "\n";
  for (const QObject* child : widget->children()) {
    // Children that are windows of their own, such as popup menus or dialogs parented here, are
    // left out, so only what is laid out inside the page is dumped.
    if (const auto* w = qobject_cast<const QWidget*>(child); w && !w->isWindow()) {
      DumpWidgets(out, w, depth + 1);
    }
  }
}

class WindowDumpTest : public ::testing::Test {
 protected:
  // The Qt application must exist before any widget is built; the shipped dist folder is copied
  // into the temporary folder so the program starts over its real settings and resources, with an
  // empty orvanta.exe placed beside them.
  void SetUp() override {
    test::TestApp();
    std::filesystem::copy(ORV_SOURCE_DIR "/dist", app.Path(),
                          std::filesystem::copy_options::recursive);
    app.Write("orvanta.exe", "");
    TOrveditEnvironment env;
    env.appPath = app.Path();
    program = std::make_unique<OrveditProgram>(ui, env, TExecutionOptions{});
    program->Start();
    // Two recent files, so that the File menu's list and btnOpen's drop-down have entries.
    Form().SetFileName(app / "first.ovt");
    Form().SetFileName(app / "second.ovt");
    // The refresh rebuilds the menus after the recent names were set, and the short wait lets
    // queued events run before the test reads the window.
    Window().Refresh();
    QTest::qWait(50);
  }
  void TearDown() override {
    // The window is closed while the program holding it still exists; only then is the program
    // destroyed.
    program->Window().close();
    program.reset();
  }
  MainWindow& Window() { return program->Window(); }
  TfrmOrvedit& Form() { return Window().Form(); }

  // Sections come in a fixed order: the three model trees, their three Qt menus, the toolbar model
  // and its actions, then each tool tab with its widgets. Any change of order or format changes
  // the byte-for-byte comparison.
  std::string Dump() {
    std::ostringstream out;
    const std::pair<const char*, const TMenuTree*> trees[] = {
        {"menu bar", &Form().Menu},
        {"editor popup", &Form().PopupMenu1},
        {"recent files drop-down", &Form().popHistory}};
    for (const auto& [title, tree] : trees) {
      out << "== model: " << title << "\n";
      DumpItems(out, *tree, tree->Roots(), 1);
    }
    out << "== actions: menu bar\n";
    DumpActions(out, Window().menuBar()->actions(), 1);
    out << "== actions: editor popup\n";
    DumpActions(out, Window().EditorPopup()->actions(), 1);
    out << "== actions: recent files drop-down\n";
    // The drop-down menu is looked up by the same object name as its model tree, popHistory.
    DumpActions(out, Window().findChild<QMenu*>(QStringLiteral("popHistory"))->actions(), 1);
    out << "== toolbar\n";
    for (const TToolButton& button : Form().ToolBar) {
      out << "  " << button.name << " \"" << Utf8(button.hint) << "\" image " << button.imageIndex
          << " -> " << button.command;
      if (!button.dropDownMenu.empty()) out << " drop-down " << button.dropDownMenu;
      out << "\n";
    }
    // The Qt toolbar's actions follow the model's buttons under the same heading.
    DumpActions(out, Window().MainToolBar()->actions(), 1);
    out << "== tool tabs\n";
    QTabWidget* page = Window().Page();
    for (int i = 0; i < page->count(); ++i) {
      out << "  " << i << " \"" << page->tabText(i).toStdString() << "\""
          << Flag(!page->tabIcon(i).isNull(), "icon") << "\n";
      DumpWidgets(out, page->widget(i), 2);
    }
    // The folder's name differs from run to run.
    std::string text = out.str();
    // Each occurrence of the temporary folder's path is replaced by "<app>/"; the search starts
    // again from the front after every replacement.
    for (std::size_t at; (at = text.find(app.Path())) != std::string::npos;) {
      text.replace(at, app.Path().size(), "<app>/");
    }
    return text;
  }

  // Members are destroyed in reverse order, so the program, which was handed ui, is gone before ui
  // and the folder.
  test::TempFolder app;
  test::ScriptedUi ui;
  std::unique_ptr<OrveditProgram> program;
};

// Depth-first walk that adds "name -> command" for every item whose command is set but missing
// from the table; items without a command are skipped, though their children are still walked.
void CollectUnregistered(const TMenuTree& tree, const TCommandTable& commands,
                         const std::vector<TMenuItem>& items, std::vector<std::string>& missing) {
  for (const TMenuItem& item : items) {
    if (!item.command.empty() && !commands.Has(item.command)) {
      missing.push_back(item.name + " -> " + item.command);
    }
    CollectUnregistered(tree, commands, item.items, missing);
  }
}

TEST_F(WindowDumpTest, EveryMenuItemRunsARegisteredCommand) {
  std::vector<std::string> missing;
  // All three trees are checked against the one command table of the form, and so are the toolbar
  // buttons below.
  for (const TMenuTree* tree : {&Form().Menu, &Form().PopupMenu1, &Form().popHistory}) {
    CollectUnregistered(*tree, Form().Commands(), tree->Roots(), missing);
  }
  for (const TToolButton& button : Form().ToolBar) {
    if (!button.command.empty() && !Form().Commands().Has(button.command)) {
      missing.push_back(button.name + " -> " + button.command);
    }
  }
  // Comparing with an empty vector makes a failure print every missing entry.
  EXPECT_EQ(missing, std::vector<std::string>{});

  // The dump runs only after the command check and only when the variable is set and non-empty;
  // binary mode keeps "\n" line endings on every platform.
  if (const QByteArray file = qgetenv("ORVEDIT_WINDOW_DUMP"); !file.isEmpty()) {
    std::ofstream(file.toStdString(), std::ios::binary) << Dump();
  }
}

}  // namespace
}  // namespace orv
