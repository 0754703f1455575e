#include "encoding/Utf8ToSjis.h"

#include <cstring>
#include <memory>

#include "foundation/cp932.h"

namespace orv {

namespace {

constexpr std::uint16_t kNoCode = 0xFFFF;
// In the table: a code point that needs a closer look (a twin).
constexpr std::uint16_t kLookCloser = 0xFFFE;
constexpr std::uint64_t kHigh = 0x8080808080808080ull;
constexpr char kEndOfText = 26;

// Code point -> CP932 code for the Basic Multilingual Plane.
struct EncodeTable {
  std::uint16_t code[0x10000];
};

const EncodeTable& Table() {
  static const std::unique_ptr<EncodeTable> table = [] {
    auto t = std::make_unique<EncodeTable>();
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
      const int code = UnicodeToCp932(u);
      t->code[u] = code < 0 ? kNoCode : static_cast<std::uint16_t>(code);
    }
    for (const Twin& twin : Twins()) t->code[twin.Usual] = t->code[twin.Other] = kLookCloser;
    return t;
  }();
  return *table;
}

}  // namespace

Utf8ToSjis::Utf8ToSjis(std::string_view utf8, const TwinChoice& twins) : in_(utf8), choice_(twins) {
  Table();
  const void* z = std::memchr(utf8.data(), kEndOfText, utf8.size());
  endOfText_ =
      z ? static_cast<std::size_t>(static_cast<const char*>(z) - utf8.data()) : utf8.size();
}

std::size_t Utf8ToSjis::Read(char* out, std::size_t size) {
  const EncodeTable& table = Table();
  twins_.clear();
  const auto* in = reinterpret_cast<const unsigned char*>(in_.data());
  // The character 26 is found once; the conversion stops there.
  const std::size_t end = endOfText_;
  std::size_t at = at_;
  std::size_t put = 0;
  while (at < end && put < size) {
    unsigned c = in[at];
    if (c < 0x80) {
      // Eight at a time, stopping at the first byte above ASCII.
      std::uint64_t word;
      while (at + 8 <= end && put + 8 <= size) {
        std::memcpy(&word, in + at, 8);
        std::memcpy(out + put, &word, 8);
        const std::uint64_t high = word & kHigh;
        if (high != 0) {
          const auto plain = static_cast<std::size_t>(__builtin_ctzll(high) / 8);
          at += plain, put += plain;
          break;
        }
        at += 8, put += 8;
      }
      for (; at < end && put < size && (c = in[at]) < 0x80; ++at) out[put++] = static_cast<char>(c);
      continue;
    }
    // Runs of three-byte characters, the kana and kanji of Japanese text. Bytes that are
    // not such a character (or a twin) take the long way below.
    const std::size_t runStart = at;
    while (at + 3 <= end && put + 2 <= size) {
      c = in[at];
      const unsigned b1 = in[at + 1] ^ 0x80u, b2 = in[at + 2] ^ 0x80u;
      const char32_t u = ((c & 0x0F) << 12) | (b1 << 6) | b2;  // below 0x10000 whatever b1, b2
      const std::uint16_t code = table.code[u];
      if ((c & 0xF0) != 0xE0 || (b1 | b2) >= 0x40 || u < 0x800 || code >= kLookCloser) break;
      const bool two = code > 0xFF;
      out[put] = static_cast<char>(two ? code >> 8 : code);
      out[put + 1] = static_cast<char>(code);
      put += 1 + two;
      at += 3;
    }
    if (at != runStart) continue;
    std::size_t next = at;
    const char32_t u = NextUtf8(in_, next);
    if (u == kNoCodePoint) throw DecodeFault{DecodeFault::Malformed, at};
    std::uint16_t code = u <= 0xFFFF ? table.code[u] : kNoCode;
    if (code == kLookCloser) code = static_cast<std::uint16_t>(UnicodeToCp932(u));
    if (code == kNoCode) throw DecodeFault{DecodeFault::NotInCp932, at, u};
    if (code >= 0x100 && put + 2 > size) break;
    if (IsTwinCode(code) && choice_.Default(code) != u) twins_.push_back({produced_ + put, u});
    if (code >= 0x100) out[put++] = static_cast<char>(code >> 8);
    out[put++] = static_cast<char>(code & 0xFF);
    at = next;
  }
  if (at == end && end < in_.size() && put < size) {
    throw DecodeFault{DecodeFault::EndOfText, end, 0x1A};
  }
  at_ = at;
  produced_ += put;
  return put;
}

}  // namespace orv
