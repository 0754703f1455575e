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
  // The builder's modes (--pack-list, --pack-extract, --make-exe) need no display: they are
  // decided before any QApplication is made.
  if (const std::optional<int> code =
          orv::RunBuilderCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                                     orv::ProgramFolder(), std::cout, std::cerr)) {
    return *code;
  }
  orv::PrepareWebEngine();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("orvedit"));
  orv::QtUi ui;
  orv::OrveditProgram program(ui, orv::ProgramEnvironment(argc, argv));
  orv::SessionEndNotifier ending;
  QObject::connect(&ending, &orv::SessionEndNotifier::sessionEnding, &program.Window(),
                   &orv::MainWindow::EndSession);
  program.Start();
  ScheduleScreenshot(program.Window());
  return QApplication::exec();
}
