/*
 * Encodes and decodes the two runtime-channel frames as byte strings. A copy-data frame is magic,
 * sender, number and length, each a little-endian u32, followed by a text ending in a zero byte.
 * An execute-request frame is magic, topic length, topic, command length and command. Decoders
 * judge a growing receive buffer: a wrong magic is refused from its first byte, every declared
 * length is checked against its limit before more bytes are awaited, and the result stays
 * Incomplete until all declared bytes are present.
 */
#include "platform/IpcFrames.h"

#include <algorithm>
#include <cstring>

namespace orv {

namespace {

constexpr std::size_t kMagicSize = 4;

// Little-endian: bytes 01 00 00 00 read as 1. The caller has already checked that four bytes exist
// at `at`.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

void AppendU32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

// A wrong first byte is refused at once rather than after a time limit.
bool MagicStillPossible(std::string_view bytes, const char* magic) {
  // With only "OC" received, just those two bytes are compared, so the prefix still counts as
  // possible.
  std::size_t n = std::min(bytes.size(), kMagicSize);
  return std::memcmp(bytes.data(), magic, n) == 0;
}

}  // namespace

FrameStatus DecodeCopyData(std::string_view bytes, CopyData* frame, std::size_t* frameSize) {
  if (!MagicStillPossible(bytes, kCopyDataMagic)) return FrameStatus::Malformed;
  constexpr std::size_t kHeader = 16;
  if (bytes.size() < kHeader) return FrameStatus::Incomplete;
  // The header is magic, sender, number and length at offsets 0, 4, 8 and 12; the length includes
  // the terminating zero.
  std::uint32_t length = ReadU32(bytes, 12);
  if (length == 0 || length > kMaxCopyDataLength) return FrameStatus::Malformed;
  // Subtracting avoids overflow in kHeader + length; size is at least kHeader here.
  if (bytes.size() - kHeader < length) return FrameStatus::Incomplete;
  std::string_view data = bytes.substr(kHeader, length);
  if (data.back() != '\0') return FrameStatus::Malformed;
  if (frame) {
    frame->sender = ReadU32(bytes, 4);
    frame->number = ReadU32(bytes, 8);
    // Only bytes before the first zero are kept, so "ab\0cd\0" yields "ab".
    frame->text.assign(data.substr(0, data.find('\0')));
  }
  if (frameSize) *frameSize = kHeader + length;
  return FrameStatus::Complete;
}

FrameStatus DecodeExecuteRequest(std::string_view bytes, ExecuteRequest* frame,
                                 std::size_t* frameSize) {
  if (!MagicStillPossible(bytes, kExecuteRequestMagic)) return FrameStatus::Malformed;
  if (bytes.size() < kMagicSize + 4) return FrameStatus::Incomplete;
  std::uint32_t topicLength = ReadU32(bytes, kMagicSize);
  if (topicLength == 0 || topicLength > kMaxTopicLength) return FrameStatus::Malformed;
  // For a 3-byte topic the command length starts at 4 + 4 + 3 = 11.
  std::size_t commandLengthAt = kMagicSize + 4 + topicLength;
  if (bytes.size() < commandLengthAt + 4) return FrameStatus::Incomplete;
  std::uint32_t commandLength = ReadU32(bytes, commandLengthAt);
  // An empty command is accepted, unlike an empty topic.
  if (commandLength > kMaxCommandLength) return FrameStatus::Malformed;
  std::size_t commandAt = commandLengthAt + 4;
  if (bytes.size() - commandAt < commandLength) return FrameStatus::Incomplete;
  if (frame) {
    frame->topic.assign(bytes.substr(kMagicSize + 4, topicLength));
    frame->command.assign(bytes.substr(commandAt, commandLength));
  }
  if (frameSize) *frameSize = commandAt + commandLength;
  return FrameStatus::Complete;
}

std::optional<std::string> EncodeCopyData(std::uint32_t sender, std::uint32_t number,
                                          std::string_view text) {
  // The stored length is size + 1, so size must stay below the limit: a text of kMaxCopyDataLength
  // - 1 bytes just fits.
  if (text.size() >= kMaxCopyDataLength) return std::nullopt;
  std::string out(kCopyDataMagic, kMagicSize);
  out.reserve(16 + text.size() + 1);
  AppendU32(out, sender);
  AppendU32(out, number);
  AppendU32(out, static_cast<std::uint32_t>(text.size() + 1));
  out.append(text);
  out.push_back('\0');
  return out;
}

std::optional<std::string> EncodeExecuteRequest(std::string_view topic, std::string_view command) {
  if (topic.empty() || topic.size() > kMaxTopicLength || command.size() > kMaxCommandLength) {
    return std::nullopt;
  }
  std::string out(kExecuteRequestMagic, kMagicSize);
  // 12 is the magic plus the two length fields.
  out.reserve(12 + topic.size() + command.size());
  AppendU32(out, static_cast<std::uint32_t>(topic.size()));
  out.append(topic);
  AppendU32(out, static_cast<std::uint32_t>(command.size()));
  out.append(command);
  return out;
}

}  // namespace orv
