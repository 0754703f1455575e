/*
 * An event filter on one widget that takes drags of local files and passes the paths convertible
 * by PathFromQString to a callback.
 */
#include "gui/bindings/FileDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "gui/bindings/QtUi.h"

namespace orv {

namespace {

// A missing or empty URL list is rejected, and a single non-local URL rejects the whole drag.
bool LocalFilesOnly(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().isEmpty()) return false;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) return false;
  }
  return true;
}

}  // namespace

// Parented to the target, the filter is deleted along with it.
FileDrop::FileDrop(QWidget& target, std::function<void(std::vector<std::string>)> dropped)
    : QObject(&target), dropped_(std::move(dropped)) {
  target.setAcceptDrops(true);
  target.installEventFilter(this);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
    return QObject::eventFilter(watched, event);
  }
  auto* drop = static_cast<QDropEvent*>(event);
  if (!LocalFilesOnly(drop->mimeData())) return QObject::eventFilter(watched, event);
  drop->acceptProposedAction();
  // Enter and move are consumed here once accepted, so the widget itself never sees them.
  if (type != QEvent::Drop) return true;
  std::vector<std::string> paths;
  for (const QUrl& url : drop->mimeData()->urls()) {
    // Unconvertible paths are skipped; if none remain, the callback is not called but the drop is
    // still consumed.
    if (std::optional<std::string> path = PathFromQString(url.toLocalFile())) {
      paths.push_back(*path);
    }
  }
  if (!paths.empty()) dropped_(std::move(paths));
  return true;
}

}  // namespace orv
