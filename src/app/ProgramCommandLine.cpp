/*
 * Splits the raw argument vector into Qt's arguments and the documents to open, or answers --help,
 * --version and bad options at once with an exit code. Options are matched in either single- or
 * double-dash spelling, and a Qt option that takes a value consumes the next argument with it.
 */
#include "app/ProgramCommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace orv {

namespace {

// Qt's own options (QGuiApplication and the xcb platform) that take a value, and those that
// do not; either spelling, "-style" or "--style", is Qt's.
constexpr std::array<std::string_view, 12> kQtOptionsWithValue = {
    "-platform",        "-platformpluginpath",
    "-platformtheme",   "-plugin",
    "-qwindowgeometry", "-qwindowicon",
    "-qwindowtitle",    "-style",
    "-stylesheet",      "-session",
    "-display",         "-geometry"};
constexpr std::array<std::string_view, 5> kQtFlags = {"-reverse", "-widgetcount", "-nograb",
                                                      "-dograb", "-sync"};

// Drops one leading dash only: "--style" becomes "-style", while "---style" becomes "--style" and
// matches nothing.
std::string_view SingleDash(std::string_view arg) {
  if (arg.starts_with("--")) arg.remove_prefix(1);
  return arg;
}

bool Among(std::string_view arg, const auto& names) {
  return std::find(names.begin(), names.end(), SingleDash(arg)) != names.end();
}

}  // namespace

std::string ProgramUsage() {
  return "usage: orvedit [--] [DOCUMENT]\n"
         "       orvedit --make-exe KIND SCRIPT OUTPUT [--use-path] [FILE...]\n"
         "       orvedit --pack-list FILE\n"
         "       orvedit --pack-extract FILE DIR\n"
         "       orvedit --help | --version\n"
         "\n"
         "DOCUMENT        a script or text file to open in the editor; after \"--\" its name\n"
         "                may begin with \"-\"\n"
         "--make-exe      builds a distributable program from SCRIPT without a window;\n"
         "                KIND: orvanta, orvanta-mini, lumira-rich, lumira-simple, lumira-console\n"
         "--pack-list     lists the entries of the pack appended to FILE\n"
         "--pack-extract  writes the entries of FILE's pack below DIR\n"
         "--help          prints this text\n"
         "--version       prints the program's version\n";
}

TProgramCommandLine ParseProgramCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                            std::ostream& err) {
  TProgramCommandLine line;
  // argv[0], or "orvedit" when the vector is empty, always comes first, so qtArguments is never
  // empty.
  line.qtArguments.push_back(args.empty() ? std::string("orvedit") : args.front());
  bool options = true;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-", anything not starting with a dash, and every argument after "--" (a second "--"
    // included) is a document.
    if (!options || arg == "-" || !arg.starts_with('-')) {
      line.documents.push_back(arg);
    } else if (arg == "--") {
      options = false;
    } else if (arg == "--help" || arg == "-h") {
      // Returns at once, so any later arguments are neither checked nor kept.
      out << ProgramUsage();
      line.exitCode = 0;
      return line;
    } else if (arg == "--version") {
      out << "orvedit " << ORV_VERSION << '\n';
      line.exitCode = 0;
      return line;
    } else if (Among(arg, kQtFlags)) {
      // The argument is passed on in the spelling given, so "--sync" stays "--sync".
      line.qtArguments.push_back(arg);
    } else if (Among(arg, kQtOptionsWithValue) && i + 1 < args.size()) {
      line.qtArguments.push_back(arg);
      line.qtArguments.push_back(args[++i]);
    } else {
      // Reached for an unknown option, or for a value option with nothing after it, such as a
      // trailing "-style".
      const char* fault =
          Among(arg, kQtOptionsWithValue) ? "option needs a value: " : "unknown option: ";
      err << "orvedit: " << fault << arg << '\n' << ProgramUsage();
      line.exitCode = kCommandLineMisuse;
      return line;
    }
  }
  // No exitCode is set, so the caller goes on to open a window.
  return line;
}

}  // namespace orv
