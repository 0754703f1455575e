#pragma once

// Whether the desktop is dark: its windows darker than their text.

#include <QPalette>

#include "editor/ColourScheme.h"

namespace orv {

TColourScheme SchemeOf(const QPalette& palette);

}  // namespace orv
