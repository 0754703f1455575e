/*
 * Parses a RIFF WAVE image in memory by walking chunks from offset 12 until the "data" chunk. A
 * "fmt " chunk must come first. The result's samples view the caller's bytes, so it stays valid
 * only as long as they do.
 */
#include "platform/WaveImage.h"

#include <cstdint>

namespace orv {

namespace {

// Reads four bytes lowest first; for example, 10 27 00 00 gives 10000. The caller keeps at+3
// inside the bytes.
std::uint32_t Le32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

std::uint16_t Le16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

std::optional<TWaveImage> ParseWaveImage(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return std::nullopt;
  }
  TWaveImage wave;
  bool haveFormat = false;
  std::size_t at = 12;
  // Chunks are walked with 64-bit sizes so that a huge length cannot wrap around.
  while (bytes.size() - at >= 8) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint64_t size = Le32(bytes, at + 4);
    const std::size_t body = at + 8;
    const std::uint64_t available = bytes.size() - body;
    if (id == "fmt ") {
      // Sixteen bytes reach the bits field at offset 14, after tag, channels, rate, byte rate and
      // block align.
      if (size < 16 || size > available) return std::nullopt;
      const std::uint16_t format = Le16(bytes, body);
      if (format != kFormatPcm && format != kFormatExtensible) return std::nullopt;
      wave.channels = Le16(bytes, body + 2);
      // Masked to 31 bits so the int stays non-negative; the range check rejects large rates.
      wave.sampleRate = static_cast<int>(Le32(bytes, body + 4) & 0x7FFFFFFF);
      wave.bitsPerSample = Le16(bytes, body + 14);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return std::nullopt;
      const bool bitsOk =
          wave.bitsPerSample == 8 || wave.bitsPerSample == 16 || wave.bitsPerSample == 32;
      if (!bitsOk || wave.channels < 1 || wave.channels > 8 || wave.sampleRate < 1000 ||
          wave.sampleRate > 384000) {
        return std::nullopt;
      }
      // A recorder that stopped early leaves a length past the end: play what is there.
      std::size_t length = static_cast<std::size_t>(size < available ? size : available);
      // Two 16-bit channels make a frame of 4, so 1003 bytes cut to 1000. The checks above keep
      // the frame at least 1.
      const std::size_t frame = static_cast<std::size_t>(wave.channels * wave.bitsPerSample / 8);
      length -= length % frame;
      wave.samples = bytes.substr(body, length);
      return wave;
    }
    if (size > available) return std::nullopt;
    // For example, a chunk of size 5 whose body starts at 20 moves `at` to 26.
    at = body + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even sizes
    if (at > bytes.size()) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace orv
