/*
 * Checks the two byte layouts the IPC layer exchanges. A copy-data frame is "OCD1", then sender,
 * number and length as little-endian 32-bit fields, then the text with a closing zero byte. An
 * execute request is "ODE1", then the topic and the command, each after its own 32-bit length. For
 * each format the tests compare against bytes written by hand, decode with extra bytes after the
 * frame, check that every cut-off prefix is Incomplete, and check that bad magic or lengths are
 * Malformed. The decoders take null output pointers when only the status matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/IpcFrames.h"

namespace orv {
namespace {

using namespace std::string_literals;

// Builds the little-endian bytes of a 32-bit field, low byte first. For example, 12345 is 0x3039,
// which gives "\x39\x30\x00\x00", the sender bytes in the next test.
std::string U32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}

TEST(CopyDataFrame, EncodesTheDocumentedBytes) {
  // Written out by hand from docs/runtime-protocol.md, so encoder and decoder cannot agree on
  // a wrong layout between themselves.
  std::string expected =
      "OCD1"s + "\x39\x30\x00\x00"s + "\xE9\x03\x00\x00"s + "\x06\x00\x00\x00"s + "break\0"s;
  // The sender is 12345 and the number is 1001 (0x3E9). The length field is 6 because it counts
  // "break" plus its zero byte.
  EXPECT_EQ(EncodeCopyData(12345, 1001, "break"), expected);
}

TEST(CopyDataFrame, DecodesWhatWasEncoded) {
  // The bytes after the line break are outside ASCII, so a decoder that treated the text as
  // anything other than raw bytes would change them.
  std::string text = "row 12\r\n\x8E\xC0\x8Ds";  // Shift-JIS passes as bytes
  // The trailing bytes prove that the decoder stops at the frame's end and reports only what it
  // consumed.
  std::string frame = *EncodeCopyData(7, 0, text) + "trailing";
  CopyData decoded;
  std::size_t size = 0;
  ASSERT_EQ(DecodeCopyData(frame, &decoded, &size), FrameStatus::Complete);
  EXPECT_EQ(decoded.sender, 7u);
  EXPECT_EQ(decoded.number, 0u);
  EXPECT_EQ(decoded.text, text);
  // The header is 16 bytes: the magic plus three 32-bit fields. The text and its zero byte follow
  // it.
  EXPECT_EQ(size, 16 + text.size() + 1);
}

TEST(CopyDataFrame, EveryCutOfAValidFrameIsIncomplete) {
  std::string frame = *EncodeCopyData(1, 0, "stop");
  for (std::size_t n = 0; n < frame.size(); ++n) {
    EXPECT_EQ(DecodeCopyData(frame.substr(0, n), nullptr, nullptr), FrameStatus::Incomplete) << n;
  }
}

TEST(CopyDataFrame, RefusesMalformedHeadersAndTexts) {
  // This header stops before the length field, so each case adds its own length.
  std::string header = "OCD1"s + U32(1) + U32(0);
  struct Case {
    const char* fault;
    std::string bytes;
  } cases[] = {
      {"wrong first byte, refused before the rest arrives", "X"},
      {"other magic", "ODE1"s + U32(1) + U32(0) + U32(1) + "\0"s},
      {"length 4 GiB - 1", header + U32(0xFFFFFFFF)},
      {"length one over the limit", header + U32(kMaxCopyDataLength + 1)},
      {"length 0: no room for the zero byte", header + U32(0)},
      {"text without its zero byte", header + U32(4) + "stop"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeCopyData(c.bytes, nullptr, nullptr), FrameStatus::Malformed) << c.fault;
  }
}

TEST(CopyDataFrame, TextEndsAtItsFirstZeroByte) {
  // The length of 8 covers both pieces, yet the decoded text ends at the first zero byte.
  std::string frame = "OCD1"s + U32(1) + U32(0) + U32(8) + "row\0jun\0"s;
  CopyData decoded;
  ASSERT_EQ(DecodeCopyData(frame, &decoded, nullptr), FrameStatus::Complete);
  EXPECT_EQ(decoded.text, "row");
}

TEST(CopyDataFrame, LongestTextFitsAndOneMoreDoesNot) {
  // The zero byte counts toward the length, so the longest text is one byte under
  // kMaxCopyDataLength.
  std::string longest(kMaxCopyDataLength - 1, 'a');
  auto frame = EncodeCopyData(1, 0, longest);
  ASSERT_TRUE(frame);
  EXPECT_EQ(DecodeCopyData(*frame, nullptr, nullptr), FrameStatus::Complete);
  EXPECT_FALSE(EncodeCopyData(1, 0, longest + "a"));
}

TEST(ExecuteRequestFrame, EncodesTheDocumentedBytes) {
  // The length 7 is "command" and 0x0D (13) is "break orvedit". This format has no zero
  // terminators.
  std::string expected =
      "ODE1"s + "\x07\x00\x00\x00"s + "command" + "\x0D\x00\x00\x00"s + "break orvedit";
  EXPECT_EQ(EncodeExecuteRequest("command", "break orvedit"), expected);
}

TEST(ExecuteRequestFrame, DecodesWhatWasEncodedAndEveryCutIsIncomplete) {
  // The last command holds a zero byte, which the s-suffixed literal keeps. Commands are delimited
  // by their length, so they pass through whole.
  for (std::string command : {""s, "open C:\\a.ovt"s, "insert \x82\xA0\r\nline\0two"s}) {
    std::string frame = *EncodeExecuteRequest("command", command);
    ExecuteRequest decoded;
    std::size_t size = 0;
    ASSERT_EQ(DecodeExecuteRequest(frame + "x", &decoded, &size), FrameStatus::Complete);
    EXPECT_EQ(decoded.topic, "command");
    EXPECT_EQ(decoded.command, command);
    EXPECT_EQ(size, frame.size());
    for (std::size_t n = 0; n < frame.size(); ++n) {
      EXPECT_EQ(DecodeExecuteRequest(frame.substr(0, n), nullptr, nullptr), FrameStatus::Incomplete)
          << n;
    }
  }
}

TEST(ExecuteRequestFrame, RefusesMalformedLengths) {
  struct Case {
    const char* fault;
    std::string bytes;
  } cases[] = {
      {"copy-data magic", "OCD1"s + U32(1)},
      {"empty topic", "ODE1"s + U32(0)},
      {"topic of 256 bytes", "ODE1"s + U32(256)},
      {"topic length 4 GiB - 1", "ODE1"s + U32(0xFFFFFFFF)},
      {"command length over the limit", "ODE1"s + U32(1) + "c" + U32(kMaxCommandLength + 1)},
      {"command length 4 GiB - 1", "ODE1"s + U32(1) + "c" + U32(0xFFFFFFFF)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeExecuteRequest(c.bytes, nullptr, nullptr), FrameStatus::Malformed) << c.fault;
  }
  EXPECT_FALSE(EncodeExecuteRequest("", "x"));
  // Both the encoder and the decoder refuse an empty topic and a 256-byte topic.
  EXPECT_FALSE(EncodeExecuteRequest(std::string(256, 't'), "x"));
}

}  // namespace
}  // namespace orv
