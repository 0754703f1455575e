// Files in every encoding open as the editor's Shift-JIS and save back byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EncodingTestSupport.h"
#include "SampleTexts.h"
#include "encoding/Twins.h"

namespace orv {

void PrintTo(const FileFormat& f, std::ostream* os) {
  *os << Cp932ToUtf8(EncodingName(f)) << " " << LineBreakName(f.Break);
}

namespace {

using namespace encoding_test;

struct FileCase {
  std::string name;
  std::string bytes;
  FileFormat format;
  std::string text;  // what the editor holds
};

// Prose and a script in every encoding, with the line breaks each kind of file usually has
// and some it has less often.
std::vector<FileCase> FileCases() {
  std::vector<FileCase> cases;
  const std::string bom = "\xEF\xBB\xBF";
  for (auto [label, source] : {std::pair{"prose", kProse}, std::pair{"script", kScript}}) {
    const std::string text = Sj(WithBreaks(source, "\r\n"));
    auto add = [&](std::string kind, std::string bytes, FileFormat format) {
      cases.push_back({kind + " " + label, std::move(bytes), format, text});
    };
    const std::string crlf = WithBreaks(source, "\r\n");
    const std::string cr = WithBreaks(source, "\r");
    const std::string lf(source);
    using E = TextEncoding;
    using B = LineBreak;
    add("Shift-JIS CRLF", Sj(crlf), {E::ShiftJis, false, B::CrLf});
    add("Shift-JIS LF", Sj(lf), {E::ShiftJis, false, B::Lf});
    add("UTF-8 LF", lf, {E::Utf8, false, B::Lf});
    add("UTF-8 CRLF", crlf, {E::Utf8, false, B::CrLf});
    add("UTF-8 CR", cr, {E::Utf8, false, B::Cr});
    add("UTF-8 BOM CRLF", bom + crlf, {E::Utf8, true, B::CrLf});
    add("UTF-16LE CRLF", Iconv(bom + crlf, "UTF-16LE"), {E::Utf16Le, true, B::CrLf});
    add("UTF-16BE LF", Iconv(bom + lf, "UTF-16BE"), {E::Utf16Be, true, B::Lf});
    add("EUC-JP LF", Iconv(lf, "EUC-JP"), {E::EucJp, false, B::Lf});
    add("ISO-2022-JP CRLF", Iconv(crlf, "ISO-2022-JP"), {E::Iso2022Jp, false, B::CrLf});
  }
  return cases;
}

TEST(EncodingRoundTrip, EveryEncodingOpensReadableAndSavesTheSameBytes) {
  for (const FileCase& c : FileCases()) {
    for (std::size_t step : {0, 2, 3, 7}) {
      SCOPED_TRACE(c.name + ", read in pieces of " + std::to_string(step));
      const Opened opened = OpenBytes(c.bytes, std::nullopt, step);
      EXPECT_EQ(opened.Outcome.Format, c.format);
      EXPECT_EQ(Cp932ToUtf8(opened.Text), Cp932ToUtf8(c.text));
      EXPECT_EQ(Save(opened), c.bytes);
    }
  }
}

// A line the user edited ends in the document's break; the others keep their own.
TEST(EncodingRoundTrip, MixedLineBreaksKeepEachLinesOwn) {
  const std::string utf8 = "一\r\n二\n三\r四\r\n五\n\n";
  for (const auto& [name, bytes] : {std::pair{"UTF-8", utf8}, std::pair{"Shift-JIS", Sj(utf8)}}) {
    SCOPED_TRACE(name);
    for (std::size_t step : {0, 2, 3}) {
      const Opened opened = OpenBytes(bytes, std::nullopt, step);
      EXPECT_EQ(opened.Outcome.Format.Break, LineBreak::CrLf);
      EXPECT_EQ(opened.Text, Sj("一\r\n二\r\n三\r\n四\r\n五\r\n\r\n"));
      EXPECT_EQ(Save(opened), bytes);
    }
  }
}

TEST(EncodingRoundTrip, TheTwinsAreTheSevenOfOurTable) {
  std::vector<char32_t> others;
  for (const Twin& twin : Twins()) {
    others.push_back(twin.Other);
    EXPECT_EQ(UnicodeToCp932(twin.Other), twin.Code);
    EXPECT_EQ(Cp932ToUnicode(twin.Code), twin.Usual);
  }
  std::sort(others.begin(), others.end());
  EXPECT_EQ(others, (std::vector<char32_t>{0xA2, 0xA3, 0xAC, 0x2014, 0x2016, 0x2212, 0x301C}));
}

std::string Utf8Of(char32_t u) {
  std::u32string one(1, u);
  IconvResult r = ConvertWithIconv("UTF-32LE", "UTF-8",
                                   std::string(reinterpret_cast<const char*>(one.data()), 4));
  return r.Text;
}

// Each twin in both directions, in UTF-8 and UTF-16: the file's own code point comes back.
TEST(EncodingRoundTrip, EachTwinComesBackAsTheFileHadIt) {
  for (const Twin& twin : Twins()) {
    for (char32_t u : {twin.Usual, twin.Other}) {
      const std::string line = "a" + Utf8Of(u) + "b\n";
      for (const char* encoding : {"UTF-8", "UTF-16BE"}) {
        SCOPED_TRACE(std::string(encoding) + " " + Cp932ToUtf8(CodePointName(u)));
        const std::string bytes = Iconv("\xEF\xBB\xBF" + line, encoding);
        const Opened opened = OpenBytes(bytes);
        const std::string code{static_cast<char>(twin.Code >> 8),
                               static_cast<char>(twin.Code & 0xFF)};
        EXPECT_EQ(opened.Text, "a" + code + "b\r\n");
        EXPECT_EQ(opened.Outcome.Marks.All().size(), u == twin.Usual ? 0u : 1u);
        EXPECT_EQ(Save(opened), bytes);
      }
    }
  }
}

// EUC-JP holds "～" both as JIS X 0208's WAVE DASH (A1C1) and as JIS X 0212's FULLWIDTH
// TILDE (8FA2B7); each is written back as it was.
TEST(EncodingRoundTrip, EucJpKeepsBothTildes) {
  const std::string bytes = Iconv("波\xE3\x80\x9C線と全角\xEF\xBD\x9E\n", "EUC-JP");
  ASSERT_NE(bytes.find("\xA1\xC1"), std::string::npos);
  ASSERT_NE(bytes.find("\x8F\xA2\xB7"), std::string::npos);
  const Opened opened = OpenBytes(bytes, TextEncoding::EucJp);
  EXPECT_EQ(opened.Text, Sj("波～線と全角～\r\n"));
  EXPECT_EQ(Save(opened), bytes);
}

TEST(EncodingRoundTrip, AFileMixingTwinsOnManyLines) {
  std::string utf8;
  for (int line = 0; line < 50; ++line) {
    for (const Twin& twin : Twins()) {
      utf8 += Utf8Of(line % 2 ? twin.Other : twin.Usual) + "x" +
              Utf8Of(line % 3 ? twin.Usual : twin.Other);
    }
    utf8 += line % 5 ? "\n" : "\r\n";
  }
  const Opened opened = OpenBytes(utf8, std::nullopt, 3);
  EXPECT_EQ(opened.Outcome.Format, (FileFormat{TextEncoding::Utf8, false, LineBreak::CrLf}));
  EXPECT_EQ(Save(opened), utf8);
  EXPECT_EQ(Save(OpenBytes(Iconv("\xEF\xBB\xBF" + utf8, "UTF-16LE"))),
            Iconv("\xEF\xBB\xBF" + utf8, "UTF-16LE"));
}

TEST(EncodingRoundTrip, EmptyFilesAndALoneMark) {
  const Opened empty = OpenBytes("");
  EXPECT_EQ(empty.Outcome.Format, FileFormat{});
  EXPECT_EQ(Save(empty), "");

  const Opened mark = OpenBytes("\xEF\xBB\xBF");
  EXPECT_EQ(mark.Text, "");
  EXPECT_EQ(mark.Outcome.Format, (FileFormat{TextEncoding::Utf8, true, LineBreak::CrLf}));
  EXPECT_EQ(Save(mark), "\xEF\xBB\xBF");

  const Opened utf16 = OpenBytes("\xFF\xFE");
  EXPECT_EQ(utf16.Outcome.Format, (FileFormat{TextEncoding::Utf16Le, true, LineBreak::CrLf}));
  EXPECT_EQ(Save(utf16), "\xFF\xFE");
}

// Shift-JIS keeps its rules: the text ends at byte 26 and a last line gains a break (of the
// file's style); other encodings write exactly the text.
TEST(EncodingRoundTrip, ShiftJisRulesAtTheEndOnlyForShiftJis) {
  EXPECT_EQ(Save(OpenBytes(Sj("一\n二"))), Sj("一\n二\n"));
  EXPECT_EQ(Save(OpenBytes(Sj("一\r\n二\x1A残り"))), Sj("一\r\n二\r\n"));
  EXPECT_EQ(Save(OpenBytes("一\n二")), "一\n二");
}

TEST(EncodingRoundTrip, AChosenEncodingIsTakenAsIt) {
  const std::string utf8(kProse);
  const Opened raw = OpenBytes(utf8, TextEncoding::ShiftJis);
  EXPECT_EQ(raw.Outcome.Format, (FileFormat{TextEncoding::ShiftJis, false, LineBreak::Lf}));
  EXPECT_EQ(Save(raw), utf8);

  const std::string noMark = Iconv(kScript, "UTF-16LE");
  const Opened utf16 = OpenBytes(noMark, TextEncoding::Utf16Le);
  EXPECT_EQ(utf16.Outcome.Format, (FileFormat{TextEncoding::Utf16Le, false, LineBreak::Lf}));
  EXPECT_EQ(Save(utf16), noMark);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// The editor hands its text in two pieces, either side of its gap, which may split a
// character or a CR LF.
TEST(EncodingRoundTrip, TheEditorsGapMayFallAnywhere) {
  const std::string file = "あ\xE3\x80\x9C\r\nｶ\nb\xE2\x88\x92\r\n\n漢";
  const Opened opened = OpenBytes(file);
  ASSERT_EQ(Save(opened), file);
  for (FileFormat format :
       {opened.Outcome.Format, FileFormat{TextEncoding::ShiftJis, false, LineBreak::Lf},
        FileFormat{TextEncoding::EucJp, false, LineBreak::Cr}}) {
    const std::string whole = Encode(opened.Text, format, opened.Outcome.Marks);
    for (std::size_t cut = 0; cut <= opened.Text.size(); ++cut) {
      SCOPED_TRACE("cut at " + std::to_string(cut));
      const std::string_view text = opened.Text;
      const std::string_view pieces[] = {text.substr(0, cut), text.substr(cut)};
      EXPECT_EQ(Encode(pieces, format, opened.Outcome.Marks), whole);
    }
  }
}

}  // namespace
}  // namespace orv
