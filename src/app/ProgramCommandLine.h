#pragma once

// The orvedit program's command line before any window exists: --help and --version answer
// on the terminal, the builder's modes run headless, Qt's own options are passed to Qt, and
// everything else is the document to open. Nothing here needs a display.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace orv {

inline constexpr int kCommandLineMisuse = 2;

struct TProgramCommandLine {
  // Set when the program ends without a window: the exit code.
  std::optional<int> exitCode;
  // argv[0] and Qt's own options (-platform xcb, -style fusion, ...), for QApplication.
  std::vector<std::string> qtArguments;
  // The documents named, in order (only the first is opened).
  std::vector<std::string> documents;
};

// The usage text, as --help prints it.
std::string ProgramUsage();

// `args` is the whole argument vector as the OS gives it (argv[0] first). --help, --version
// and an unknown option are answered here (on `out` and `err`); the builder's modes are left
// to the caller, who sees them first. "--" ends the options, so a document whose name begins
// with "-" can follow it.
TProgramCommandLine ParseProgramCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                            std::ostream& err);

}  // namespace orv
