#include "support/qt/TestApp.h"

#include "gui/bindings/BrowserView.h"

namespace orv::test {

QApplication& TestApp() {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "orv_qt_tests";
  static char* argv[] = {name, nullptr};
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  PrepareWebEngine();
  static QApplication* app = new QApplication(argc, argv);
  if (qEnvironmentVariableIsSet("ORV_DARK_PALETTE")) QApplication::setPalette(DarkDesktopPalette());
  return *app;
}

QPalette DarkDesktopPalette() {
  QPalette palette;
  const QColor text(0xE6, 0xE6, 0xE6), window(0x2B, 0x2D, 0x30), base(0x1E, 0x1F, 0x22);
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                          QPalette::BrightText, QPalette::ToolTipText, QPalette::HighlightedText}) {
    palette.setColor(role, text);
  }
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::Button, window);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::ToolTipBase, window);
  palette.setColor(QPalette::Highlight, QColor(0x26, 0x4F, 0x78));
  palette.setColor(QPalette::Link, QColor(0x8A, 0xB4, 0xF8));
  palette.setColor(QPalette::PlaceholderText, QColor(0x9A, 0x9A, 0x9A));
  palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
  for (const auto role : {QPalette::Light, QPalette::Midlight})
    palette.setColor(role, QColor(0x45, 0x47, 0x4B));
  for (const auto role : {QPalette::Mid, QPalette::Dark, QPalette::Shadow})
    palette.setColor(role, QColor(0x15, 0x15, 0x17));
  return palette;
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
