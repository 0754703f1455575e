#include "support/qt/TestApp.h"

#include "gui/BrowserView.h"

namespace orv::test {

QApplication& TestApp() {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "orv_qt_tests";
  static char* argv[] = {name, nullptr};
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  PrepareWebEngine();
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace orv::test

// Fontconfig keeps its configuration for the life of the process and never frees it; that is
// not a leak of ours, and LeakSanitizer must not fail the widget tests for it. (It stands in
// this file because every test of the Qt layer links it.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
