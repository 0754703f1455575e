#include "gui/ExecutionView.h"

#include <QSocketNotifier>
#include <QTimer>

#include "gui/MainWindow.h"
#include "gui/SecurityToolDialog.h"
#include "platform/ListeningEndpoint.h"

namespace orv {

ExecutionView::ExecutionView(MainWindow& window, Ui& ui, TExecutionOptions options)
    : window_(window),
      ui_(ui),
      subsystem_(std::make_unique<TExecutionSubsystem>(window.Form(), ui, std::move(options))) {
  subsystem_->ShowSecurityTool = [this](TfrmSecurityTool& tool) {
    SecurityToolDialog dialog(tool, ui_, &window_);
    dialog.exec();
  };
  WatchEndpoints();
  window_.Refresh();
}

ExecutionView::~ExecutionView() {
  for (QSocketNotifier* notifier : notifiers_) notifier->setEnabled(false);
  if (repaintHeld_) window_.setUpdatesEnabled(true);
}

void ExecutionView::WatchEndpoints() {
  for (ListeningEndpoint* endpoint : subsystem_->Runner().Endpoints()) {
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
  LimitRepaints();
  subsystem_->Runner().ProcessPending(endpoint);
  if (!repaintHeld_) window_.Refresh();
  notifier.setEnabled(true);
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
