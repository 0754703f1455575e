#include "gui/ExecutionView.h"

#include <QSocketNotifier>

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
  subsystem_->Runner().ProcessPending(endpoint);
  window_.Refresh();
  notifier.setEnabled(true);
}

}  // namespace orv
