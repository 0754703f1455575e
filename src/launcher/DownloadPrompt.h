#pragma once

// What the launcher stub says when no runtime is found: it offers to open the runtime's
// download page. The question goes through zenity or kdialog when one is on the search path,
// otherwise to the terminal when standard input is one; with neither its text goes to
// standard error and the answer is No.

#include <string>
#include <string_view>

namespace orv::launcher {

// The program of that name in the folders of the search path; "" when there is none.
std::string FindOnSearchPath(std::string_view name, std::string_view searchPath);

void OfferDownload(std::string_view searchPath);

}  // namespace orv::launcher
