// The execute-request frame decoder on arbitrary bytes: never reads out of bounds, and a frame
// it accepts re-encodes to exactly the bytes it took, with every shorter cut Incomplete.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/IpcFrames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  orv::ExecuteRequest request;
  std::size_t frameSize = 0;
  if (orv::DecodeExecuteRequest(bytes, &request, &frameSize) != orv::FrameStatus::Complete) {
    return 0;
  }
  auto encoded = orv::EncodeExecuteRequest(request.topic, request.command);
  if (!encoded || frameSize > size || bytes.substr(0, frameSize) != *encoded) std::abort();
  for (std::size_t cut : {std::size_t{0}, std::size_t{7}, frameSize / 2, frameSize - 1}) {
    if (cut < frameSize && orv::DecodeExecuteRequest(bytes.substr(0, cut), nullptr, nullptr) !=
                               orv::FrameStatus::Incomplete) {
      std::abort();
    }
  }
  return 0;
}
