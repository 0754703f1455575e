#pragma once

// The kinds of program the builder makes, in the dialog's order: which base program of the
// application folder the pack is joined to, which entries it holds, whether they are
// enciphered, and what is said after a build.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct TLibraryEntry {
  std::string path;        // relative to the application folder
  std::string storedName;  // as given to the writer
};

struct TExeKind {
  std::string cliName;    // the headless build's name of the kind
  std::string caption;    // Shift-JIS
  std::string base;       // relative to the application folder
  std::string mainEntry;  // the stored name of the main script
  std::vector<TLibraryEntry> extras;
  std::uint8_t flag = 0;  // given to every entry
  std::string message;    // Shift-JIS, shown after a build
};

inline constexpr int kOrvantaExe = 0, kOrvantaMini = 1, kLumiraRich = 2, kLumiraSimple = 3,
                     kLumiraConsole = 4;

const std::vector<TExeKind>& ExeKinds();
// The kind of a headless build's name; -1 for an unknown one.
int ExeKindByName(std::string_view cliName);

}  // namespace orv
