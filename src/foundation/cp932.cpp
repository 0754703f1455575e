/*
 * Converts between CP932 byte strings and Unicode in UTF-8 and UTF-16 through lookup tables.
 * Cp932ToUnicode reads the decode tables directly, and UnicodeToCp932 reads an encode table that
 * is built once, on first use, by running every CP932 code through those decode tables. Decode
 * walks the bytes and hands each character to a callback. The decoding entry points use that
 * callback to append UTF-8 or UTF-16, and they differ only in how they treat bad bytes. Encoding
 * reads UTF-8 through NextUtf8, or UTF-16 units one at a time, and gives nothing at the first
 * character without a code.
 */
#include "foundation/cp932.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "foundation/cp932_tables.h"
#include "foundation/sjis.h"

namespace orv {

namespace {

// Marks an encode-table slot that no code has filled.
constexpr std::uint16_t kNoCode = 0xFFFF;  // no CP932 code has lead byte 0xFF
constexpr char32_t kReplacement = 0xFFFD;

// Code point -> code, for the whole Basic Multilingual Plane (CP932 holds nothing beyond).
const std::vector<std::uint16_t>& EncodeTable() {
  // A function-local static, so the table is filled on the first call and shared by every later
  // call.
  static const std::vector<std::uint16_t> table = [] {
    std::vector<std::uint16_t> t(0x10000, kNoCode);
    auto put = [&t](unsigned codePoint, unsigned code) {
      // The first code stored for a code point wins. Single bytes go in before two-byte codes, so
      // a character reachable both ways keeps its one-byte code.
      if (codePoint < cp932::kNone && t[codePoint] == kNoCode) t[codePoint] = code;
    };
    for (unsigned b = 0; b < 256; ++b) put(cp932::kSingleByte[b], b);
    for (unsigned lead = 0; lead < 256; ++lead) {
      if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
      for (unsigned trail = cp932::kTrailFirst; trail <= cp932::kTrailLast; ++trail) {
        put(Cp932ToUnicode(lead * 256 + trail), lead * 256 + trail);
      }
    }
    // These pairs overwrite whatever the loops above stored, whichever code came first.
    for (const cp932::CodePair& p : cp932::kEncodePreferred) t[p.from] = p.to;
    return t;
  }();
  return table;
}

bool IsTrailByte(unsigned char b) {
  return b >= cp932::kTrailFirst && b <= cp932::kTrailLast && b != 0x7F;
}

// Decodes text character by character; emit gets kNoCodePoint for what is not a
// character. A lead byte followed by a trail byte is one character even when the code is
// unassigned; a lead byte followed by anything else (or nothing) is one bad byte, and the
// byte behind it is decoded on its own.
template <typename Emit>
void Decode(std::string_view text, Emit emit) {
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!IsLeadByte(c)) {
      emit(Cp932ToUnicode(c));
      ++i;
    } else if (i + 1 < n && IsTrailByte(static_cast<unsigned char>(text[i + 1]))) {
      emit(Cp932ToUnicode(c * 256u + static_cast<unsigned char>(text[i + 1])));
      i += 2;
    } else {
      emit(kNoCodePoint);
      ++i;
    }
  }
}

char32_t OrReplacement(char32_t u) { return u == kNoCodePoint ? kReplacement : u; }

void AppendUtf8(std::string& out, char32_t u) {
  // One to three bytes are enough, because every decoded value is below 0x10000. For example,
  // U+3042 becomes 0xE3 0x81 0x82.
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// Appends the code of u; false when CP932 has none.
bool AppendCode(std::string& out, char32_t u) {
  int code = UnicodeToCp932(u);
  if (code < 0) return false;
  // A two-byte code goes out lead byte first: 0x82A0 gives 0x82, then 0xA0.
  if (code >= 0x100) out += static_cast<char>(code >> 8);
  out += static_cast<char>(code & 0xFF);
  return true;
}

}  // namespace

char32_t NextUtf8(std::string_view text, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(text[i++]);
  if (c < 0x80) return c;
  int extra;
  char32_t u, minimum;
  // Lead bytes 0xC0, 0xC1 and 0xF5 upward never start a valid sequence and return kNoCodePoint at
  // once.
  if (c >= 0xC2 && c <= 0xDF) {
    extra = 1, u = c & 0x1F, minimum = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    extra = 2, u = c & 0x0F, minimum = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    extra = 3, u = c & 0x07, minimum = 0x10000;
  } else {
    return kNoCodePoint;
  }
  for (; extra > 0; --extra) {
    if (i >= text.size()) return kNoCodePoint;
    unsigned char next = static_cast<unsigned char>(text[i++]);
    // The offending byte has already been passed, so the caller resumes behind it.
    if ((next & 0xC0) != 0x80) return kNoCodePoint;
    u = (u << 6) | (next & 0x3F);
  }
  // The minimum catches overlong forms the lead-byte ranges let through: E0 80 80 decodes to 0,
  // which is below 0x800, so it is rejected.
  if (u < minimum || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return kNoCodePoint;
  return u;
}

char32_t Cp932ToUnicode(unsigned code) {
  char16_t u = cp932::kNone;
  if (code < 0x100) {
    u = cp932::kSingleByte[code];
  } else if (code <= 0xFFFF) {
    unsigned lead = code >> 8, trail = code & 0xFF;
    if (IsLeadByte(static_cast<unsigned char>(lead)) && trail >= cp932::kTrailFirst &&
        trail <= cp932::kTrailLast) {
      // kDoubleByte holds one row of kTrailCount entries for each lead byte, found through
      // LeadIndex, and the trail byte selects the entry in its row.
      u = cp932::kDoubleByte[cp932::LeadIndex(static_cast<unsigned char>(lead)) *
                                 cp932::kTrailCount +
                             trail - cp932::kTrailFirst];
    }
  }
  return u == cp932::kNone ? kNoCodePoint : u;
}

int UnicodeToCp932(char32_t codePoint) {
  // The encode table covers only the 65536 code points of the Basic Multilingual Plane.
  if (codePoint > 0xFFFF) return -1;
  std::uint16_t code = EncodeTable()[codePoint];
  return code == kNoCode ? -1 : code;
}

std::string Cp932ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3 / 2);
  Decode(text, [&out](char32_t u) { AppendUtf8(out, OrReplacement(u)); });
  return out;
}

std::optional<std::string> Cp932ToUtf8Strict(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3 / 2);
  bool exact = true;
  // Replacements are still appended, but any bad sequence makes the whole result empty.
  Decode(text, [&](char32_t u) {
    if (u == kNoCodePoint) exact = false;
    AppendUtf8(out, OrReplacement(u));
  });
  if (!exact) return std::nullopt;
  return out;
}

std::u16string Cp932ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  // Each decoded value fits in one UTF-16 unit, so no surrogate pairs are made.
  Decode(text, [&out](char32_t u) { out += static_cast<char16_t>(OrReplacement(u)); });
  return out;
}

std::optional<std::string> Utf8ToCp932(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t u = NextUtf8(text, i);
    // Stops at the first malformed sequence or character without a code, so the output is never
    // partial.
    if (u == kNoCodePoint || !AppendCode(out, u)) return std::nullopt;
  }
  return out;
}

std::string Sjis(std::string_view utf8) {
  std::optional<std::string> sjis = Utf8ToCp932(utf8);
  if (!sjis) {
    std::fprintf(stderr, "orvedit: a text of the program is not Shift-JIS: %.*s\n",
                 static_cast<int>(utf8.size()), utf8.data());
    std::abort();
  }
  return std::move(*sjis);
}

std::optional<std::string> Utf16ToCp932(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char16_t unit : text) {
    // CP932 holds nothing outside the Basic Multilingual Plane, so any surrogate, paired
    // or not, is a character it cannot hold.
    if ((unit >= 0xD800 && unit <= 0xDFFF) || !AppendCode(out, unit)) return std::nullopt;
  }
  return out;
}

}  // namespace orv
