/*
 * Chooses the dark scheme when the palette's window background is less light than its text; equal
 * lightness counts as light.
 */
#include "gui/DesktopScheme.h"

namespace orv {

TColourScheme SchemeOf(const QPalette& palette) {
  return palette.color(QPalette::Window).lightness() <
                 palette.color(QPalette::WindowText).lightness()
             ? TColourScheme::Dark
             : TColourScheme::Light;
}

}  // namespace orv
