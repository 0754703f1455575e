#pragma once

// The web addresses in the settings file, section "web": read at start-up and written back
// on exit after section "frmOrvedit". Each key absent or empty keeps its default.

#include "shell/host/WebAddresses.h"

namespace orv {

class TIniFileEx;

inline constexpr const char* kWebSection = "web";

TWebAddresses ReadWebAddresses(const TIniFileEx& ini);
// Throws orv::Error when the file cannot be written.
void WriteWebAddresses(TIniFileEx& ini, const TWebAddresses& addresses);

}  // namespace orv
