#pragma once

// The bounds a window keeps in the settings file: those of its normal state.

class QWidget;

namespace orv {

struct TFormPlacement;

// Takes the window's position and size into `placement` while it is in the normal state; a
// maximised or minimised window leaves the bounds it had.
void KeepNormalBounds(const QWidget& window, TFormPlacement& placement);

}  // namespace orv
