#pragma once

// The header of a WAVE image held in memory, as far as playing it needs: uncompressed PCM only.
// The sound files live in the tools folder, which users may replace, so every length is
// checked against the image before it is trusted.

#include <optional>
#include <string_view>

namespace orv {

struct TWaveImage {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;     // 8 (unsigned), 16 or 32 (signed)
  std::string_view samples;  // the "data" chunk, cut to whole frames and to the image
};

// Nothing when the bytes are not a RIFF WAVE image of uncompressed PCM with a format Qt plays.
std::optional<TWaveImage> ParseWaveImage(std::string_view bytes);

}  // namespace orv
