#pragma once

// How a document's file is written: its encoding, whether it starts with a byte-order mark,
// and the line break its lines end in. The editor holds every text as Shift-JIS with CR LF
// breaks; the format is what turns it back into the file's own bytes.

#include <optional>
#include <string>
#include <string_view>

namespace orv {

enum class TextEncoding { ShiftJis, Utf8, Utf16Le, Utf16Be, EucJp, Iso2022Jp };
enum class LineBreak { CrLf, Lf, Cr };

struct FileFormat {
  TextEncoding Encoding = TextEncoding::ShiftJis;
  bool Bom = false;  // only UTF-8 and UTF-16 have one
  LineBreak Break = LineBreak::CrLf;
  friend bool operator==(const FileFormat&, const FileFormat&) = default;
};

// The name the status bar and the messages use: "Shift-JIS", "UTF-8", "UTF-8 BOM",
// "UTF-16LE", "UTF-16BE BOMなし", "EUC-JP", "ISO-2022-JP" (Shift-JIS bytes).
std::string EncodingName(TextEncoding encoding, bool bom);
std::string EncodingName(const FileFormat& format);
// "CRLF", "LF", "CR".
std::string LineBreakName(LineBreak lineBreak);
// The bytes of a line break.
std::string_view LineBreakBytes(LineBreak lineBreak);

// The encoding's name for iconv; nullptr for Shift-JIS, which never goes through it.
const char* IconvName(TextEncoding encoding);

// The byte-order mark of an encoding ("" for those without one).
std::string_view ByteOrderMark(TextEncoding encoding);

// The break a file without any line break gets: UTF-8 without a mark is the habit of Linux,
// where lines end in LF; everything else ends them in CR LF.
LineBreak DefaultLineBreak(TextEncoding encoding, bool bom);

}  // namespace orv
