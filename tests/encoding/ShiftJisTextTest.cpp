// What runtimes, packs and insertions take: the text as Shift-JIS, whatever the file's encoding.

#include <gtest/gtest.h>

#include "EncodingTestSupport.h"
#include "SampleTexts.h"
#include "encoding/ShiftJisText.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

using namespace encoding_test;

// Each form of the script, whether LF UTF-8, UTF-16LE with a mark, EUC-JP or CR LF Shift-JIS, must
// yield the same CR LF Shift-JIS text.
TEST(EncodingShiftJisText, EveryEncodingGivesTheSameShiftJisText) {
  const std::string expected = Sj(WithBreaks(kScript, "\r\n"));
  for (const auto& [name, bytes] :
       {std::pair{"UTF-8 LF", std::string(kScript)},
        std::pair{"UTF-16LE", Iconv("\xEF\xBB\xBF" + std::string(kScript), "UTF-16LE")},
        std::pair{"EUC-JP", Iconv(kScript, "EUC-JP")}, std::pair{"Shift-JIS CR LF", expected}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(BytesAsShiftJis(bytes, "a.ovt").Text, expected);
  }
  // The text is converted, but Format still reports the encoding the bytes were in.
  EXPECT_EQ(BytesAsShiftJis(std::string(kScript), "a.ovt").Format.Encoding, TextEncoding::Utf8);
}

// Reading from disk converts as the byte form does. The refusal message contains the file's path,
// searched for in the unconverted what().
TEST(EncodingShiftJisText, FromAFileAndItsRefusal) {
  test::TempFolder folder;
  folder.Write("ok.ovt", "\xE3\x81\x82\n");
  EXPECT_EQ(ReadFileAsShiftJis(folder / "ok.ovt").Text, Sj("あ\r\n"));
  folder.Write("emoji.ovt", "\xF0\x9F\x98\x80\n");
  try {
    ReadFileAsShiftJis(folder / "emoji.ovt");
    ADD_FAILURE() << "read";
  } catch (const EncodingRefusal& refusal) {
    EXPECT_NE(std::string(refusal.what()).find(folder / "emoji.ovt"), std::string::npos);
  }
}

}  // namespace
}  // namespace orv
