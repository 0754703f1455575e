#pragma once

// Decides the encoding of a file from its bytes, fed in pieces:
//   a byte-order mark (UTF-8, UTF-16 LE/BE) decides;
//   otherwise strictly valid UTF-8 with a byte above ASCII is UTF-8 (also when only its last
//   character is cut off: the file is UTF-8 that was cut, not Shift-JIS);
//   otherwise seven-bit text with the escape to JIS X 0208 is ISO-2022-JP;
//   otherwise text that reads as both Shift-JIS and EUC-JP is left to libuchardet, and what
//   it does not call EUC-JP stays Shift-JIS; text that reads only as EUC-JP is EUC-JP;
//   everything else, plain ASCII included, is Shift-JIS.

#include <cstddef>
#include <memory>
#include <string_view>

#include "encoding/FileFormat.h"

namespace orv {

struct DetectedEncoding {
  TextEncoding Encoding = TextEncoding::ShiftJis;
  bool Bom = false;
  // The text reads as Shift-JIS too, and the detector only thought EUC-JP likelier.
  bool AlsoShiftJis = false;
  friend bool operator==(const DetectedEncoding&, const DetectedEncoding&) = default;
};

class EncodingDetector {
 public:
  EncodingDetector();
  ~EncodingDetector();
  EncodingDetector(const EncodingDetector&) = delete;
  EncodingDetector& operator=(const EncodingDetector&) = delete;

  void Feed(std::string_view bytes);

  // Whether more bytes can no longer change the verdict (a byte-order mark, or bytes that can
  // only be Shift-JIS).
  bool Settled() const;
  // Whether the bytes so far are UTF-8 with a byte above ASCII: the verdict is UTF-8 unless
  // the rest breaks it, which a reader that converts the rest finds out anyway.
  bool LikelyUtf8() const;

  // After the last piece.
  DetectedEncoding Verdict();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

DetectedEncoding DetectEncoding(std::string_view bytes);

}  // namespace orv
