/*
 * Encodes the pack's header and records byte by byte, and reads little-endian integers back. The
 * header is magic, version, 16-bit count and 32-bit pack size: 4+1+2+4 = 11 bytes. A record is a
 * 256-byte zero-filled name field plus offset, size and flag: 256+4+4+1 = 265 bytes.
 */
#include "builder/PackFormat.h"

namespace orv {

void PutLe16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void PutLe32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// No bounds check: the caller must hold at least two bytes from `at` (four for GetLe32).
std::uint16_t GetLe16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t GetLe32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Walks from the highest byte down, so bytes 01 02 03 04 give 0x04030201.
  for (std::size_t i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::string PackHeader(std::uint16_t count, std::uint32_t packSize) {
  std::string header(kPackMagic);
  header += static_cast<char>(kPackVersion);
  PutLe16(header, count);
  PutLe32(header, packSize);
  return header;
}

std::string PackRecord(std::string_view storedName, std::uint32_t offset, std::uint32_t size,
                       std::uint8_t flag) {
  // Starting zero-filled and cutting the name to 255 bytes always leaves a terminating zero in the
  // field, which the reader requires. A 300-byte name keeps 255 bytes and one zero.
  std::string record(kPackNameField, '\0');
  const std::string_view name = storedName.substr(0, kPackNameField - 1);
  record.replace(0, name.size(), name);
  PutLe32(record, offset);
  PutLe32(record, size);
  record += static_cast<char>(flag);
  return record;
}

}  // namespace orv
