#include "encoding/EncodingDetector.h"

#include <uchardet/uchardet.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/cp932.h"

namespace orv {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHigh = 0x8080808080808080ull;
constexpr unsigned char kEscape = 0x1B;
// libuchardet sees at most this much: it has made up its mind long before.
constexpr std::size_t kDetectorDiet = std::size_t{1} << 20;

bool HasByte(std::uint64_t word, unsigned char byte) {
  const std::uint64_t x = word ^ (kOnes * byte);
  return ((x - kOnes) & ~x & kHigh) != 0;
}

// A check of one encoding, a byte at a time: whether the bytes so far can be its text, and
// whether they end between two characters.
class ByteCheck {
 public:
  bool Valid() const { return valid_; }
  bool Complete() const { return valid_ && pending_ == 0; }

 protected:
  bool valid_ = true;
  unsigned pending_ = 0;  // inside a character: what the check still waits for
};

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF). `pending_` counts
// the bytes still to come.
class Utf8Check : public ByteCheck {
 public:
  void Byte(unsigned c) {
    if (!valid_) return;
    if (pending_ > 0) {
      valid_ = c >= low_ && c <= high_;
      --pending_, low_ = 0x80, high_ = 0xBF;
      return;
    }
    if (c < 0x80) return;
    low_ = 0x80, high_ = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      pending_ = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      pending_ = 2;
      if (c == 0xE0) low_ = 0xA0;
      if (c == 0xED) high_ = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      pending_ = 3;
      if (c == 0xF0) low_ = 0x90;
      if (c == 0xF4) high_ = 0x8F;
    } else {
      valid_ = false;
    }
  }

 private:
  unsigned low_ = 0x80, high_ = 0xBF;  // the range of the next byte
};

// Two-byte characters of CP932 that exist; single bytes of real Shift-JIS text (the
// placeholders Windows gives 0x80, 0xA0 and 0xFD-0xFF are not). `pending_` is a lead byte.
class ShiftJisCheck : public ByteCheck {
 public:
  void Byte(unsigned c) {
    if (!valid_) return;
    if (pending_ != 0) {
      valid_ = Cp932ToUnicode(pending_ * 256 + c) != kNoCodePoint;
      pending_ = 0;
    } else if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      pending_ = c;
    } else if (c == 0x80 || c == 0xA0 || c >= 0xFD) {
      valid_ = false;
    }
  }
};

// EUC-JP's shape: JIS X 0208 as two bytes A1-FE, half-width katakana after 0x8E, JIS X 0212
// after 0x8F. `pending_` counts the bytes still to come.
class EucJpCheck : public ByteCheck {
 public:
  void Byte(unsigned c) {
    if (!valid_) return;
    const bool high = c >= 0xA1 && c <= 0xFE;
    if (pending_ > 0) {
      valid_ = kana_ ? c >= 0xA1 && c <= 0xDF : high;
      --pending_;
      return;
    }
    kana_ = false;
    if (c < 0x80) return;
    if (high) {
      pending_ = 1;
    } else if (c == 0x8E) {
      pending_ = 1, kana_ = true;
    } else if (c == 0x8F) {
      pending_ = 2;
    } else {
      valid_ = false;
    }
  }

 private:
  bool kana_ = false;
};

}  // namespace

struct EncodingDetector::State {
  std::string head;  // the first bytes, until a byte-order mark can be told
  bool headDone = false;
  std::optional<DetectedEncoding> bom;
  Utf8Check utf8;
  ShiftJisCheck sjis;
  EucJpCheck euc;
  bool sawHigh = false;
  bool sawJisEscape = false;
  unsigned before1 = 0, before2 = 0;  // the two bytes before the current one
  uchardet_t chardet = nullptr;
  std::size_t fedToChardet = 0;

  void Head(std::string_view& bytes);
  void Bytes(std::string_view bytes);
  void Byte(unsigned c) {
    if (c >= 0x80) sawHigh = true;
    if (before2 == kEscape && before1 == '$' && (c == 'B' || c == '@')) sawJisEscape = true;
    before2 = before1, before1 = c;
    utf8.Byte(c);
    sjis.Byte(c);
    euc.Byte(c);
  }
};

EncodingDetector::EncodingDetector() : state_(std::make_unique<State>()) {
  state_->chardet = uchardet_new();
}

EncodingDetector::~EncodingDetector() { uchardet_delete(state_->chardet); }

void EncodingDetector::State::Head(std::string_view& bytes) {
  const std::size_t take = std::min(bytes.size(), 3 - head.size());
  head.append(bytes.substr(0, take));
  bytes.remove_prefix(take);
  for (TextEncoding e : {TextEncoding::Utf8, TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
    const std::string_view mark = ByteOrderMark(e);
    if (std::string_view(head).starts_with(mark)) {
      bom = DetectedEncoding{e, true};
      headDone = true;
      return;
    }
    if (mark.starts_with(head)) return;  // could still become this mark
  }
  headDone = true;
  const std::string held = std::move(head);
  Bytes(held);
}

void EncodingDetector::State::Bytes(std::string_view bytes) {
  if (sjis.Valid() && euc.Valid() && fedToChardet < kDetectorDiet) {
    const std::size_t feed = std::min(bytes.size(), kDetectorDiet - fedToChardet);
    uchardet_handle_data(chardet, bytes.data(), feed);
    fedToChardet += feed;
  }
  const char* p = bytes.data();
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i < size) {
    // Plain ASCII without an escape changes no check once every check is between characters.
    if (utf8.Complete() && sjis.Complete() && euc.Complete() && before1 != kEscape &&
        before2 != kEscape) {
      std::uint64_t word;
      while (i + 8 <= size && (std::memcpy(&word, p + i, 8), (word & kHigh) == 0) &&
             !HasByte(word, kEscape)) {
        i += 8;
        before1 = static_cast<unsigned char>(p[i - 1]);
        before2 = static_cast<unsigned char>(p[i - 2]);
      }
      if (i == size) break;
    }
    Byte(static_cast<unsigned char>(p[i++]));
  }
}

void EncodingDetector::Feed(std::string_view bytes) {
  State& s = *state_;
  if (s.bom) return;
  if (!s.headDone) s.Head(bytes);
  if (s.bom || !s.headDone) return;
  s.Bytes(bytes);
}

bool EncodingDetector::Settled() const {
  const State& s = *state_;
  return s.bom.has_value() || (s.sawHigh && !s.utf8.Valid() && !s.euc.Valid());
}

bool EncodingDetector::LikelyUtf8() const {
  const State& s = *state_;
  return !s.bom && s.sawHigh && s.utf8.Valid();
}

DetectedEncoding EncodingDetector::Verdict() {
  State& s = *state_;
  if (!s.headDone) {
    s.headDone = true;
    const std::string held = std::move(s.head);
    s.Bytes(held);
  }
  if (s.bom) return *s.bom;
  if (s.sawHigh && s.utf8.Valid()) return {TextEncoding::Utf8};
  if (!s.sawHigh) return {s.sawJisEscape ? TextEncoding::Iso2022Jp : TextEncoding::ShiftJis};
  if (!s.euc.Complete()) return {};
  if (!s.sjis.Complete()) return {TextEncoding::EucJp};
  uchardet_data_end(s.chardet);
  const char* charset = uchardet_get_charset(s.chardet);
  if (charset != nullptr && std::string_view(charset) == "EUC-JP") {
    return {TextEncoding::EucJp, false, true};
  }
  return {};
}

DetectedEncoding DetectEncoding(std::string_view bytes) {
  EncodingDetector detector;
  detector.Feed(bytes);
  return detector.Verdict();
}

}  // namespace orv
