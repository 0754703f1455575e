#pragma once

// Commands turned into text at the caret: the call form of the language for a command chosen in
// the command tab, and the arguments completed for a command already typed. Both work from the
// word information line, never from the table.

#include <optional>
#include <string>
#include <string_view>

#include "shell/host/LanguageMode.h"

namespace orv {

class TWordInfo;

struct TInsertion {
  std::string text;
  // The caret goes back to the start of the text, where the first argument is typed.
  bool caretBack = false;
};

// Orvanta: "Aを、表示。", "関数(,)" for "?" templates; Lumira: the first "|" alternative
// without its "{...}" groups, then the delimiter and the name. A variable inserts its name.
TInsertion CommandInsertion(const TWordInfo& info, TLanguageMode mode, std::string_view delimiter);

// The arguments of a typed word put in front of it ("Sを、表示"); "?" gives "word(?)".
// Nothing when the template has nothing to put.
std::optional<TInsertion> ArgumentCompletion(std::string_view args, std::string_view word,
                                             std::string_view delimiter);

}  // namespace orv
