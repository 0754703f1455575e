/*
 * Turns SIGTERM and SIGHUP into a Qt signal. The constructor opens a non-blocking pipe, hands its
 * write end to the handler through a file-scope variable, and watches the read end with a socket
 * notifier. ReadSignal then drains the pipe on the main thread.
 */
#include "gui/shell/SessionEnd.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace orv {

namespace {

// -1 means no notifier is installed. The handler writes only when this holds a descriptor.
volatile sig_atomic_t writeEnd = -1;

extern "C" void OnSessionSignal(int signalNumber) {
  // write() inside a handler may change errno under the interrupted code, so it is put back at the
  // end.
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signalNumber);
  if (writeEnd >= 0) {
    // Nothing to do when the pipe is full: an end is already on its way.
    [[maybe_unused]] ssize_t written = write(writeEnd, &byte, 1);
  }
  errno = saved;
}

void SetHandler(int signalNumber, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signalNumber, &action, nullptr);
}

}  // namespace

SessionEndNotifier::SessionEndNotifier(QObject* parent) : QObject(parent) {
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  writeEnd = pipe_[1];
  notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &SessionEndNotifier::ReadSignal);
  SetHandler(SIGTERM, OnSessionSignal);
  SetHandler(SIGHUP, OnSessionSignal);
}

SessionEndNotifier::~SessionEndNotifier() {
  if (pipe_[0] < 0) return;
  // A later notifier may have taken over writeEnd. Its handlers are left in place then.
  if (writeEnd == pipe_[1]) {
    SetHandler(SIGTERM, SIG_DFL);
    SetHandler(SIGHUP, SIG_DFL);
    writeEnd = -1;
  }
  delete notifier_;
  close(pipe_[0]);
  close(pipe_[1]);
}

void SessionEndNotifier::ReadSignal() {
  unsigned char byte = 0;
  int last = 0;
  while (read(pipe_[0], &byte, 1) == 1) last = byte;
  if (last != 0) emit sessionEnding(last);
}

}  // namespace orv
