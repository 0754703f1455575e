#pragma once

// Running programs in the Qt program: the running subsystem bound to the main window, the
// editor's endpoints watched by the event loop, and the security tool shown as a dialog.
// Made once the main window has started; it lives as long as the window.

#include <QObject>
#include <chrono>
#include <memory>
#include <vector>

#include "macros/ExecutionSubsystem.h"

class QSocketNotifier;

namespace orv {

class ListeningEndpoint;
class MainWindow;
class Ui;

class ExecutionView : public QObject {
  Q_OBJECT

 public:
  ExecutionView(MainWindow& window, Ui& ui, TExecutionOptions options = {});
  ~ExecutionView() override;

  TExecutionSubsystem& Subsystem() { return *subsystem_; }

 private:
  void WatchEndpoints();
  void Serve(ListeningEndpoint& endpoint, QSocketNotifier& notifier);
  void LimitRepaints();

  static constexpr std::chrono::milliseconds kRepaintInterval{16};

  MainWindow& window_;
  Ui& ui_;
  std::unique_ptr<TExecutionSubsystem> subsystem_;
  std::vector<QSocketNotifier*> notifiers_;
  std::chrono::steady_clock::time_point lastRepaint_{};
  bool repaintHeld_ = false;
};

}  // namespace orv
