// Reading files from the disk: detection reads only as far as it must, and a first guess that
// the rest of the file disproves is taken back.

#include <gtest/gtest.h>

#include <string>

#include "EncodingTestSupport.h"
#include "SampleTexts.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

using namespace encoding_test;

Opened OpenFile(const std::string& path, std::optional<TextEncoding> chosen = {}) {
  TextBuffer buffer;
  Opened opened;
  opened.Outcome = ReadTextFile(
      path, chosen, [&](std::size_t hint, const TextSource& read) { buffer.Load(hint, read); });
  opened.Text = buffer.Text();
  return opened;
}

// Lines of prose and script, numbered, with a twin here and there, to `size` bytes.
std::string LargeUtf8(std::size_t size) {
  std::string text;
  text.reserve(size + 4096);
  for (int line = 0; text.size() < size; ++line) {
    text += std::to_string(line) + (line % 7 ? " " : " \xE3\x80\x9C ") +
            std::string(line % 2 ? kProse : kScript);
  }
  return text;
}

TEST(EncodingFileReading, A20MegabyteUtf8FileRoundTrips) {
  test::TempFolder folder;
  const std::string bytes = LargeUtf8(std::size_t{20} << 20);
  folder.Write("big.ovt", bytes);
  const Opened opened = OpenFile(folder / "big.ovt");
  EXPECT_EQ(opened.Outcome.Format, (FileFormat{TextEncoding::Utf8, false, LineBreak::Lf}));
  EXPECT_FALSE(opened.Outcome.Marks.Empty());
  EXPECT_TRUE(Encode(opened.Text, opened.Outcome.Format, opened.Outcome.Marks) == bytes);
}

// The first part looked like UTF-8; a Shift-JIS character near the end says otherwise.
TEST(EncodingFileReading, Utf8ThatTheRestDisprovesIsShiftJis) {
  test::TempFolder folder;
  const std::string bytes = LargeUtf8(200 * 1024) + Sj("終わり");
  folder.Write("mixed.txt", bytes);
  const Opened opened = OpenFile(folder / "mixed.txt");
  EXPECT_EQ(opened.Outcome.Format, (FileFormat{TextEncoding::ShiftJis, false, LineBreak::Lf}));
  EXPECT_EQ(Encode(opened.Text, opened.Outcome.Format, opened.Outcome.Marks), bytes + "\n");
}

// Megabytes of ASCII, more than detection keeps, and then a Japanese comment.
TEST(EncodingFileReading, LongAsciiBeforeTheFirstCharacterDecidesAtTheEnd) {
  test::TempFolder folder;
  std::string ascii;
  while (ascii.size() < (std::size_t{6} << 20)) ascii += "print \"hello\", 12345\n";
  for (const auto& [name, tail, encoding] :
       {std::tuple{"UTF-8", std::string("'\xE3\x81\x82\n"), TextEncoding::Utf8},
        std::tuple{"Shift-JIS", Sj("'あ\n"), TextEncoding::ShiftJis}}) {
    SCOPED_TRACE(name);
    folder.Write("long.txt", ascii + tail);
    const Opened opened = OpenFile(folder / "long.txt");
    EXPECT_EQ(opened.Outcome.Format.Encoding, encoding);
    EXPECT_TRUE(opened.Text.ends_with(Sj("'あ\r\n")));
    EXPECT_TRUE(Encode(opened.Text, opened.Outcome.Format, opened.Outcome.Marks) == ascii + tail);
  }
}

// EUC-JP was only the detector's guess for bytes that are Shift-JIS too; when they do not
// convert, they open as the Shift-JIS they also are.
TEST(EncodingFileReading, AGuessedEncodingThatFailsFallsBackToShiftJis) {
  test::TempFolder folder;
  // Hiragana and katakana in EUC-JP read as half-width katakana in Shift-JIS; NEC's row 13
  // is not EUC-JP.
  const std::string bytes = Iconv("ひらがなとカタカナの文章です。\n", "EUC-JP") + "\xAD\xA1\n";
  folder.Write("guess.txt", bytes);
  const Opened opened = OpenFile(folder / "guess.txt");
  EXPECT_EQ(opened.Outcome.Format, (FileFormat{TextEncoding::ShiftJis, false, LineBreak::Lf}));
  EXPECT_EQ(Encode(opened.Text, opened.Outcome.Format, opened.Outcome.Marks), bytes);
  // Chosen, the same bytes are refused.
  EXPECT_THROW(OpenFile(folder / "guess.txt", TextEncoding::EucJp), EncodingRefusal);
}

TEST(EncodingFileReading, AFileThatCannotBeReadIsAnErrorNotARefusal) {
  test::TempFolder folder;
  try {
    OpenFile(folder / "missing.txt");
    ADD_FAILURE() << "read";
  } catch (const EncodingRefusal&) {
    ADD_FAILURE() << "refused";
  } catch (const Error&) {
  }
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// Large texts are converted in parts on several threads; a fault far into the text is still
// the first one, at its own line.
TEST(EncodingFileReading, AFaultFarIntoALargeFileIsFoundAtItsLine) {
  std::string lines;
  while (lines.size() < (std::size_t{9} << 20)) lines += "'\xE3\x81\x82\xE3\x81\x84 comment\n";
  const std::size_t count = std::count(lines.begin(), lines.end(), '\n');
  const std::string place = std::to_string(count + 1) + "行目3文字目";
  EXPECT_NE(RefusalOf(lines + "ab\xF0\x9F\x98\x80\n").find(place + "の文字 U+1F600"),
            std::string::npos);
  EXPECT_NE(RefusalOf(lines + "ab\x1A").find(place + "の制御文字"), std::string::npos);
  EXPECT_NE(RefusalOf(lines + "ab\xE3\x81" + "c", TextEncoding::Utf8).find(place + "が UTF-8"),
            std::string::npos);

  const std::string sjis = Sj(WithBreaks(lines, "\r\n")) + "ab\x82";
  try {
    EncodeText(sjis, FileFormat{TextEncoding::Utf8}, TextMarks());
    ADD_FAILURE() << "written";
  } catch (const EncodingRefusal& refusal) {
    EXPECT_NE(Cp932ToUtf8(refusal.what()).find(place + "に Shift-JIS"), std::string::npos);
  }
}

}  // namespace
}  // namespace orv
