// The dark set of the editor's colours keeps the light set's contrast.

#include "editor/ColourScheme.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orv {
namespace {

// The colour shown for a light-scheme colour when the dark scheme is active.
TColor Dark(TColor light) { return ShownColour(light, TColourScheme::Dark); }

// Black on white reaches the maximum of 21, one colour on itself gives 1, and swapping the two
// colours gives the same ratio.
TEST(ColourScheme, ContrastRatioFollowsWcag) {
  EXPECT_DOUBLE_EQ(ContrastRatio(clBlack, clWhite), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(clWhite, clWhite), 1.0);
  EXPECT_NEAR(ContrastRatio(clNavy, clWhite), 16.0, 0.05);
  EXPECT_DOUBLE_EQ(ContrastRatio(clRed, clWhite), ContrastRatio(clWhite, clRed));
}

// Each colour against the background it is painted on.
TEST(ColourScheme, DarkColoursKeepTheirContrast) {
  constexpr TColor kTeal = 0x808000;
  const struct {
    const char* role;
    TColor text, back;
  } roles[] = {
      {"text", clBlack, clWhite},          {"comment", clMaroon, clWhite},
      {"number", clGreen, clWhite},        {"string", clNavy, clWhite},
      {"symbol", clBlue, clWhite},         {"definition line", clRed, clWhite},
      {"marks", kTeal, clWhite},           {"caret row's underline", clNavy, clWhite},
      {"line numbers", clBlack, clSilver}, {"ruler", clBlack, clSilver},
      {"numbered marks", clRed, clSilver}, {"selection", clWhite, clNavy},
  };
  // The dark pair must reach 4.5 and keep the light pair's ratio up to a cap of 7, so a light pair
  // at 16 needs only 7 in the dark set.
  for (const auto& role : roles) {
    SCOPED_TRACE(role.role);
    const double light = ContrastRatio(role.text, role.back);
    const double dark = ContrastRatio(Dark(role.text), Dark(role.back));
    EXPECT_GE(dark, 4.5) << dark;
    EXPECT_GE(dark, std::min(light, 7.0)) << "light " << light << ", dark " << dark;
  }
}

// Colours outside the default set and clNone come back unchanged, and the light scheme returns
// even white as it is.
TEST(ColourScheme, ColoursTheUserChoseStayAsTheyAre) {
  for (const TColor colour : {0x123456, 0x808080, clNone}) {
    EXPECT_EQ(Dark(colour), colour);
  }
  EXPECT_EQ(ShownColour(clWhite, TColourScheme::Light), clWhite);
  EXPECT_NE(Dark(clWhite), clWhite);
}

}  // namespace
}  // namespace orv
