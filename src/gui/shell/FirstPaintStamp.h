#pragma once

// ORVEDIT_FIRST_PAINT=<file>: once the window has painted for the first time, the moment
// (CLOCK_MONOTONIC in nanoseconds, the clock every process of the machine shares) is written
// to that file. The start-up benchmark measures from exec up to it, for this program and for
// a plain Qt program built beside it, which is why this header needs nothing but Qt.

#include <time.h>

#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace orv {

class FirstPaintStamp : public QObject {
 public:
  // `painted`: a widget inside the window whose content counts (the editor's text area).
  // Without the variable nothing is watched.
  static void Watch(QWidget* painted) {
    const QString file = qEnvironmentVariable("ORVEDIT_FIRST_PAINT");
    if (file.isEmpty() || !painted) return;
    painted->installEventFilter(new FirstPaintStamp(painted, file));
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !stamped_) {
      stamped_ = true;
      // The widget paints within the window's repaint, which ends by handing the frame to
      // the screen; the moment is taken once that repaint has returned.
      QTimer::singleShot(0, this, &FirstPaintStamp::Write);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  FirstPaintStamp(QObject* parent, QString file) : QObject(parent), file_(std::move(file)) {}

  void Write() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const qint64 ns = qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    QFile out(file_ + QStringLiteral(".part"));
    if (!out.open(QIODevice::WriteOnly)) return;
    out.write(QByteArray::number(ns) + '\n');
    out.close();
    // Renamed into place, so that a reader never sees half a number.
    QFile::remove(file_);
    out.rename(file_);
  }

  QString file_;
  bool stamped_ = false;
};

}  // namespace orv
