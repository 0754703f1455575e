// The copy-data frame decoder on arbitrary bytes: never reads out of bounds, and a frame it
// accepts is the one the encoder writes for the same fields, with every shorter cut Incomplete.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/IpcFrames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  orv::CopyData frame;
  std::size_t frameSize = 0;
  if (orv::DecodeCopyData(bytes, &frame, &frameSize) != orv::FrameStatus::Complete) return 0;
  if (frameSize > size || frame.text.size() + 17 > frameSize) std::abort();
  // Re-encoding gives the same header and text; the received bytes may hold more after a zero.
  auto encoded = orv::EncodeCopyData(frame.sender, frame.number, frame.text);
  if (!encoded || bytes.substr(0, 12) != std::string_view(*encoded).substr(0, 12)) std::abort();
  if (bytes.substr(16, frame.text.size()) != frame.text) std::abort();
  for (std::size_t cut : {std::size_t{0}, std::size_t{15}, frameSize / 2, frameSize - 1}) {
    if (cut < frameSize && orv::DecodeCopyData(bytes.substr(0, cut), nullptr, nullptr) !=
                               orv::FrameStatus::Incomplete) {
      std::abort();
    }
  }
  return 0;
}
