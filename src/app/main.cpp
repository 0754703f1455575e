// orvedit: the editor program. Its folder is the application folder (AppPath); the one
// optional argument is a document to open.

#include <QApplication>
#include <QTimer>

#include "app/OrveditProgram.h"
#include "gui/BrowserView.h"
#include "gui/MainWindow.h"
#include "gui/QtUi.h"
#include "gui/SessionEnd.h"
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
