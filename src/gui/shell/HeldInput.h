#pragma once

// While a document is read or written the window takes no input, yet keeps painting. This
// filter, on the application while it holds, keeps back every key, mouse, wheel, shortcut and
// input-method event (whatever widget it is addressed to) and sends them on, in their order,
// once it lets go. Drags are refused meanwhile: a drop cannot wait.

#include <QObject>
#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

class QEvent;

namespace orv {

class HeldInput : public QObject {
  Q_OBJECT

 public:
  explicit HeldInput(QObject* parent = nullptr);
  ~HeldInput() override;

  // true: from now on input is held. false: the held input is posted to its receivers.
  void Hold(bool hold);
  bool Holding() const { return holding_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
  bool holding_ = false;
};

}  // namespace orv
