#pragma once

// A deterministic Shift-JIS text shaped like a large script, for the benchmarks: statements
// mixing kanji, hiragana, katakana, ASCII identifiers and numbers, "「...」" strings, "{...}"
// regions, "'" comment lines and "＊label" lines, joined by CR LF. Kanji are drawn from the
// whole first JIS level, so second bytes such as 0x5C ("\"), 0x7C ("|") and lower-case
// letters occur as often as in real text. The same arguments give the same bytes on every
// platform (the generator does not use the standard distributions, which differ).

#include <cstddef>
#include <cstdint>
#include <string>

namespace orv::bench {

namespace generated_script_detail {

class Random {
 public:
  explicit Random(unsigned seed) : state_(0x9E3779B97F4A7C15ull * (seed + 1)) {}
  std::uint64_t Next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  unsigned Below(unsigned n) { return static_cast<unsigned>(Next() % n); }

 private:
  std::uint64_t state_;
};

inline void Put2(std::string& out, unsigned code) {
  out += static_cast<char>(code >> 8);
  out += static_cast<char>(code & 0xFF);
}

inline unsigned Trail(Random& r) {
  unsigned t = 0x40 + r.Below(0xFC - 0x40);  // 0x40-0xFB
  return t >= 0x7F ? t + 1 : t;              // skip 0x7F
}

inline void Kanji(std::string& out, Random& r, int count) {
  for (int i = 0; i < count; ++i)
    Put2(out, (0x89 + r.Below(15)) * 256 + Trail(r));  // 0x89xx-0x97xx
}

inline void Hiragana(std::string& out, Random& r, int count) {
  for (int i = 0; i < count; ++i) Put2(out, 0x829F + r.Below(0x82F1 - 0x829F + 1));
}

inline void Katakana(std::string& out, Random& r, int count) {
  for (int i = 0; i < count; ++i) {
    unsigned code = 0x8340 + r.Below(0x8396 - 0x8340);
    Put2(out, code >= 0x837F ? code + 1 : code);
  }
}

inline void Identifier(std::string& out, Random& r) {
  static const char kFirst[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
  static const char kRest[] = "abcdefghijklmnopqrstuvwxyz0123456789_";
  out += kFirst[r.Below(sizeof kFirst - 1)];
  for (unsigned i = r.Below(9); i > 0; --i) out += kRest[r.Below(sizeof kRest - 1)];
}

inline void Number(std::string& out, Random& r) { out += std::to_string(r.Below(100000)); }

// One piece of a statement.
inline void Piece(std::string& out, Random& r) {
  static const char* const kOperators[] = {"=", "+", "-", "*", "/", "(", ")", ",", "\\", "|"};
  switch (r.Below(12)) {
    case 0:
    case 1:
      Kanji(out, r, 1 + r.Below(3));
      Hiragana(out, r, 1 + r.Below(2));
      break;
    case 2:
      Katakana(out, r, 2 + r.Below(5));
      break;
    case 3:
    case 4:
      Identifier(out, r);
      break;
    case 5:
      Number(out, r);
      break;
    case 6:
      Put2(out, 0x8175);  // 「
      Kanji(out, r, r.Below(3));
      Hiragana(out, r, 1 + r.Below(4));
      Put2(out, 0x8176);  // 」
      break;
    case 7:
      out += '{';
      Identifier(out, r);
      out += '=';
      Kanji(out, r, 1 + r.Below(2));
      out += '}';
      break;
    case 8:
      out += static_cast<char>(0xB1 + r.Below(0xDD - 0xB1));  // half-width katakana
      out += static_cast<char>(0xB1 + r.Below(0xDD - 0xB1));
      break;
    case 9:
      Put2(out, 0x8260 + r.Below(26));  // full-width Latin
      Number(out, r);
      break;
    default: {
      const char* op = kOperators[r.Below(10)];
      out += op;
      // Real scripts write "a/b" but never open a block comment by accident: without the
      // blank, "/" before "*" would turn most of the text into one long comment.
      if (op[0] == '/') out += ' ';
      break;
    }
  }
}

inline void Line(std::string& out, Random& r, std::size_t target) {
  const std::size_t start = out.size();
  unsigned kind = r.Below(50);
  if (kind == 0) {
    Put2(out, 0x8196);  // ＊
    Kanji(out, r, 1 + r.Below(2));
    Katakana(out, r, r.Below(3));
    return;
  }
  if (kind < 6) {
    out += '\'';
  } else {
    out.append(2 * r.Below(3), ' ');
  }
  while (out.size() - start < target) {
    Piece(out, r);
    if (r.Below(3) == 0) out += ' ';
  }
}

}  // namespace generated_script_detail

// About `bytes` bytes (exactly, unless `lines` lines need more) in `lines` lines.
inline std::string GenerateSjisScript(std::size_t bytes = 20 << 20, int lines = 400000,
                                      unsigned seed = 1) {
  using namespace generated_script_detail;
  Random r(seed);
  std::string out;
  out.reserve(bytes + 256);
  for (int i = 0; i < lines; ++i) {
    std::size_t remaining = bytes > out.size() ? bytes - out.size() : 0;
    std::size_t average = remaining / static_cast<std::size_t>(lines - i);
    std::size_t target = average > 2 ? average / 2 + r.Below(static_cast<unsigned>(average)) : 1;
    Line(out, r, target > 2 ? target - 2 : 1);
    if (i + 1 < lines) out += "\r\n";
  }
  if (out.size() > bytes) {
    // Cut on a character boundary of the last line and pad to the exact size.
    std::size_t cut = out.rfind('\n');
    cut = cut == std::string::npos ? 0 : cut + 1;
    std::size_t boundary = cut;
    for (std::size_t i = cut; i < bytes && i < out.size();) {
      unsigned char c = static_cast<unsigned char>(out[i]);
      i += ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
      if (i <= bytes) boundary = i;
    }
    if (boundary >= cut && bytes >= cut) {
      out.resize(boundary);
      out.append(bytes - boundary, ' ');
    }
  } else {
    out.append(bytes - out.size(), ' ');
  }
  return out;
}

}  // namespace orv::bench
