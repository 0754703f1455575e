// Which encoding the bytes of a file are taken to be, whole and fed in pieces.

#include <gtest/gtest.h>

#include <string>

#include "EncodingTestSupport.h"
#include "SampleTexts.h"
#include "encoding/EncodingDetector.h"

namespace orv {

// Makes gtest print a failing DetectedEncoding as its encoding name, turned from CP932 into UTF-8,
// with a note when the bytes are also valid Shift-JIS.
void PrintTo(const DetectedEncoding& d, std::ostream* os) {
  *os << Cp932ToUtf8(EncodingName(d.Encoding, d.Bom))
      << (d.AlsoShiftJis ? " (also Shift-JIS)" : "");
}

namespace {

using encoding_test::Iconv;
using encoding_test::kProse;
using encoding_test::kScript;
using encoding_test::Sj;

// One row of the detection table, checked both by the whole-buffer DetectEncoding and by the
// piecewise EncodingDetector.
struct DetectionCase {
  const char* name;
  std::string bytes;
  // An empty {} expects the default verdict, which the table gives to empty, ASCII and Shift-JIS
  // input alike.
  DetectedEncoding expected;
};

// Sj and Iconv each EXPECT their conversion to succeed, so a sample text an encoding cannot hold
// fails here rather than in a detector check.
std::vector<DetectionCase> DetectionCases() {
  const std::string prose(kProse);
  const std::string utf8Tail = std::string(kScript) + "\xE3\x81";  // "あ" cut after two bytes
  // Two bytes of the three-byte UTF-8 mark are no mark: that row is plain UTF-8, cut, without a
  // mark.
  return {
      {"empty file", "", {}},
      {"ASCII", "print 1\r\n", {}},
      {"Shift-JIS prose", Sj(kProse), {}},
      {"Shift-JIS script", Sj(kScript), {}},
      {"UTF-8 prose", prose, {TextEncoding::Utf8}},
      {"UTF-8 cut in its last character", utf8Tail, {TextEncoding::Utf8}},
      {"UTF-8 until a byte that is not", prose + "\x82\xA0", {}},
      {"a lone UTF-8 mark", "\xEF\xBB\xBF", {TextEncoding::Utf8, true}},
      {"UTF-8 mark before ASCII", "\xEF\xBB\xBFprint", {TextEncoding::Utf8, true}},
      {"UTF-16LE mark", Iconv("\xEF\xBB\xBF" + prose, "UTF-16LE"), {TextEncoding::Utf16Le, true}},
      {"UTF-16BE mark", Iconv("\xEF\xBB\xBF" + prose, "UTF-16BE"), {TextEncoding::Utf16Be, true}},
      {"the start of a mark only: cut UTF-8", "\xEF\xBB", {TextEncoding::Utf8}},
      {"ISO-2022-JP prose", Iconv(prose, "ISO-2022-JP"), {TextEncoding::Iso2022Jp}},
      {"an escape that is not JIS X 0208", "a\x1B(Jb", {}},
      {"EUC-JP only (not Shift-JIS)",
       Iconv("表示は「" + prose + "」", "EUC-JP"),
       {TextEncoding::EucJp}},
      {"EUC-JP prose, also valid Shift-JIS, for the detector",
       Iconv("ひらがなとカタカナの文章です。", "EUC-JP"),
       {TextEncoding::EucJp, false, true}},
      {"half-width katakana, also valid EUC-JP, for the detector", Sj("ｺﾝﾋﾟｭｰﾀｰ ｹﾞｰﾑ"), {}},
  };
}

// Each row is decided in a single call over all of its bytes.
TEST(EncodingDetection, DecidesEachKindOfFile) {
  for (const DetectionCase& c : DetectionCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DetectEncoding(c.bytes), c.expected);
  }
}

// Files arrive in parts of any size; the verdict must not depend on where they are cut.
TEST(EncodingDetection, PiecesOfAnySizeGiveTheSameVerdict) {
  for (const DetectionCase& c : DetectionCases()) {
    // Steps of 1, 2, 3 and 7 split multibyte characters and the three-byte mark across Feed calls.
    // The empty row feeds nothing at all, so Verdict must give the default with no Feed.
    for (std::size_t step : {1, 2, 3, 7}) {
      SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(step));
      EncodingDetector detector;
      // substr clamps the last piece: 10 bytes in steps of 7 feed 7, then 3.
      for (std::size_t at = 0; at < c.bytes.size(); at += step) {
        detector.Feed(std::string_view(c.bytes).substr(at, step));
      }
      EXPECT_EQ(detector.Verdict(), c.expected);
    }
  }
}

// A later byte can still disprove UTF-8, as in the "UTF-8 until a byte that is not" row, so valid
// UTF-8 leaves the detector unsettled yet likely UTF-8. ASCII is unsettled and not likely UTF-8,
// while these Shift-JIS bytes already settle it.
TEST(EncodingDetection, SettlesEarlyOnlyWhenTheRestCannotMatter) {
  EncodingDetector shiftJis;
  shiftJis.Feed(Sj("今日は"));
  EXPECT_TRUE(shiftJis.Settled());

  EncodingDetector utf8;
  utf8.Feed("print \xE3\x81\x82");
  EXPECT_FALSE(utf8.Settled());
  EXPECT_TRUE(utf8.LikelyUtf8());

  EncodingDetector ascii;
  ascii.Feed("print 1\r\n");
  EXPECT_FALSE(ascii.Settled());
  EXPECT_FALSE(ascii.LikelyUtf8());
}

}  // namespace
}  // namespace orv
