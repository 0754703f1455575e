#pragma once

// What the launcher stub says when no runtime is found: it offers to open the runtime's
// download page. The question goes to the first way of asking that works here: a desktop
// dialog program (zenity, kdialog, yad) when a display answers, the terminal when standard
// input is one, and last a desktop notification (notify-send), which cannot ask, so the answer
// is No. Whatever reaches no person also goes to standard error.

#include <string>
#include <string_view>

namespace orv::launcher {

// The program of that name in the folders of the search path; "" when there is none.
std::string FindOnSearchPath(std::string_view name, std::string_view searchPath);

// Whether the desktop's display server accepts a connection: the Wayland socket
// ($WAYLAND_DISPLAY, in $XDG_RUNTIME_DIR unless absolute) or the X server of $DISPLAY (its
// local socket; a display on another host is taken as present).
bool DisplayReachable();

void OfferDownload(std::string_view searchPath);

}  // namespace orv::launcher
