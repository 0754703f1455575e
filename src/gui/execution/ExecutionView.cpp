#include "gui/execution/ExecutionView.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>

#include "execution/Runner.h"
#include "gui/shell/MainWindow.h"
#include "platform/ListeningEndpoint.h"
#include "shell/host/HostRegistries.h"

namespace orv {

ExecutionView::ExecutionView(MainWindow& window, TRunner& runner)
    : window_(window), runner_(runner) {
  // The channel opens once the window has started; its endpoints are watched from then on.
  window_.Form().Host().window.Registries().OnStarted([this] { WatchEndpoints(); });
  connect(&window_, &MainWindow::transferring, this, &ExecutionView::HoldMessages);
}

ExecutionView::~ExecutionView() {
  for (QSocketNotifier* notifier : notifiers_) notifier->setEnabled(false);
  if (repaintHeld_) window_.setUpdatesEnabled(true);
}

void ExecutionView::WatchEndpoints() {
  for (ListeningEndpoint* endpoint : runner_.Endpoints()) {
    auto* notifier = new QSocketNotifier(endpoint->Fd(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this,
            [this, endpoint, notifier] { Serve(*endpoint, *notifier); });
    notifiers_.push_back(notifier);
  }
}

void ExecutionView::Serve(ListeningEndpoint& endpoint, QSocketNotifier& notifier) {
  // A macro lets pending events run before it returns; the endpoint is not served again from
  // inside that, so a burst of messages is handled one after another, never nested.
  notifier.setEnabled(false);
  serving_.push_back(&notifier);
  LimitRepaints();
  runner_.ProcessPending(endpoint);
  if (!repaintHeld_) window_.Refresh();
  std::erase(serving_, &notifier);
  notifier.setEnabled(!messagesHeld_);
}

void ExecutionView::HoldMessages(bool hold) {
  messagesHeld_ = hold;
  for (QSocketNotifier* notifier : notifiers_) {
    if (std::find(serving_.begin(), serving_.end(), notifier) == serving_.end()) {
      notifier->setEnabled(!hold);
    }
  }
}

// A runtime waits for the answer to each "row" before it runs the line, so drawing the window
// after every message would set the pace of the program. While messages come faster than
// the screen refreshes, the window shows the models and is drawn once per frame interval.
void ExecutionView::LimitRepaints() {
  const auto now = std::chrono::steady_clock::now();
  if (repaintHeld_) return;
  if (now - lastRepaint_ >= kRepaintInterval) {
    lastRepaint_ = now;
    return;
  }
  repaintHeld_ = true;
  window_.setUpdatesEnabled(false);
  QTimer::singleShot(kRepaintInterval, this, [this] {
    repaintHeld_ = false;
    lastRepaint_ = std::chrono::steady_clock::now();
    window_.Refresh();
    window_.setUpdatesEnabled(true);
  });
}

}  // namespace orv
