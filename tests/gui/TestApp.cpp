/*
 * Returns the one QApplication the tests share, created on first use on the offscreen platform
 * unless QT_QPA_PLATFORM is already set.
 */
#include "TestApp.h"

namespace orv::test {

QApplication& TestApp() {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication keeps references to argc and argv, so both must outlive it.
  static int argc = 1;
  static char name[] = "orv_gui_tests";
  static char* argv[] = {name, nullptr};
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace orv::test
