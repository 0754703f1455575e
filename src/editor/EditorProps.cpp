/*
 * Saves and loads editor properties as string key/value pairs, driven by one table pairing each
 * key with a type tag and an accessor that returns the member's address. ToKeyValues writes every
 * table entry in table order. FromKeyValues matches incoming keys to table entries, parses
 * integers strictly and checks them against per-type limits and kRanges. Any value that fails
 * either check is skipped, so the current property keeps its value. Font height converts between
 * pixels and points at 96 pixels per inch.
 */
#include "editor/EditorProps.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace orv {

namespace {

constexpr int kPixelsPerInch = 96;

// One table drives both directions, so a property cannot be written and then forgotten on
// reading.
struct TField {
  const char* Key;
  // The tag picks the type the address is cast back to: int for Int and Colour, bool for Bool,
  // std::uint8_t for Style and std::string for Text. It must match the member's real type, because
  // At casts without any check.
  enum { Int, Bool, Colour, Style, Text } Type;
  void* (*Member)(TEditorProps&);
};

// The lambda captures nothing, so it converts to the plain function pointer stored in Member.
#define ORV_FIELD(key, type, member)                                      \
  TField {                                                                \
    key, TField::type, [](TEditorProps& p) -> void* { return &p.member; } \
  }

const TField kFields[] = {
    ORV_FIELD("Font.Name", Text, FontName),
    ORV_FIELD("Font.Height", Int, FontHeight),
    ORV_FIELD("Font.Style", Style, FontStyle),
    ORV_FIELD("Color.Text", Colour, TextColor),
    ORV_FIELD("Color.Back", Colour, BackColor),
    ORV_FIELD("Color.Selection", Colour, SelectionColor),
    ORV_FIELD("Color.SelectionBk", Colour, SelectionBkColor),
    ORV_FIELD("Color.LineNumber", Colour, LineNumberColor),
    ORV_FIELD("Color.LineNumberBk", Colour, LineNumberBkColor),
    ORV_FIELD("Color.Ruler", Colour, RulerColor),
    ORV_FIELD("Color.RulerBk", Colour, RulerBkColor),
    ORV_FIELD("Color.Mark", Colour, MarkColor),
    ORV_FIELD("Color.Underline", Colour, UnderlineColor),
    ORV_FIELD("Color.RowMark", Colour, RowMarkColor),
    ORV_FIELD("Reserve.Color", Colour, Reserve.Color),
    ORV_FIELD("Reserve.BkColor", Colour, Reserve.BkColor),
    ORV_FIELD("Reserve.Style", Style, Reserve.Style),
    ORV_FIELD("Comment.Color", Colour, Comment.Color),
    ORV_FIELD("Comment.BkColor", Colour, Comment.BkColor),
    ORV_FIELD("Comment.Style", Style, Comment.Style),
    ORV_FIELD("Int.Color", Colour, Int.Color),
    ORV_FIELD("Int.BkColor", Colour, Int.BkColor),
    ORV_FIELD("Int.Style", Style, Int.Style),
    ORV_FIELD("Str.Color", Colour, Str.Color),
    ORV_FIELD("Str.BkColor", Colour, Str.BkColor),
    ORV_FIELD("Str.Style", Style, Str.Style),
    ORV_FIELD("Symbol.Color", Colour, Symbol.Color),
    ORV_FIELD("Symbol.BkColor", Colour, Symbol.BkColor),
    ORV_FIELD("Symbol.Style", Style, Symbol.Style),
    ORV_FIELD("Margin.Left", Int, LeftMargin),
    ORV_FIELD("Margin.Top", Int, TopMargin),
    ORV_FIELD("Margin.Row", Int, RowSpacing),
    ORV_FIELD("Show.LineNumbers", Bool, ShowLineNumbers),
    ORV_FIELD("Show.Ruler", Bool, ShowRuler),
    ORV_FIELD("Show.EofMark", Bool, ShowEofMark),
    ORV_FIELD("Show.RetMark", Bool, ShowRetMark),
    ORV_FIELD("Show.WrapMark", Bool, ShowWrapMark),
    ORV_FIELD("Show.TabMark", Bool, ShowTabMark),
    ORV_FIELD("Show.Underline", Bool, ShowUnderline),
    ORV_FIELD("Show.HScrollBar", Bool, ShowHScrollBar),
    ORV_FIELD("Show.VScrollBar", Bool, ShowVScrollBar),
    ORV_FIELD("Tab.Width", Int, TabWidth),
    ORV_FIELD("Tab.InsertsTab", Bool, TabKeyInsertsTab),
    ORV_FIELD("Caret.AutoIndent", Bool, AutoIndent),
    ORV_FIELD("Caret.BackSpaceUnIndent", Bool, BackSpaceUnIndent),
    ORV_FIELD("Caret.FreeCaret", Bool, FreeCaret),
    ORV_FIELD("Caret.NextLine", Bool, NextLine),
    ORV_FIELD("Caret.RowSelect", Bool, RowSelect),
    ORV_FIELD("Wrap.Enabled", Bool, WordWrap),
    ORV_FIELD("Wrap.Width", Int, WrapWidth),
    ORV_FIELD("Undo.Limit", Int, UndoLimit),
};

#undef ORV_FIELD

// Sane ranges: a hand-edited section must not make the view unusable.
struct TRange {
  const char* Key;
  int Min, Max;
};
// Only Int fields consult this table; an Int key not listed here accepts any 32-bit value.
const TRange kRanges[] = {
    {"Font.Height", 4, 200},  {"Margin.Left", 0, 200}, {"Margin.Top", 0, 200},
    {"Margin.Row", 0, 100},   {"Tab.Width", 1, 32},    {"Wrap.Width", 8, 10000},
    {"Undo.Limit", 1, 10000},
};

std::optional<long long> ParseInteger(std::string_view text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  // The whole string must be a number: "12a", an empty string, leading spaces, a leading '+' or an
  // overflowing value all give nullopt.
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

template <typename T>
T& At(TEditorProps& props, const TField& field) {
  return *static_cast<T*>(field.Member(props));
}
template <typename T>
const T& At(const TEditorProps& props, const TField& field) {
  // Const is cast away only to call the accessor, which just takes an address; the result is
  // handed back as a const reference.
  return *static_cast<const T*>(field.Member(const_cast<TEditorProps&>(props)));
}

}  // namespace

int TEditorProps::FontSizePoints() const {
  // Example: 16 pixels give 16 * 72 / 96 = 12 points.
  return static_cast<int>(std::lround(FontHeight * 72.0 / kPixelsPerInch));
}

void TEditorProps::SetFontSizePoints(int points) {
  // Zero or negative sizes are ignored. Example: 10 points give 13.33, rounded to 13 pixels.
  if (points <= 0) return;
  FontHeight = static_cast<int>(std::lround(points * static_cast<double>(kPixelsPerInch) / 72.0));
}

std::vector<std::pair<std::string, std::string>> TEditorProps::ToKeyValues() const {
  std::vector<std::pair<std::string, std::string>> values;
  for (const TField& field : kFields) {
    std::string value;
    switch (field.Type) {
      case TField::Int:
      case TField::Colour:
        value = std::to_string(At<int>(*this, field));
        break;
      case TField::Bool:
        value = At<bool>(*this, field) ? "1" : "0";
        break;
      case TField::Style:
        // The byte is promoted to int, so it is written as a number rather than as a character.
        value = std::to_string(At<std::uint8_t>(*this, field));
        break;
      case TField::Text:
        value.append(At<std::string>(*this, field));
        break;
    }
    values.emplace_back(field.Key, std::move(value));
  }
  return values;
}

// Keys not in the table are ignored. A key given twice is applied in order, so the later valid
// value wins.
void TEditorProps::FromKeyValues(const std::vector<std::pair<std::string, std::string>>& values) {
  for (const auto& [key, text] : values) {
    for (const TField& field : kFields) {
      if (key != field.Key) continue;
      if (field.Type == TField::Text) {
        // An empty text value leaves the current one unchanged.
        if (!text.empty()) At<std::string>(*this, field).assign(text.data(), text.size());
        break;
      }
      auto number = ParseInteger(text);
      if (!number) break;
      switch (field.Type) {
        case TField::Int: {
          // The range defaults to full 32-bit int unless kRanges lists the key. Example:
          // "Tab.Width" set to "40" is rejected against 1 to 32.
          long long low = INT32_MIN, high = INT32_MAX;
          for (const TRange& range : kRanges) {
            if (key == range.Key) low = range.Min, high = range.Max;
          }
          if (*number >= low && *number <= high) At<int>(*this, field) = static_cast<int>(*number);
          break;
        }
        case TField::Colour:
          // Colours are accepted from 0 through clNone.
          if (*number >= 0 && *number <= clNone) At<int>(*this, field) = static_cast<int>(*number);
          break;
        case TField::Bool:
          // Only "0" and "1" are accepted for flags.
          if (*number == 0 || *number == 1) At<bool>(*this, field) = *number == 1;
          break;
        case TField::Style:
          // Styles are accepted only from 0 to 15.
          if (*number >= 0 && *number <= 15)
            At<std::uint8_t>(*this, field) = static_cast<std::uint8_t>(*number);
          break;
        case TField::Text:
          break;
      }
      // Stops at the first table entry matching the key.
      break;
    }
  }
}

}  // namespace orv
