#pragma once

// The one QApplication of the GUI test executable, made on first use (offscreen unless the
// environment names another platform). With ORV_DARK_PALETTE set it has the palette of a dark
// desktop (for the screenshots of scripts/screenshots.sh).

#include <QApplication>
#include <QPalette>

namespace orv::test {

QApplication& TestApp();

// A dark desktop's palette: windows and fields darker than their text.
QPalette DarkDesktopPalette();

}  // namespace orv::test
