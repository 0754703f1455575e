#pragma once

// The two frames of the runtime channel (docs/runtime-protocol.md): a copy-data frame stands
// for WM_COPYDATA, an execute-request frame for a DDE execute request. Integers are unsigned
// 32-bit little-endian. Texts are Shift-JIS bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

inline constexpr char kCopyDataMagic[] = "OCD1";
inline constexpr char kExecuteRequestMagic[] = "ODE1";
// The text's bytes including its terminating zero byte.
inline constexpr std::uint32_t kMaxCopyDataLength = 1048576;
inline constexpr std::uint32_t kMaxTopicLength = 255;
inline constexpr std::uint32_t kMaxCommandLength = 1048576;

// A copy-data message as the receiving window sees it. `text` is the bytes before the first
// zero byte, as a receiver reading the data as a zero-terminated string would take them.
struct CopyData {
  std::uint32_t sender = 0;
  std::uint32_t number = 0;
  std::string text;
};

struct ExecuteRequest {
  std::string topic;
  std::string command;
};

enum class FrameStatus {
  Incomplete,  // the bytes so far begin a valid frame
  Complete,    // a whole valid frame; `frameSize` bytes of the input belong to it
  Malformed,   // no continuation can make a valid frame
};

// Judge the bytes received so far. `frame` (optional) receives the frame when Complete;
// `frameSize` receives the frame's byte count when Complete. Bytes after the frame are not
// looked at.
FrameStatus DecodeCopyData(std::string_view bytes, CopyData* frame, std::size_t* frameSize);
FrameStatus DecodeExecuteRequest(std::string_view bytes, ExecuteRequest* frame,
                                 std::size_t* frameSize);

// Nothing when the frame cannot hold the fields (a text too long, a topic empty or too long).
std::optional<std::string> EncodeCopyData(std::uint32_t sender, std::uint32_t number,
                                          std::string_view text);
std::optional<std::string> EncodeExecuteRequest(std::string_view topic, std::string_view command);

}  // namespace orv
