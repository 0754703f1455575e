// orvedit: the editor program. Its folder is the application folder (AppPath); the one
// optional argument is a document to open.

#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/OrveditProgram.h"
#include "app/ProgramCommandLine.h"
#include "app/QtTranslations.h"
#include "builder/BuilderCommandLine.h"
#include "foundation/cp932.h"
#include "foundation/error.h"
#include "gui/EditorWidget.h"
#include "gui/bindings/BrowserView.h"
#include "gui/bindings/QtUi.h"
#include "gui/shell/FirstPaintStamp.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/SessionEnd.h"
#include "platform/FileOps.h"
#include "shell/ProgramEnvironment.h"

namespace {

// ORVEDIT_SCREENSHOT=<file.png>: the window is drawn into that file once it has settled,
// and the program ends as a user's close would (for the documentation and its checks).
void ScheduleScreenshot(orv::MainWindow& window) {
  const QString file = qEnvironmentVariable("ORVEDIT_SCREENSHOT");
  if (file.isEmpty()) return;
  QTimer::singleShot(1500, &window, [&window, file] {
    window.grab().save(file);
    window.close();
  });
}

// Pointers into `args` as QApplication and the environment take them; `args` outlives them.
std::vector<char*> ArgumentPointers(std::vector<std::string>& args) {
  std::vector<char*> pointers;
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

int main(int argc, char** argv) {
  // A program folder Shift-JIS cannot hold is refused: every file of the installation would be
  // looked for under another name.
  std::string appPath, refusal;
  try {
    appPath = orv::ProgramFolder();
  } catch (const orv::Error& error) {
    refusal = error.what();
  }
  // Everything that needs no display (--help, --version, the builder's modes --pack-list,
  // --pack-extract, --make-exe, a wrong option) is decided before any QApplication is made.
  const std::vector<std::string> args(argv, argv + argc);
  const std::vector<std::string> options(args.begin() + std::min(argc, 1), args.end());
  if (!refusal.empty() && orv::IsBuilderCommandLine(options)) {
    std::cerr << orv::Cp932ToUtf8(refusal) << '\n';
    return 1;
  }
  if (const std::optional<int> code =
          refusal.empty() ? orv::RunBuilderCommandLine(options, appPath, std::cout, std::cerr)
                          : std::nullopt) {
    return *code;
  }
  orv::TProgramCommandLine line = orv::ParseProgramCommandLine(args, std::cout, std::cerr);
  if (line.exitCode) return *line.exitCode;

  std::vector<char*> qtArgv = ArgumentPointers(line.qtArguments);
  int qtArgc = static_cast<int>(line.qtArguments.size());
  std::vector<std::string> documentArgs = {line.qtArguments.front()};
  documentArgs.insert(documentArgs.end(), line.documents.begin(), line.documents.end());
  std::vector<char*> documentArgv = ArgumentPointers(documentArgs);

  orv::PrepareWebEngine();
  QApplication app(qtArgc, qtArgv.data());
  QApplication::setApplicationName(QStringLiteral("orvedit"));
  // Wayland shells match the window to the installed desktop entry (and its icon) by this.
  QGuiApplication::setDesktopFileName(QStringLiteral("example.orvedit.Orvedit"));
  orv::InstallQtTranslations(app);
  orv::QtUi ui;
  if (!refusal.empty()) {
    ui.ShowMessage(refusal);
    return 1;
  }
  orv::OrveditProgram program(
      ui, orv::ProgramEnvironment(static_cast<int>(documentArgs.size()), documentArgv.data()));
  orv::SessionEndNotifier ending;
  QObject::connect(&ending, &orv::SessionEndNotifier::sessionEnding, &program.Window(), [&program] {
    program.Window().EndSession();
    // Under a modal box a nested event loop holds the program, and its caller would go on with
    // a window that has ended. The work and the settings are written by now: the program ends.
    if (QApplication::activeModalWidget()) ::_exit(0);
  });
  program.Start();
  ScheduleScreenshot(program.Window());
  orv::FirstPaintStamp::Watch(program.Window().MainEditor()->viewport());
  return QApplication::exec();
}
