#pragma once

// What each language mode decides in the window: the caption word, the file dialogs' filter
// and default extension (the highlighter is attached by the main window).

#include <string>
#include <string_view>

#include "shell/host/LanguageMode.h"

namespace orv {

struct TModeTraits {
  std::string modeName;    // "おるばんた" / "るみら": the caption word
  std::string filter;      // open and save dialogs after a switch
  std::string defaultExt;  // "ovt" / "lumi"
};

const TModeTraits& ModeTraits(TLanguageMode mode);

// ".LUMI" (any case) is Lumira; every other extension, or none, is Orvanta.
TLanguageMode ModeOfFileName(std::string_view fileName);

}  // namespace orv
