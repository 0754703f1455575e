#pragma once

// The modes of the orvedit program that need no window and no display, for scripts and CI:
//   --pack-list FILE        one line per pack entry: name (UTF-8), offset, size and flag
//   --pack-extract FILE DIR the deciphered entries written below DIR
//   --make-exe KIND SCRIPT OUTPUT [--use-path] [FILE...]
//                           the make-executable dialog's build, SCRIPT taking the place of
//                           the editor's text
// Texts reach the terminal as UTF-8.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace orv {

// `args` are the program's arguments after its name, as the OS gives them (UTF-8); `appPath`
// is the application folder (Shift-JIS, ending in the delimiter) the bases are taken from.
// The exit code of the mode; nothing when the arguments ask for none of these modes.
// Whether the arguments ask for one of these modes.
bool IsBuilderCommandLine(const std::vector<std::string>& args);

std::optional<int> RunBuilderCommandLine(const std::vector<std::string>& args,
                                         const std::string& appPath, std::ostream& out,
                                         std::ostream& err);

}  // namespace orv
