/*
 * Holds user input while a document is read or written and replays it afterwards. Hold installs
 * the object as an application-wide event filter. The filter refuses drag events, and it stores
 * clones of input events with a guarded pointer to each receiver. Releasing the hold removes the
 * filter and posts the stored events back, in the order they arrived.
 */
#include "gui/shell/HeldInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

namespace orv {

namespace {

// Plain hovering passes through, so the mouse pointer still updates during the hold.
bool IsHeldInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseMove:  // a drag with a button held; hovering changes nothing
      return static_cast<const QMouseEvent&>(event).buttons() != Qt::NoButton;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

bool IsDrag(QEvent::Type type) {
  return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

}  // namespace

HeldInput::HeldInput(QObject* parent) : QObject(parent) {}

// Removes the filter only when it is installed.
HeldInput::~HeldInput() {
  if (holding_) QCoreApplication::instance()->removeEventFilter(this);
}

void HeldInput::Hold(bool hold) {
  if (hold == holding_) return;
  holding_ = hold;
  if (hold) {
    QCoreApplication::instance()->installEventFilter(this);
    return;
  }
  // The filter is removed before reposting, so the replayed events are not caught again.
  QCoreApplication::instance()->removeEventFilter(this);
  // The clones are taken out before posting, so held_ is empty from here on.
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held = std::move(held_);
  held_.clear();
  for (auto& [receiver, event] : held) {
    // A receiver destroyed during the hold drops its events; postEvent takes ownership of each
    // released event.
    if (receiver) QCoreApplication::postEvent(receiver, event.release());
  }
}

bool HeldInput::eventFilter(QObject* watched, QEvent* event) {
  if (IsDrag(event->type())) {
    // Ignoring the drag refuses it; returning true stops it from reaching any widget.
    event->ignore();
    return true;
  }
  if (!IsHeldInput(*event)) return false;
  // The clone is kept and the original is swallowed.
  held_.emplace_back(watched, event->clone());
  return true;
}

}  // namespace orv
