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

// Fontconfig keeps its configuration for the life of the process and never frees it, and so
// does Chromium inside Qt WebEngine with some of its page state; those are not leaks of ours,
// and LeakSanitizer must not fail the tests of the Qt layer for them. (They stand in this file
// because every such test links it.)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libQt6WebEngineCore.so\n";
}

// Chromium inside Qt WebEngine deletes some of its objects through a base of another size
// (seen in WebContentsAdapter's destructor): a mismatch in a library we cannot rebuild, which
// must not stop the tests of the embedded browser. Every other check stays on.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
