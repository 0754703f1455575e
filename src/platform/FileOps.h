#pragma once

// The small file routines the forms share. None of them throws: they report failure as
// false, as their callers expect.

#include <string>
#include <string_view>
#include <vector>

namespace orv {

// A file's text as the editor holds it: line breaks (CR LF, LF or CR) made CR LF, and cut
// before the first Ctrl+Z (byte 26).
std::string TextFromFileBytes(std::string_view bytes);
// A text as lines for a file: every line followed by CR LF (a final line break adds no
// empty line, an empty text stays empty). A byte 26 inside the text is kept.
std::string TextAsLines(std::string_view text);

// The lines of a text split at CR LF, LF or CR; a final line break adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

// Copies every file of the pattern's folder whose name matches the pattern's file part ("*"
// any run, "?" one character) into the target folder, overwriting. False when either argument
// is empty or a copy fails.
bool CopyFiles(std::string_view sourcePattern, std::string_view targetFolder);
// Writes the text as lines (each ended by CR LF). False on any error.
bool SaveText(std::string_view file, std::string_view text);
// Reads the file's text. False on any error.
bool LoadText(std::string_view file, std::string& text);

// The folder that files of the program are written to: the application folder when it is
// writable, otherwise $XDG_CONFIG_HOME/orvedit/ (~/.config/orvedit/), created on demand.
// Both end in the path delimiter.
std::string WritableDataFolder(std::string_view appPath);
// The folder of the running program (AppPath), ending in the delimiter.
std::string ProgramFolder();

}  // namespace orv
