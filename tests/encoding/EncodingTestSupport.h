#pragma once

// Opening bytes as the editor does (into a real text buffer) and saving them back.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "editor/TextBuffer.h"
#include "encoding/Iconv.h"
#include "encoding/TextFileReader.h"
#include "encoding/TextFileWriter.h"
#include "foundation/cp932.h"
#include "foundation/sjis.h"

namespace orv::encoding_test {

// UTF-8 made into another encoding by iconv.
inline std::string Iconv(std::string_view utf8, const char* to) {
  IconvResult result = ConvertWithIconv("UTF-8", to, utf8);
  EXPECT_TRUE(result.Ok()) << to << " cannot hold byte " << result.FailedAt;
  return result.Text;
}

inline std::string Sj(std::string_view utf8) {
  std::optional<std::string> sjis = Utf8ToCp932(utf8);
  EXPECT_TRUE(sjis.has_value()) << utf8;
  return sjis.value_or("");
}

// Every "\n" of a text as `lineBreak`.
inline std::string WithBreaks(std::string_view text, std::string_view lineBreak) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += lineBreak;
    } else {
      out += c;
    }
  }
  return out;
}

struct Opened {
  std::string Text;  // the editor's text
  ReadOutcome Outcome;
};

// Opens bytes into a text buffer. With `step`, the source is read `step` bytes at a time, so
// that characters and line breaks fall across the pieces.
inline Opened OpenBytes(std::string_view bytes, std::optional<TextEncoding> chosen = {},
                        std::size_t step = 0) {
  TextBuffer buffer;
  Opened opened;
  opened.Outcome =
      ReadTextBytes(bytes, "t.txt", chosen, [&](std::size_t hint, const TextSource& read) {
        if (step == 0) return buffer.Load(hint, read);
        std::string all;
        std::string piece(step, '\0');
        while (std::size_t got = read(piece.data(), step)) all.append(piece, 0, got);
        buffer.Load(all);
      });
  opened.Text = buffer.Text();
  return opened;
}

inline std::string Encode(std::span<const std::string_view> pieces, const FileFormat& format,
                          const TextMarks& marks) {
  return std::string(EncodeText(pieces, format, marks).Bytes());
}

inline std::string Encode(std::string_view text, const FileFormat& format, const TextMarks& marks) {
  return std::string(EncodeText(text, format, marks).Bytes());
}

inline std::string Save(const Opened& opened) {
  return Encode(opened.Text, opened.Outcome.Format, opened.Outcome.Marks);
}

// The message of the refusal to open `bytes`, as UTF-8; "" when they opened.
inline std::string RefusalOf(std::string_view bytes, std::optional<TextEncoding> chosen = {}) {
  try {
    OpenBytes(bytes, chosen);
  } catch (const EncodingRefusal& refusal) {
    return Cp932ToUtf8(refusal.what());
  }
  return {};
}

}  // namespace orv::encoding_test
