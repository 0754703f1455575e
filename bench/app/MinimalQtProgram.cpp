// The yardstick of the start-up benchmark: about the least a Qt Widgets editor can be. A main
// window of 70 % of the screen (where the editor opens on a first start) with ten menus of a
// few items and a plain text editor showing the Shift-JIS document named by the argument.

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringDecoder>

#include "gui/shell/FirstPaintStamp.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  for (int menu = 1; menu <= 10; ++menu) {
    QMenu* items = window.menuBar()->addMenu(QStringLiteral("Menu &%1").arg(menu));
    for (int item = 1; item <= 8; ++item) items->addAction(QStringLiteral("Item %1").arg(item));
  }
  auto* editor = new QPlainTextEdit;
  if (argc > 1) {
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (file.open(QIODevice::ReadOnly)) {
      QStringDecoder decode("Shift_JIS");
      editor->setPlainText(decode(file.readAll()));
    }
  }
  window.setCentralWidget(editor);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  window.resize(screen.size() * 0.7);
  window.show();
  orv::FirstPaintStamp::Watch(editor->viewport());
  return QApplication::exec();
}
