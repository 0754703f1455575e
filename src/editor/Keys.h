#pragma once

// Key codes and shift states of the editor's key events: the virtual-key numbers of the
// platform the forms were designed on, so handlers compare with the codes they know.

#include <cstdint>

namespace orv {

enum : int {
  vkBack = 0x08,
  vkTab = 0x09,
  vkReturn = 0x0D,
  vkShift = 0x10,
  vkControl = 0x11,
  vkMenu = 0x12,  // Alt
  vkEscape = 0x1B,
  vkSpace = 0x20,
  vkPrior = 0x21,  // Page Up
  vkNext = 0x22,   // Page Down
  vkEnd = 0x23,
  vkHome = 0x24,
  vkLeft = 0x25,
  vkUp = 0x26,
  vkRight = 0x27,
  vkDown = 0x28,
  vkInsert = 0x2D,
  vkDelete = 0x2E,
  // '0'..'9' and 'A'..'Z' are their ASCII codes.
  vkF1 = 0x70,
  vkF12 = 0x7B,
};

using TShiftState = std::uint8_t;
enum : TShiftState { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

}  // namespace orv
