// orvedit: the editor program. Its folder is the application folder (AppPath); the one
// optional argument is a document to open.

#include <QApplication>
#include <QTimer>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/OrveditProgram.h"
#include "builder/BuilderCommandLine.h"
#include "foundation/cp932.h"
#include "foundation/error.h"
#include "gui/BrowserView.h"
#include "gui/MainWindow.h"
#include "gui/QtUi.h"
#include "gui/SessionEnd.h"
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
  // The builder's modes (--pack-list, --pack-extract, --make-exe) need no display: they are
  // decided before any QApplication is made.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!refusal.empty() && orv::IsBuilderCommandLine(args)) {
    std::cerr << orv::Cp932ToUtf8(refusal) << '\n';
    return 1;
  }
  if (const std::optional<int> code =
          refusal.empty() ? orv::RunBuilderCommandLine(args, appPath, std::cout, std::cerr)
                          : std::nullopt) {
    return *code;
  }
  orv::PrepareWebEngine();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("orvedit"));
  orv::QtUi ui;
  if (!refusal.empty()) {
    ui.ShowMessage(refusal);
    return 1;
  }
  orv::OrveditProgram program(ui, orv::ProgramEnvironment(argc, argv));
  orv::SessionEndNotifier ending;
  QObject::connect(&ending, &orv::SessionEndNotifier::sessionEnding, &program.Window(),
                   &orv::MainWindow::EndSession);
  program.Start();
  ScheduleScreenshot(program.Window());
  return QApplication::exec();
}
