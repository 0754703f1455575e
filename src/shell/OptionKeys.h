#pragma once

// The options in section "frmOrvedit" of the settings file: one table maps each key to its
// field of TOptions, in the order the keys are written on exit (which fixes the layout of a new
// file). A value that is not a number reads as the key's default.

#include <string>

#include "shell/host/Options.h"

namespace orv {

class TIniFileEx;

inline constexpr const char* kMainSection = "frmOrvedit";
inline constexpr const char* kEditorSection = "TEditor";

// The defaults the design gives: font and colours of the main editor, the window's width.
TOptions DefaultOptions(const std::string& fontName, int fontSize, int fontColor, int editColor,
                        int windowWidth);

// Reads every key into its field, each with its default when absent or not a number; the
// fields without a key keep the defaults'. `arg_delimiter` is taken as stored (the caller
// turns an empty value into a blank).
TOptions ReadOptions(const TIniFileEx& ini, const TOptions& defaults);

// Writes every key after the window position, in the table's order. Throws orv::Error when the
// file cannot be written.
void WriteOptions(TIniFileEx& ini, const TOptions& options);

}  // namespace orv
