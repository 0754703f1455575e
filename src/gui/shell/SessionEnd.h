#pragma once

// SIGTERM and SIGHUP (logout, shutdown) reach the event loop as a signal: the handler only
// writes a byte to a pipe, and a socket notifier on the pipe's other end emits
// sessionEnding() on the main thread, where the window ends through its close sequence.

#include <QObject>

class QSocketNotifier;

namespace orv {

class SessionEndNotifier : public QObject {
  Q_OBJECT

 public:
  // Installs the handlers; one notifier at a time (a second one takes them over).
  explicit SessionEndNotifier(QObject* parent = nullptr);
  ~SessionEndNotifier() override;  // restores the default handlers

 signals:
  void sessionEnding(int signalNumber);

 private:
  void ReadSignal();

  int pipe_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace orv
