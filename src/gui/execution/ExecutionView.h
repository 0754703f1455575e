#pragma once

// Running programs in the Qt program: the editor's endpoints watched by the event loop, and
// the window repainted at most once a frame while runtime messages pour in. Made with the
// running subsystem, before the window starts; it lives as long as the window.

#include <QObject>
#include <chrono>
#include <vector>

class QSocketNotifier;

namespace orv {

class ListeningEndpoint;
class MainWindow;
class TRunner;

class ExecutionView : public QObject {
  Q_OBJECT

 public:
  ExecutionView(MainWindow& window, TRunner& runner);
  ~ExecutionView() override;

 private:
  void WatchEndpoints();
  void Serve(ListeningEndpoint& endpoint, QSocketNotifier& notifier);
  void LimitRepaints();
  void HoldMessages(bool hold);

  static constexpr std::chrono::milliseconds kRepaintInterval{16};

  MainWindow& window_;
  TRunner& runner_;
  std::vector<QSocketNotifier*> notifiers_;
  std::chrono::steady_clock::time_point lastRepaint_{};
  bool repaintHeld_ = false;
  // While a document is read or written no message is taken; the endpoints being served
  // stay unwatched until their serving ends.
  bool messagesHeld_ = false;
  std::vector<QSocketNotifier*> serving_;
};

}  // namespace orv
