#pragma once

// Twins: characters that CP932 holds under one code but Unicode writes two ways. Windows reads
// 0x8160 as U+FF5E FULLWIDTH TILDE where JIS tables (and so iconv, Linux input methods and
// most files from Linux) have U+301C WAVE DASH; the editor takes both to the same code. The
// list comes from our own CP932 table: every code point that encodes to a code which reads
// back as another code point.

#include <cstdint>
#include <span>

#include "encoding/FileFormat.h"

namespace orv {

struct Twin {
  std::uint16_t Code;  // the CP932 code
  char32_t Usual;      // what the code reads back as
  char32_t Other;      // the other code point that encodes to it
};

// Sorted by code.
std::span<const Twin> Twins();
// Whether a CP932 code is one of them.
bool IsTwinCode(unsigned code);

// How one file encoding writes the twins.
class TwinChoice {
 public:
  // For UTF-8 and UTF-16 an unmarked twin is written as CP932 reads it; for EUC-JP and
  // ISO-2022-JP as the encoding reads the same JIS cell (so "～" is A1C1, U+301C, in EUC-JP).
  explicit TwinChoice(TextEncoding encoding);

  // The code point an unmarked character of `code` is written as.
  char32_t Default(unsigned code) const;
  // Whether the encoding can hold a twin's code point (iconv is asked once per code point).
  bool Holds(char32_t codePoint) const;

 private:
  static constexpr int kMax = 16;
  int count_ = 0;
  std::uint16_t codes_[kMax] = {};
  char32_t defaults_[kMax] = {};
  char32_t held_[2 * kMax] = {};
  int heldCount_ = 0;
};

// One choice per encoding, made once.
const TwinChoice& TwinChoiceFor(TextEncoding encoding);

}  // namespace orv
