// Files whose text the editor cannot keep exactly are not opened, and say why and where;
// texts a file's encoding cannot hold are not saved.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EncodingTestSupport.h"
#include "SampleTexts.h"

namespace orv {
namespace {

using namespace encoding_test;

// chosen left empty makes the reader detect the encoding; message is compared after what() is
// turned from CP932 into UTF-8.
struct RefusalCase {
  const char* name;
  std::string bytes;
  std::optional<TextEncoding> chosen;
  std::string message;  // UTF-8
};

TEST(EncodingRefusal, SaysWhatAndWhereAndKeepsTheOldText) {
  const std::string jis =
      "\x1B$@"
      "F|K\\"
      "\x1B(B\n";  // "日本" behind the old JIS X 0208 escape
  const std::vector<RefusalCase> cases = {
      {"an emoji in UTF-8", "一行目\n二行目\nさん😀です\n", std::nullopt,
       "\"t.txt\"はUTF-8のファイルですが、3行目3文字目の文字 U+1F600 が Shift-JIS "
       "にないため開けません。"},
      {"an accented letter in UTF-16LE",
       Iconv("\xEF\xBB\xBF"
             "caf\xC3\xA9\r\n",
             "UTF-16LE"),
       std::nullopt,
       "\"t.txt\"はUTF-16LEのファイルですが、1行目4文字目の文字 U+00E9 が Shift-JIS "
       "にないため開けません。"},
      {"a JIS X 0212 kanji in EUC-JP", Iconv("表示\n丂\n", "EUC-JP"), TextEncoding::EucJp,
       "\"t.txt\"はEUC-JPのファイルですが、2行目1文字目の文字 U+4E02 が Shift-JIS "
       "にないため開けません。"},
      {"the character 26 in UTF-8", "あ\x1A", std::nullopt,
       "\"t.txt\"はUTF-8のファイルですが、1行目2文字目の制御文字 U+001A "
       "はエディタで扱えないため開けません。"},
      {"UTF-8 cut in its last character", std::string(kScript) + "\xE3\x81", std::nullopt,
       "\"t.txt\"はUTF-8のファイルですが、最後の文字が途中で切れているため開けません。"},
      {"Shift-JIS read as UTF-8", Sj("一\r\n二"), TextEncoding::Utf8,
       "\"t.txt\"は1行目1文字目が UTF-8 として正しくないため開けません。"},
      {"UTF-16 with an odd byte at the end",
       std::string("\xFF\xFE"
                   "a\0\r\0\n\0b",
                   9),
       std::nullopt, "\"t.txt\"は2行目1文字目が UTF-16LE として正しくないため開けません。"},
      {"ISO-2022-JP with the 1978 escape", jis, std::nullopt,
       "\"t.txt\"は ISO-2022-JP "
       "として読めますが、保存すると1行目1文字目から書き方が変わってしまうため開けません。"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextBuffer buffer;
    // The buffer holds earlier content before each attempt, and the final check requires a refused
    // read to leave it exactly as it was.
    buffer.Load(Sj("前の内容\r\n"));
    try {
      ReadTextBytes(c.bytes, "t.txt", c.chosen,
                    [&](std::size_t hint, const TextSource& read) { buffer.Load(hint, read); });
      // Reaching this line means the bytes opened, which fails the case.
      ADD_FAILURE() << "opened";
    } catch (const EncodingRefusal& refusal) {
      EXPECT_EQ(Cp932ToUtf8(refusal.what()), c.message);
    }
    EXPECT_EQ(buffer.Text(), Sj("前の内容\r\n"));
  }
}

TEST(EncodingRefusal, SavingWhatTheEncodingCannotHold) {
  struct Case {
    const char* name;
    std::string text;
    FileFormat format;
    std::string message;
  } cases[] = {
      {"NEC row 13 in EUC-JP",
       Sj("一\r\n番号①\r\n"),
       {TextEncoding::EucJp},
       "2行目3文字目の文字 U+2460 は EUC-JP で書けないため保存できません。"},
      {"half-width katakana in ISO-2022-JP",
       Sj("ｶﾅ"),
       {TextEncoding::Iso2022Jp},
       "1行目1文字目の文字 U+FF76 は ISO-2022-JP で書けないため保存できません。"},
      {"a lead byte without its second byte in UTF-8",
       "ab\x82\r\n",
       {TextEncoding::Utf8},
       "1行目3文字目に Shift-JIS の文字でないバイトがあり、UTF-8 で書けないため保存できません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // No marks are passed, so every character is written in its usual form.
      EncodeText(c.text, c.format, TextMarks());
      ADD_FAILURE() << "written";
    } catch (const EncodingRefusal& refusal) {
      EXPECT_EQ(Cp932ToUtf8(refusal.what()), c.message);
    }
  }
  // Shift-JIS keeps such bytes as they are.
  EXPECT_EQ(Encode("ab\x82\r\n", FileFormat{}, TextMarks()), "ab\x82\r\n");
}

}  // namespace
}  // namespace orv
