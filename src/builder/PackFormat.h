#pragma once

// The byte layout of a pack, appended to a base program: an 11-byte header ("fMix", version
// 1, entry count, pack size), one 265-byte record per entry (name field of 256 bytes, offset,
// size, flag), then the contents back to back. Integers are unsigned little-endian; offsets
// count from the pack's first byte. docs/runtime-protocol.md states it for runtime authors.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

inline constexpr std::string_view kPackMagic = "fMix";
inline constexpr std::uint8_t kPackVersion = 1;
inline constexpr std::size_t kPackHeaderSize = 11;
inline constexpr std::size_t kPackRecordSize = 265;
inline constexpr std::size_t kPackNameField = 256;  // at most 255 name bytes and a zero
inline constexpr std::size_t kPackCountAt = 5, kPackSizeAt = 7;
inline constexpr std::size_t kRecordOffsetAt = 256, kRecordSizeAt = 260, kRecordFlagAt = 264;
inline constexpr std::size_t kMaxPackEntries = 65535;
inline constexpr std::uint8_t kFlagEnciphered = 1;  // any other flag: stored plain

// Where record i lies, and where the first content starts, in a pack of `count` entries.
constexpr std::uint64_t PackRecordAt(std::uint64_t i) {
  return kPackHeaderSize + kPackRecordSize * i;
}
constexpr std::uint64_t PackDataAt(std::uint64_t count) { return PackRecordAt(count); }

std::string PackHeader(std::uint16_t count, std::uint32_t packSize);
// The name is cut to its first 255 bytes (a two-byte character may be cut in half).
std::string PackRecord(std::string_view storedName, std::uint32_t offset, std::uint32_t size,
                       std::uint8_t flag);

void PutLe16(std::string& out, std::uint16_t value);
void PutLe32(std::string& out, std::uint32_t value);
std::uint16_t GetLe16(std::string_view bytes, std::size_t at);
std::uint32_t GetLe32(std::string_view bytes, std::size_t at);

}  // namespace orv
