#pragma once

// The one QApplication of the GUI test executable, made on first use (offscreen unless the
// environment names another platform).

#include <QApplication>

namespace orv::test {

QApplication& TestApp();

}  // namespace orv::test
