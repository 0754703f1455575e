/*
 * Watches both editors and their viewports for key presses, key releases and double clicks, and
 * after each one queues a single status-bar update that copies the form's status text into the
 * window's status label.
 */
#include "gui/editing/EditingView.h"

#include <QEvent>
#include <QLabel>

#include "gui/EditorWidget.h"
#include "gui/bindings/QtUi.h"
#include "gui/shell/MainWindow.h"

namespace orv {

EditingView::EditingView(MainWindow& window) : QObject(&window), window_(window) {
  for (EditorWidget* editor : {window.MainEditor(), window.SubEditor()}) {
    editor->installEventFilter(this);
    // The viewport gets the mouse events of the text area, so a double click reaches this filter
    // only through it.
    editor->viewport()->installEventFilter(this);
  }
}

bool EditingView::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonDblClick:
      // After the editor has handled the event.
      if (!pending_) {
        // pending_ folds a burst of events into one queued call, and ShowStatus clears it when it
        // runs.
        pending_ = true;
        QMetaObject::invokeMethod(this, &EditingView::ShowStatus, Qt::QueuedConnection);
      }
      break;
    default:
      break;
  }
  // The event is not consumed here, so the editor still handles it in full.
  return QObject::eventFilter(watched, event);
}

void EditingView::ShowStatus() {
  pending_ = false;
  const QString text = ToQString(window_.Form().StatusText());
  if (window_.StatusLabel()->text() != text) window_.StatusLabel()->setText(text);
}

}  // namespace orv
