// orvedit: the editor program. Its folder is the application folder (AppPath); the one
// optional argument is a document to open.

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
  // Everything that needs no display (--help, --version, the builder's modes --pack-list,
  // --pack-extract, --make-exe, a wrong option) is decided before any QApplication is made.
  const std::vector<std::string> args(argv, argv + argc);
  if (const std::optional<int> code = orv::RunBuilderCommandLine(
          std::vector<std::string>(args.begin() + std::min(argc, 1), args.end()),
          orv::ProgramFolder(), std::cout, std::cerr)) {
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
  orv::OrveditProgram program(
      ui, orv::ProgramEnvironment(static_cast<int>(documentArgs.size()), documentArgv.data()));
  orv::SessionEndNotifier ending;
  QObject::connect(&ending, &orv::SessionEndNotifier::sessionEnding, &program.Window(),
                   &orv::MainWindow::EndSession);
  program.Start();
  ScheduleScreenshot(program.Window());
  orv::FirstPaintStamp::Watch(program.Window().MainEditor()->viewport());
  return QApplication::exec();
}
