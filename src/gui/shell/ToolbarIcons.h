#pragma once

// The pictures of the main image list (imgsMain): New, Open, Save, Undo, Cut, Copy, Paste,
// Run, Stop, Pause. Taken from the desktop's icon theme; drawn here when the theme has none,
// so the toolbar never shows empty buttons.

#include <QIcon>

namespace orv {

inline constexpr int kMainImageCount = 10;

// The desktop theme's icon, or the built-in picture; an empty icon outside 0-9.
QIcon MainImage(int index);
// The built-in picture alone (for tests and for a theme that lacks an icon).
QIcon BuiltInMainImage(int index);

}  // namespace orv
