/*
 * Decides from a palette whether the desktop is dark, and picks the colours of striped list rows
 * for each case.
 */
#include "gui/bindings/DesktopScheme.h"

namespace orv {

// Window lightness 40 against text 220 gives Dark; equal lightness counts as Light.
TColourScheme SchemeOf(const QPalette& palette) {
  return palette.color(QPalette::Window).lightness() <
                 palette.color(QPalette::WindowText).lightness()
             ? TColourScheme::Dark
             : TColourScheme::Light;
}

TStripedRow StripedRowColours(const QPalette& palette, bool selected, bool odd, QColor lightOdd) {
  if (SchemeOf(palette) == TColourScheme::Dark) {
    if (selected) {
      return {palette.color(QPalette::Highlight), palette.color(QPalette::HighlightedText),
              palette.color(QPalette::HighlightedText)};
    }
    // Dark: odd rows take a fixed dark stripe, even rows the palette's base, with a fixed grey for
    // the faint text.
    return {odd ? QColor(0x33, 0x31, 0x26) : palette.color(QPalette::Base),
            palette.color(QPalette::Text), QColor(0x9A, 0x9A, 0x9A)};
  }
  // The light scheme ignores the palette entirely.
  if (selected) return {QColor(0, 0, 255), QColor(Qt::white), QColor(192, 192, 192)};
  return {odd ? lightOdd : QColor(Qt::white), QColor(Qt::black), QColor(192, 192, 192)};
}

}  // namespace orv
