/*
 * Builds the text put at the caret from a word information line. A variable inserts its name,
 * Orvanta mode builds a call form from the argument template, and other modes take the template's
 * first alternative. ArgumentCompletion puts a typed word's arguments before it.
 */
#include "reference/Insertion.h"

#include "foundation/cp932.h"
#include "foundation/sjis.h"
#include "platform/IniFile.h"
#include "reference/WordInfo.h"

namespace orv {

namespace {

constexpr int kMaxOptionalGroups = 6;

bool Contains(std::string_view text, std::string_view part) { return PosFrom(part, text, 1) > 0; }

// The "?" places removed; whether there were any.
bool TakeOutPlaces(std::string& text) {
  if (!Contains(text, "?")) return false;
  text = ReplaceText(text, "?", "", true);
  return true;
}

// Each pass removes one group, '{' through '}': "A{B}C" gives "AC". An unclosed group is cut to
// the end, and a seventh group stays.
std::string WithoutOptionalGroups(std::string args) {
  for (int i = 0; i < kMaxOptionalGroups; ++i) {
    const int open = PosFrom("{", args, 1);
    if (open == 0) break;
    const int close = PosFrom("}", args, open);
    // An unclosed group runs to the end of the template.
    const std::size_t end = close == 0 ? args.size() : static_cast<std::size_t>(close);
    args.erase(static_cast<std::size_t>(open - 1), end - static_cast<std::size_t>(open - 1));
  }
  return args;
}

TInsertion OrvantaForm(const std::string& name, std::string args, std::string_view delimiter) {
  static const std::string wideSpace = Sjis("　");
  static const std::string period = Sjis("。");
  if (args == wideSpace) args.clear();
  TInsertion insertion;
  if (args.empty()) {
    insertion.text = name + period;
  } else if (args == "?" || args == "?,?" || args == "?,?,?" || args == "?,?,?,?") {
    insertion.text = name + "(" + args + ")";
  } else {
    insertion.text = args + "," + name + period;
  }
  if (!Contains(insertion.text, "(")) {
    insertion.text = ReplaceText(insertion.text, ",", delimiter, true);
  }
  insertion.caretBack = TakeOutPlaces(insertion.text);
  return insertion;
}

TInsertion LumiraForm(const std::string& name, std::string args, std::string_view delimiter) {
  args = CutToken("|", args);
  args = WithoutOptionalGroups(std::move(args));
  // The caret always goes back, whether or not the template had places.
  return {args + std::string(delimiter) + name, true};
}

}  // namespace

TInsertion CommandInsertion(const TWordInfo& info, TLanguageMode mode, std::string_view delimiter) {
  const std::string& name = info.Name();
  if (Contains(info.After(3), VariableLabel())) return {name, false};
  if (mode == TLanguageMode::Orvanta) return OrvantaForm(name, info.Args(), delimiter);
  return LumiraForm(name, info.Args(), delimiter);
}

std::optional<TInsertion> ArgumentCompletion(std::string_view args, std::string_view word,
                                             std::string_view delimiter) {
  // "?" alone keeps its place inside the parentheses and does not move the caret. A template that
  // is empty once its places are gone gives nothing.
  if (args == "?") return TInsertion{std::string(word) + "(?)", false};
  std::string text = ReplaceText(args, ",", delimiter, true);
  const bool caretBack = TakeOutPlaces(text);
  if (text.empty()) return std::nullopt;
  return TInsertion{text + std::string(delimiter) + std::string(word), caretBack};
}

}  // namespace orv
