#include "editor/ColourScheme.h"

#include <cmath>
#include <utility>

namespace orv {

namespace {

constexpr TColor Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

constexpr TColor kTeal = Rgb(0, 128, 128);

constexpr TColourPair kDark[] = {
    {clWhite, Rgb(0x1E, 0x1F, 0x22)},   // the text area's background
    {clBlack, Rgb(0xDC, 0xDC, 0xDC)},   // text, line numbers, the ruler's marks
    {clSilver, Rgb(0x2B, 0x2D, 0x30)},  // the gutter and the ruler
    {clMaroon, Rgb(0xF4, 0xA6, 0xA0)},  // comments, {} regions
    {clGreen, Rgb(0x7E, 0xCF, 0x7E)},   // numbers
    {clNavy, Rgb(0x8A, 0xB4, 0xF8)},    // strings, the selection, the caret row's underline
    {clBlue, Rgb(0x6C, 0xB6, 0xFF)},    // symbols, members
    {clRed, Rgb(0xFF, 0x7B, 0x72)},     // definition lines, numbered marks
    {kTeal, Rgb(0x4F, 0xD1, 0xC5)},     // end-of-file, line-end, tab and wrap marks
};

double Channel(int value) {
  const double c = value / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(TColor colour) {
  return 0.2126 * Channel(colour & 0xFF) + 0.7152 * Channel((colour >> 8) & 0xFF) +
         0.0722 * Channel((colour >> 16) & 0xFF);
}

}  // namespace

TColor ShownColour(TColor colour, TColourScheme scheme) {
  if (scheme == TColourScheme::Light) return colour;
  for (const TColourPair& pair : kDark) {
    if (pair.light == colour) return pair.dark;
  }
  return colour;
}

std::span<const TColourPair> DarkColourPairs() { return kDark; }

double ContrastRatio(TColor a, TColor b) {
  double lighter = Luminance(a), darker = Luminance(b);
  if (lighter < darker) std::swap(lighter, darker);
  return (lighter + 0.05) / (darker + 0.05);
}

}  // namespace orv
