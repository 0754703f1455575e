/*
 * Finds, once, every CP932 code that two BMP code points encode to, by encoding each code point
 * with the CP932 table and keeping those that read back as another. TwinChoice decides, per file
 * encoding, which of each pair an unmarked character is written as and which code points the
 * encoding can hold. It asks iconv only while it is built. TwinChoiceFor builds one TwinChoice per
 * encoding on first use.
 */
#include "encoding/Twins.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "encoding/Iconv.h"
#include "foundation/cp932.h"

namespace orv {

namespace {

std::vector<Twin> FindTwins() {
  std::vector<Twin> twins;
  for (char32_t u = 0; u <= 0xFFFF; ++u) {
    const int code = UnicodeToCp932(u);
    if (code < 0) continue;
    const char32_t usual = Cp932ToUnicode(static_cast<unsigned>(code));
    // `usual` is what the code reads back as and `u` is the other code point. A code point that
    // round-trips is no twin.
    if (usual != u) twins.push_back({static_cast<std::uint16_t>(code), usual, u});
  }
  std::sort(twins.begin(), twins.end(),
            [](const Twin& a, const Twin& b) { return a.Code < b.Code; });
  return twins;
}

std::string Utf32(char32_t u) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>(u >> (8 * i));
  return bytes;
}

// The JIS X 0208 cell of a two-byte Shift-JIS code, as the two 7-bit bytes ISO-2022-JP writes.
std::array<char, 2> JisCell(unsigned code) {
  const unsigned lead = code >> 8, trail = code & 0xFF;
  // Worked example for 0x8160: lead 0x81 gives (0x81 - 0x70) * 2 = 0x22. Trail 0x60 is below 0x9F,
  // so the row drops to 0x21 and the cell is 0x60 - 0x1F = 0x41. That makes cell 21 41, or A1C1 in
  // EUC-JP.
  unsigned row = (lead < 0xA0 ? lead - 0x70 : lead - 0xB0) * 2;
  unsigned cell;
  if (trail >= 0x9F) {
    cell = trail - 0x7E;
  } else {
    --row;
    cell = trail - 0x1F - (trail >= 0x80 ? 1 : 0);
  }
  return {static_cast<char>(row), static_cast<char>(cell)};
}

// What the encoding reads at the JIS cell of `code`; 0 when it reads nothing there.
char32_t JisReading(TextEncoding encoding, unsigned code) {
  const std::array<char, 2> cell = JisCell(code);
  std::string bytes;
  if (encoding == TextEncoding::EucJp) {
    bytes = {static_cast<char>(cell[0] | 0x80), static_cast<char>(cell[1] | 0x80)};
  } else {
    // Switches into JIS X 0208, writes the cell, and switches back to ASCII.
    bytes = std::string("\x1B$B") + cell[0] + cell[1] + "\x1B(B";
  }
  IconvResult read = ConvertWithIconv(IconvName(encoding), "UTF-32LE", bytes);
  // A failed conversion, or anything other than one UTF-32 unit, counts as no reading.
  if (!read.Ok() || read.Text.size() != 4) return 0;
  char32_t u = 0;
  // Assembles the little-endian bytes, with byte 3 the highest.
  for (int i = 3; i >= 0; --i)
    u = (u << 8) | static_cast<unsigned char>(read.Text[static_cast<std::size_t>(i)]);
  return u;
}

}  // namespace

std::span<const Twin> Twins() {
  static const std::vector<Twin> twins = FindTwins();
  return twins;
}

bool IsTwinCode(unsigned code) {
  static const std::bitset<0x10000> codes = [] {
    std::bitset<0x10000> set;
    for (const Twin& twin : Twins()) set.set(twin.Code);
    return set;
  }();
  return code < 0x10000 && codes.test(code);
}

TwinChoice::TwinChoice(TextEncoding encoding) {
  const bool jis = encoding == TextEncoding::EucJp || encoding == TextEncoding::Iso2022Jp;
  for (const Twin& twin : Twins()) {
    // The fixed arrays hold kMax twins. A code beyond them falls through to Cp932ToUnicode in
    // Default, which gives the usual reading.
    if (count_ == kMax) break;
    char32_t chosen = twin.Usual;
    if (jis) {
      const char32_t read = JisReading(encoding, twin.Code);
      // The JIS reading replaces the CP932 reading only when it is the pair's other code point.
      if (read == twin.Other) chosen = read;
    }
    codes_[count_] = twin.Code;
    defaults_[count_] = chosen;
    ++count_;
    for (char32_t u : {twin.Usual, twin.Other}) {
      // Shift-JIS and the UTF encodings count both code points as held without asking iconv. Only
      // the JIS encodings are tested by converting the code point.
      const bool held = !jis || ConvertWithIconv("UTF-32LE", IconvName(encoding), Utf32(u)).Ok();
      if (held && heldCount_ < 2 * kMax) held_[heldCount_++] = u;
    }
  }
}

char32_t TwinChoice::Default(unsigned code) const {
  for (int i = 0; i < count_; ++i) {
    if (codes_[i] == code) return defaults_[i];
  }
  return Cp932ToUnicode(code);
}

bool TwinChoice::Holds(char32_t codePoint) const {
  return std::find(held_, held_ + heldCount_, codePoint) != held_ + heldCount_;
}

const TwinChoice& TwinChoiceFor(TextEncoding encoding) {
  static const std::array<TwinChoice, 6> choices = {
      TwinChoice(TextEncoding::ShiftJis), TwinChoice(TextEncoding::Utf8),
      TwinChoice(TextEncoding::Utf16Le),  TwinChoice(TextEncoding::Utf16Be),
      TwinChoice(TextEncoding::EucJp),    TwinChoice(TextEncoding::Iso2022Jp)};
  // The array's order must follow TextEncoding's values, because the enum indexes it.
  return choices[static_cast<std::size_t>(encoding)];
}

}  // namespace orv
