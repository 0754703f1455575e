/*
 * Copies a window's position and size into its placement only while the window is neither
 * maximised nor minimised.
 */
#include "gui/shell/FormPlacement.h"

#include <QWidget>

#include "platform/IniFile.h"

namespace orv {

void KeepNormalBounds(const QWidget& window, TFormPlacement& placement) {
  if (window.windowState() != Qt::WindowNoState) return;
  placement.left = window.x();
  placement.top = window.y();
  placement.width = window.width();
  placement.height = window.height();
}

}  // namespace orv
