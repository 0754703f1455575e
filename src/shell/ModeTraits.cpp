/*
 * Chooses a language mode's caption word, dialog filter and default extension, and derives a mode
 * from a file's extension.
 */
#include "shell/ModeTraits.h"

#include "foundation/paths.h"
#include "foundation/sjis.h"
#include "shell/Texts.h"

namespace orv {

const TModeTraits& ModeTraits(TLanguageMode mode) {
  static const TModeTraits orvanta{texts::kOrvantaName, texts::kOrvantaFilter, "ovt"};
  static const TModeTraits lumira{texts::kLumiraName, texts::kLumiraFilter, "lumi"};
  // Every mode other than Lumira gets Orvanta's traits.
  return mode == TLanguageMode::Lumira ? lumira : orvanta;
}

TLanguageMode ModeOfFileName(std::string_view fileName) {
  // "a.Lumi" becomes ".LUMI", which gives Lumira; "a.txt" gives Orvanta.
  return ToUpperMb(ExtractFileExt(fileName)) == ".LUMI" ? TLanguageMode::Lumira
                                                        : TLanguageMode::Orvanta;
}

}  // namespace orv
