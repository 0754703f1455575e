// The WAVE header reader on any bytes: no crash, and the samples it hands out always lie
// inside the image and hold whole frames.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/WaveImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<orv::TWaveImage> wave = orv::ParseWaveImage(bytes);
  if (!wave) return 0;
  const char* begin = wave->samples.data();
  const bool inside =
      wave->samples.empty() ||
      (begin >= bytes.data() && begin + wave->samples.size() <= bytes.data() + size);
  const int frame = wave->channels * wave->bitsPerSample / 8;
  if (!inside || frame <= 0 || wave->samples.size() % static_cast<std::size_t>(frame) != 0) {
    std::abort();
  }
  return 0;
}
