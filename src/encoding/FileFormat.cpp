/*
 * Maps a TextEncoding or LineBreak to what readers and writers need: a display name, an iconv
 * name, the break bytes and the byte-order mark. It also picks the break a file with no break
 * gets. Each function is a plain switch. A value outside the enumeration reaches the fallback
 * after the switch.
 */
#include "encoding/FileFormat.h"

#include "foundation/cp932.h"

namespace orv {

std::string EncodingName(TextEncoding encoding, bool bom) {
  switch (encoding) {
    case TextEncoding::ShiftJis:
      return "Shift-JIS";
    case TextEncoding::Utf8:
      return bom ? "UTF-8 BOM" : "UTF-8";
    case TextEncoding::Utf16Le:
      // Only the names for files without a mark hold non-ASCII text, so only they go through Sjis
      // to become the Shift-JIS bytes the status bar shows.
      return bom ? "UTF-16LE" : Sjis("UTF-16LE BOMなし");
    case TextEncoding::Utf16Be:
      return bom ? "UTF-16BE" : Sjis("UTF-16BE BOMなし");
    case TextEncoding::EucJp:
      return "EUC-JP";
    case TextEncoding::Iso2022Jp:
      return "ISO-2022-JP";
  }
  return {};
}

std::string EncodingName(const FileFormat& format) {
  return EncodingName(format.Encoding, format.Bom);
}

std::string LineBreakName(LineBreak lineBreak) {
  switch (lineBreak) {
    case LineBreak::CrLf:
      return "CRLF";
    case LineBreak::Lf:
      return "LF";
    case LineBreak::Cr:
      return "CR";
  }
  return {};
}

std::string_view LineBreakBytes(LineBreak lineBreak) {
  switch (lineBreak) {
    case LineBreak::CrLf:
      return "\r\n";
    case LineBreak::Lf:
      return "\n";
    case LineBreak::Cr:
      return "\r";
  }
  // A value outside the enumeration gets CR LF, the editor's own break, rather than an empty
  // break.
  return "\r\n";
}

const char* IconvName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::ShiftJis:
      // Shift-JIS is read and written as held and never converted, so it has no iconv name.
      return nullptr;
    case TextEncoding::Utf8:
      return "UTF-8";
    case TextEncoding::Utf16Le:
      return "UTF-16LE";
    case TextEncoding::Utf16Be:
      return "UTF-16BE";
    case TextEncoding::EucJp:
      return "EUC-JP";
    case TextEncoding::Iso2022Jp:
      return "ISO-2022-JP";
  }
  return nullptr;
}

std::string_view ByteOrderMark(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return "\xEF\xBB\xBF";
    case TextEncoding::Utf16Le:
      return "\xFF\xFE";
    case TextEncoding::Utf16Be:
      return "\xFE\xFF";
    // Shift-JIS, EUC-JP and ISO-2022-JP give an empty mark, so reading finds none and writing adds
    // none.
    default:
      return {};
  }
}

LineBreak DefaultLineBreak(TextEncoding encoding, bool bom) {
  // For example, UTF-8 without a mark gives LF, while UTF-8 with a mark, or any other encoding,
  // gives CR LF.
  return encoding == TextEncoding::Utf8 && !bom ? LineBreak::Lf : LineBreak::CrLf;
}

}  // namespace orv
