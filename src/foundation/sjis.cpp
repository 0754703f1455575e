#include "foundation/sjis.h"

#include <string.h>  // memmem
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <type_traits>

#include "foundation/cp932_tables.h"

namespace orv {

namespace {

constexpr std::size_t npos = std::string_view::npos;

inline bool Lead(char c) { return IsLeadByte(static_cast<unsigned char>(c)); }
inline unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// Whether pos is a character boundary, given a boundary known at or before it. Walking back
// over the run of lead-range bytes before pos suffices: the byte before that run is not a
// lead byte, so a character ends there, and the run itself pairs up from its first byte.
bool IsBoundary(std::string_view text, std::size_t known, std::size_t pos) {
  std::size_t q = pos;
  while (q > known && Lead(text[q - 1])) --q;
  return (pos - q) % 2 == 0;
}

std::size_t FindBytes(std::string_view text, std::string_view needle, std::size_t from) {
  if (from >= text.size() || needle.size() > text.size() - from) return npos;
  const char* base = text.data();
  const void* hit;
  if (needle.size() == 1) {
    hit = std::memchr(base + from, needle[0], text.size() - from);
  } else {
#ifdef _WIN32
    return text.find(needle, from);
#else
    hit = memmem(base + from, text.size() - from, needle.data(), needle.size());
#endif
  }
  return hit ? static_cast<const char*>(hit) - base : npos;
}

// First occurrence of a non-empty needle that starts on a character boundary, stepping
// characters from start (itself a boundary). Candidates come from a byte search; each is
// checked backwards only as far as the last boundary established, so the whole search stays
// linear even in a text of nothing but two-byte characters.
std::size_t FindAtBoundary(std::string_view text, std::string_view needle, std::size_t start) {
  std::size_t known = start;
  for (std::size_t from = start;;) {
    std::size_t hit = FindBytes(text, needle, from);
    if (hit == npos || IsBoundary(text, known, hit)) return hit;
    known = from = hit + 1;  // hit is a second byte, so a character starts behind it
  }
}

// The first one-byte character equal to c at or after start (a boundary).
std::size_t FindCharAtBoundary(std::string_view text, char c, std::size_t start) {
  if (!Lead(c)) return FindAtBoundary(text, std::string_view(&c, 1), start);
  // A lead byte is a one-byte character only when it ends the text.
  if (text.empty() || text.size() - 1 < start) return npos;
  std::size_t last = text.size() - 1;
  return text[last] == c && IsBoundary(text, start, last) ? last : npos;
}

// The first character boundary at or after pos, stepping from the start of the text.
std::size_t BoundaryAtOrAfter(std::string_view text, std::size_t pos) {
  return pos < text.size() && !IsBoundary(text, 0, pos) ? pos + 1 : pos;
}

// Whether text, inserted at a character boundary, ends in a lead byte that will pair with
// the first byte of whatever follows it.
bool EndsInLoneLead(std::string_view text) {
  std::size_t i = 0;
  while (i + 1 < text.size()) i += Lead(text[i]) ? 2 : 1;
  return i + 1 == text.size() && Lead(text[i]);
}

std::size_t Clamp(std::size_t cursor, std::string_view text) {
  return std::min(cursor, text.size());
}

// ---- width and case tables -------------------------------------------------------------

// Per-lead-byte tables of 256 entries for the few lead bytes a mapping touches. A new
// table starts as the identity for bytes (a trail byte maps to itself) and as 0 otherwise.
template <typename T>
class LeadTables {
 public:
  LeadTables() { tables_.fill(nullptr); }
  const T* Find(unsigned char lead) const { return tables_[lead]; }
  T& At(unsigned code) {
    T*& table = tables_[code >> 8];
    if (!table) {
      std::array<T, 256>& block = blocks_.emplace_back();
      for (int t = 0; t < 256; ++t) block[t] = std::is_same_v<T, unsigned char> ? T(t) : T(0);
      table = block.data();
    }
    return table[code & 0xFF];
  }

 private:
  std::array<T*, 256> tables_;
  std::deque<std::array<T, 256>> blocks_;  // never moves a table once made
};

struct CaseTables {
  std::array<unsigned char, 256> upper1, lower1;
  LeadTables<unsigned char> upperTrail, lowerTrail;  // the lead byte never changes
};

const CaseTables& Case() {
  static const CaseTables tables = [] {
    CaseTables t;
    for (int b = 0; b < 256; ++b) t.upper1[b] = t.lower1[b] = static_cast<unsigned char>(b);
    for (const cp932::CodePair& p : cp932::kUpperLower) {
      if (p.from < 0x100) {
        t.lower1[p.from] = static_cast<unsigned char>(p.to);
        t.upper1[p.to] = static_cast<unsigned char>(p.from);
      } else {
        t.lowerTrail.At(p.from) = static_cast<unsigned char>(p.to);
        t.upperTrail.At(p.to) = static_cast<unsigned char>(p.from);
      }
    }
    return t;
  }();
  return tables;
}

struct WidthTables {
  std::array<std::uint16_t, 256> full{};        // one byte -> two-byte code, 0 = none
  std::array<std::uint16_t, 256> voiced{};      // kana byte + "ﾞ" -> code
  std::array<std::uint16_t, 256> semiVoiced{};  // kana byte + "ﾟ" -> code
  LeadTables<std::uint16_t> half;               // code -> half-width form, 0 = none
  std::array<bool, 65536> fold{};               // NormalizeWidth's list
};

constexpr unsigned char kVoicedMark = 0xDE;
constexpr unsigned char kSemiVoicedMark = 0xDF;

const WidthTables& Width() {
  static const WidthTables tables = [] {
    WidthTables t;
    for (const cp932::CodePair& p : cp932::kHalfToFull) t.full[p.from] = p.to;
    for (const cp932::CodePair& p : cp932::kFullToHalf) {
      t.half.At(p.from) = p.to;
      if (p.to >= 0x100) {
        auto& compose = (p.to & 0xFF) == kVoicedMark ? t.voiced : t.semiVoiced;
        compose[p.to >> 8] = p.from;
      }
    }
    for (std::uint16_t code : cp932::kNormalizeFold) t.fold[code] = true;
    return t;
  }();
  return tables;
}

void AppendCode(std::string& out, unsigned code) {
  if (code >= 0x100) out += static_cast<char>(code >> 8);
  out += static_cast<char>(code & 0xFF);
}

std::string MapCase(std::string_view text, const std::array<unsigned char, 256>& single,
                    const LeadTables<unsigned char>& trails) {
  std::string out(text);
  unsigned char* p = reinterpret_cast<unsigned char*>(out.data());
  unsigned char* const end = p + out.size();
  while (p < end) {
    unsigned char c = *p;
    if (!IsLeadByte(c)) {
      *p++ = single[c];
    } else if (p + 1 < end) {
      if (const unsigned char* map = trails.Find(c)) p[1] = map[p[1]];
      p += 2;
    } else {
      ++p;
    }
  }
  return out;
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); i += CharLengthAt(out, i)) {
    if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
  }
  return out;
}

// Whether the ToUpperMb form of text at pos (a boundary) starts with upperNeedle.
bool UpperMatchAt(std::string_view text, std::size_t pos, std::string_view upperNeedle) {
  const CaseTables& cases = Case();
  const std::size_t n = text.size(), m = upperNeedle.size();
  for (std::size_t j = 0, q = pos; j < m; ++j, ++q) {
    if (q >= n) return false;
    unsigned char c = Byte(text[q]);
    if (IsLeadByte(c) && q + 1 < n) {
      if (c != Byte(upperNeedle[j])) return false;
      if (++j == m) return true;
      const unsigned char* map = cases.upperTrail.Find(c);
      unsigned char trail = Byte(text[++q]);
      if ((map ? map[trail] : trail) != Byte(upperNeedle[j])) return false;
    } else if (cases.upper1[c] != Byte(upperNeedle[j])) {
      return false;
    }
  }
  return true;
}

// Finds the ToUpperMb form of a needle in a text that is not converted. Candidates are the
// bytes whose upper-case form begins the needle (a lead byte keeps its value, an ASCII letter
// has two), found with memchr; each is checked for a character boundary as FindAtBoundary
// does and then compared character by character.
class UpperFinder {
 public:
  UpperFinder(std::string_view text, std::string_view upperNeedle)
      : text_(text), needle_(upperNeedle) {
    const CaseTables& cases = Case();
    for (int b = 0; b < 256; ++b) {
      if (cases.upper1[b] != Byte(upperNeedle[0]) && b != Byte(upperNeedle[0])) continue;
      if (count_ == kMaxFirstBytes) {
        count_ = 0;  // more than the scan keeps apart: every byte is a candidate
        break;
      }
      first_[count_++] = static_cast<char>(b);
    }
  }

  // The first occurrence at a character boundary at or after start (itself a boundary). The
  // starts of successive calls never go back: the candidates found ahead are kept.
  std::size_t Find(std::size_t start) {
    std::size_t known = start;
    for (std::size_t from = start;;) {
      const std::size_t pos = NextCandidate(from);
      if (pos == npos || needle_.size() > text_.size() - pos) return npos;
      if (!IsBoundary(text_, known, pos)) {
        known = from = pos + 1;  // pos is a second byte, so a character starts behind it
        continue;
      }
      if (UpperMatchAt(text_, pos, needle_)) return pos;
      known = pos;
      from = pos + 1;
    }
  }

 private:
  static constexpr int kMaxFirstBytes = 4;

  std::size_t NextCandidate(std::size_t from) {
    if (count_ == 0) return from < text_.size() ? from : npos;
    std::size_t best = npos;
    for (int i = 0; i < count_; ++i) {
      // A cached position stays good while it is not behind `from`.
      if (next_[i] != npos && (next_[i] < from || !cached_[i])) {
        next_[i] = FindBytes(text_, std::string_view(&first_[i], 1), from);
        cached_[i] = true;
      }
      best = std::min(best, next_[i]);
    }
    return best;
  }

  std::string_view text_, needle_;
  char first_[kMaxFirstBytes] = {};
  int count_ = 0;
  std::size_t next_[kMaxFirstBytes] = {0, 0, 0, 0};
  bool cached_[kMaxFirstBytes] = {};
};

// Where Replace puts its replacements: after each one the search resumes behind the
// replaced bytes; behind a replacement that ends in a lone lead byte, the first byte of the
// rest is that character's second byte, so the search resumes one byte later.
template <typename Finder>
std::vector<std::size_t> Positions(std::string_view text, std::string_view find,
                                   std::string_view replacement, bool all, Finder findFrom) {
  std::vector<std::size_t> positions;
  if (find.empty()) return positions;
  const std::size_t skip = EndsInLoneLead(replacement) ? 1 : 0;
  for (std::size_t pos = findFrom(0); pos != npos;) {
    positions.push_back(pos);
    const std::size_t next = pos + find.size();
    if (!all || next + skip >= text.size()) break;
    pos = findFrom(next + skip);
  }
  return positions;
}

std::string Replace(std::string_view text, std::size_t findLength, std::string_view replacement,
                    const std::vector<std::size_t>& positions) {
  if (positions.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size() + positions.size() * replacement.size() -
              std::min(text.size(), positions.size() * findLength));
  std::size_t copied = 0;
  for (std::size_t pos : positions) {
    out.append(text.substr(copied, pos - copied));
    out.append(replacement);
    copied = pos + findLength;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace

std::size_t CharLengthAt(std::string_view text, std::size_t index) {
  if (index >= text.size()) return 0;
  return Lead(text[index]) && index + 1 < text.size() ? 2 : 1;
}

// ---- character-counted access ----------------------------------------------------------

int MbLength(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); i += CharLengthAt(text, i)) ++count;
  return count;
}

std::string MbCopy(std::string_view text, int index, int count) {
  if (count <= 0) return {};
  const long long first = std::max(index, 1);
  const long long last = static_cast<long long>(index) + count - 1;
  if (last < first) return {};
  std::size_t i = 0, begin = npos;
  long long number = 1;
  for (; i < text.size() && number <= last; i += CharLengthAt(text, i), ++number) {
    if (number == first) begin = i;
  }
  return begin == npos ? std::string() : std::string(text.substr(begin, i - begin));
}

int MbPos(std::string_view needle, std::string_view text) {
  if (needle.empty() || text.empty()) return 0;
  std::size_t hit = FindAtBoundary(text, needle, 0);
  return hit == npos ? 0 : MbLength(text.substr(0, hit)) + 1;
}

int MbCharCode(std::string_view text) {
  if (text.empty()) return 0;
  if (CharLengthAt(text, 0) == 2) return Byte(text[0]) * 256 + Byte(text[1]);
  return Byte(text[0]);
}

// ---- search, cut and replace -----------------------------------------------------------

int PosFrom(std::string_view needle, std::string_view text, int from) {
  if (needle.empty() || text.empty()) return 0;
  if (from > 0 && static_cast<std::size_t>(from) > text.size()) return 0;
  std::size_t start = BoundaryAtOrAfter(text, from <= 1 ? 0 : from - 1);
  std::size_t hit = FindAtBoundary(text, needle, start);
  return hit == npos ? 0 : static_cast<int>(hit + 1);
}

int PosFromByte(std::string_view needle, std::string_view text, int from) {
  if (from < 1) from = 1;
  if (static_cast<std::size_t>(from) > text.size()) return 0;
  if (needle.empty()) return from;
  std::size_t hit = FindAtBoundary(text, needle, from - 1);
  return hit == npos ? 0 : static_cast<int>(hit + 1);
}

std::string CutToken(std::string_view delimiter, std::string& text) {
  int p = PosFrom(delimiter, text, 1);
  std::string head;
  if (p == 0) {
    head.swap(text);
    return head;
  }
  head = text.substr(0, p - 1);
  text.erase(0, p - 1 + delimiter.size());
  return head;
}

int PosFromByteNoCase(std::string_view needle, std::string_view text, int from) {
  if (from < 1) from = 1;
  if (static_cast<std::size_t>(from) > text.size()) return 0;
  if (needle.empty()) return from;
  std::size_t hit = UpperFinder(text, ToUpperMb(needle)).Find(static_cast<std::size_t>(from - 1));
  return hit == npos ? 0 : static_cast<int>(hit + 1);
}

std::vector<std::size_t> ReplacePositions(std::string_view text, std::string_view find,
                                          std::string_view replacement, bool all, bool ignoreCase) {
  if (find.empty()) return {};
  if (!ignoreCase) {
    return Positions(text, find, replacement, all,
                     [&](std::size_t start) { return FindAtBoundary(text, find, start); });
  }
  const std::string upperFind = ToUpperMb(find);
  UpperFinder finder(text, upperFind);
  return Positions(text, find, replacement, all,
                   [&](std::size_t start) { return finder.Find(start); });
}

std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        bool all) {
  return Replace(text, find.size(), replacement,
                 ReplacePositions(text, find, replacement, all, false));
}

std::string ReplaceTextNoCase(std::string_view text, std::string_view find,
                              std::string_view replacement, bool all) {
  return Replace(text, find.size(), replacement,
                 ReplacePositions(text, find, replacement, all, true));
}

std::string ReadUntilChar(char delimiter, std::string_view text, std::size_t& cursor) {
  std::size_t start = Clamp(cursor, text);
  std::size_t hit = FindCharAtBoundary(text, delimiter, start);
  if (hit == npos) {
    cursor = text.size();
    return std::string(text.substr(start));
  }
  cursor = hit + 1;
  return std::string(text.substr(start, hit - start));
}

std::string ReadUntilAny(const std::bitset<256>& delimiters, std::string_view text,
                         std::size_t& cursor) {
  std::size_t start = Clamp(cursor, text), i = start;
  while (i < text.size()) {
    std::size_t length = CharLengthAt(text, i);
    if (length == 1 && delimiters[Byte(text[i])]) break;
    i += length;
  }
  cursor = i < text.size() ? i + 1 : i;
  return std::string(text.substr(start, i - start));
}

std::vector<std::string> SplitByChar(char delimiter, std::string_view text) {
  std::vector<std::string> items;
  for (std::size_t cursor = 0; cursor < text.size();) {
    items.push_back(ReadUntilChar(delimiter, text, cursor));
  }
  return items;
}

char SkipPastChar(char c, std::string_view text, std::size_t& cursor) {
  std::size_t hit = FindCharAtBoundary(text, c, Clamp(cursor, text));
  if (hit == npos) {
    cursor = text.size();
    return 0;
  }
  cursor = hit + 1;
  return c;
}

// ---- markup ----------------------------------------------------------------------------

namespace {

bool IsTagNameByte(unsigned char c) {
  return c == '-' || c == '/' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

// Finds the next tag at or after cursor; leaves cursor behind it and gives the position of
// its "<" and its upper-cased name. False when no tag remains.
bool NextTag(std::string_view markup, std::size_t& cursor, std::size_t& tagStart,
             std::string& upperName) {
  tagStart = FindCharAtBoundary(markup, '<', cursor);
  if (tagStart == npos) return false;
  cursor = tagStart + 1;
  upperName = UpperAscii(ReadTagName(markup, cursor));
  SkipTagRest(markup, cursor);
  return true;
}

}  // namespace

std::string ReadTagName(std::string_view text, std::size_t& cursor) {
  std::size_t start = Clamp(cursor, text), i = start;
  while (i < text.size()) {
    std::size_t length = CharLengthAt(text, i);
    if (length == 1 && !IsTagNameByte(Byte(text[i]))) break;
    i += length;
  }
  cursor = i;
  return std::string(text.substr(start, i - start));
}

void SkipTagRest(std::string_view text, std::size_t& cursor) {
  std::size_t i = Clamp(cursor, text);
  while (i < text.size()) {
    std::size_t length = CharLengthAt(text, i);
    char c = text[i];
    i += length;
    if (length == 2) continue;
    if (c == '>') break;
    if (c == '"' || c == '\'') SkipPastChar(c, text, i);
  }
  cursor = i;
}

std::string ExtractElement(std::string& markup, std::string_view tagName) {
  const std::string name =
      UpperAscii(ReplaceText(ReplaceText(tagName, "<", "", true), ">", "", true));
  const std::string closing = "/" + name;
  std::size_t cursor = 0, start = 0, tagStart = 0;
  std::string tag;
  bool found = false;
  while (!found && NextTag(markup, cursor, start, tag)) found = tag == name;
  if (!found) {
    markup.clear();
    return {};
  }
  std::size_t end = markup.size();
  for (int depth = 1; NextTag(markup, cursor, tagStart, tag);) {
    if (tag == name) {
      ++depth;
    } else if (tag == closing && --depth == 0) {
      end = cursor;
      break;
    }
  }
  std::string element = markup.substr(start, end - start);
  markup.erase(0, end);
  return element;
}

std::string StripTags(std::string_view text) {
  auto blank = [](char c) { return Byte(c) <= 0x20; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::string out;
  out.reserve(text.size());
  bool inTag = false;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = CharLengthAt(text, i);
    char c = text[i];
    if (length == 1 && (c == '<' || c == '>')) {
      inTag = c == '<';
    } else if (!inTag) {
      out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

// ---- width and case --------------------------------------------------------------------

std::string ToFullWidth(std::string_view text) {
  const WidthTables& width = Width();
  std::string out(text.size() * 2, '\0');  // a full-width form is at most twice as long
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* const end = p + text.size();
  char* w = out.data();
  while (p < end) {
    unsigned char c = *p;
    if (IsLeadByte(c) && p + 1 < end) {
      *w++ = static_cast<char>(c);
      *w++ = static_cast<char>(p[1]);
      p += 2;
      continue;
    }
    unsigned code = width.full[c];
    // A kana followed by its voiced or semi-voiced mark widens to one character.
    if (code != 0 && p + 1 < end) {
      unsigned composed = p[1] == kVoicedMark       ? width.voiced[c]
                          : p[1] == kSemiVoicedMark ? width.semiVoiced[c]
                                                    : 0;
      if (composed != 0) {
        code = composed;
        ++p;
      }
    }
    if (code == 0) {
      *w++ = static_cast<char>(c);
    } else {
      *w++ = static_cast<char>(code >> 8);
      *w++ = static_cast<char>(code & 0xFF);
    }
    ++p;
  }
  out.resize(static_cast<std::size_t>(w - out.data()));
  return out;
}

std::string ToHalfWidth(std::string_view text) {
  const WidthTables& width = Width();
  std::string out(text.size(), '\0');  // a half-width form is never longer
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* const end = p + text.size();
  char* w = out.data();
  while (p < end) {
    unsigned char c = *p;
    if (!IsLeadByte(c) || p + 1 == end) {
      *w++ = static_cast<char>(c);
      ++p;
      continue;
    }
    const std::uint16_t* half = width.half.Find(c);
    unsigned form = half ? half[p[1]] : 0;
    if (form == 0) {
      *w++ = static_cast<char>(c);
      *w++ = static_cast<char>(p[1]);
    } else {
      if (form >= 0x100) *w++ = static_cast<char>(form >> 8);
      *w++ = static_cast<char>(form & 0xFF);
    }
    p += 2;
  }
  out.resize(static_cast<std::size_t>(w - out.data()));
  return out;
}

std::string ToLowerMb(std::string_view text) {
  const CaseTables& cases = Case();
  return MapCase(text, cases.lower1, cases.lowerTrail);
}

std::string ToUpperMb(std::string_view text) {
  const CaseTables& cases = Case();
  return MapCase(text, cases.upper1, cases.upperTrail);
}

bool SameTextMb(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ToUpperMb(a) == ToUpperMb(b);
}

std::string NormalizeWidth(std::string_view text) {
  const WidthTables& width = Width();
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = Byte(text[i]);
    if (CharLengthAt(text, i) == 2) {
      unsigned code = c * 256 + Byte(text[i + 1]);
      if (width.fold[code]) {
        out += static_cast<char>(width.half.Find(c)[code & 0xFF]);
      } else {
        out.append(text.substr(i, 2));
      }
      i += 2;
      continue;
    }
    // Each half-width kana byte alone: a voiced mark stays a mark of its own.
    if (c >= 0xA0 && c <= 0xDF && width.full[c] != 0) {
      AppendCode(out, width.full[c]);
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  return out;
}

}  // namespace orv
