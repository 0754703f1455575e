#pragma once

// Whether the desktop is dark: its windows darker than their text.

#include <QColor>
#include <QPalette>

#include "editor/ColourScheme.h"

namespace orv {

TColourScheme SchemeOf(const QPalette& palette);

// A row of the striped lists (search results, clipboard history): selected blue with white
// text, the others `lightOdd` and white by turns with black text; on a dark desktop the
// palette's highlight and dark stripes instead.
struct TStripedRow {
  QColor background;
  QColor text;
  QColor faint;  // what a row says on the side (the search results' line numbers)
};
TStripedRow StripedRowColours(const QPalette& palette, bool selected, bool odd, QColor lightOdd);

}  // namespace orv
