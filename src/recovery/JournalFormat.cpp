/*
 * Frames journal records and reads them back: a kind byte, a 4-byte little-endian payload length,
 * the payload, and an 8-byte seeded XXH3 of all the preceding bytes. Writers call BeginRecord,
 * append the payload, then EndRecord on the same string. RecordReader pulls bytes from its source:
 * ReadMagic first, then Next per record. sound_ marks the end of the last good frame, so CountRest
 * measures what trails it.
 */
#include "recovery/JournalFormat.h"

#include <xxhash.h>

#include <algorithm>
#include <array>

namespace orv::journal {

namespace {

constexpr XXH64_hash_t kSeed = 0x4F52564A524E4C31ull;  // "ORVJRNL1"

// Covers the whole record from the kind byte on, so a damaged kind or length fails too.
std::uint64_t Checksum(const char* bytes, std::size_t size) {
  return XXH3_64bits_withSeed(bytes, size, kSeed);
}

}  // namespace

// Lowest byte first: 0x01020304 is written as 04 03 02 01.
void PutU32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

void PutU64(std::string& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

std::uint32_t GetU32(const char* bytes) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

std::uint64_t GetU64(const char* bytes) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

// Returns the kind byte's offset; the length is a zero placeholder that EndRecord patches.
std::size_t BeginRecord(std::string& out, RecordKind kind) {
  std::size_t start = out.size();
  out.push_back(static_cast<char>(kind));
  PutU32(out, 0);
  return start;
}

void EndRecord(std::string& out, std::size_t start) {
  // The payload length excludes the 5-byte head. For example, an edit inserting 3 bytes gives
  // 8+8+3 = 19.
  const auto length = static_cast<std::uint32_t>(out.size() - start - 5);
  for (int i = 0; i < 4; ++i) out[start + 1 + i] = static_cast<char>(length >> (8 * i));
  // Computed after the patch so the checksum covers the true length.
  PutU64(out, Checksum(out.data() + start, out.size() - start));
}

void AppendRecord(std::string& out, RecordKind kind, std::string_view payload) {
  std::size_t start = BeginRecord(out, kind);
  out.append(payload);
  EndRecord(out, start);
}

void AppendEdit(std::string& out, std::uint64_t offset, std::uint64_t removed,
                std::string_view inserted) {
  // The inserted bytes fill the rest of the payload, which is the length minus 16.
  std::size_t start = BeginRecord(out, RecordKind::Edit);
  PutU64(out, offset);
  PutU64(out, removed);
  out.append(inserted);
  EndRecord(out, start);
}

void AppendSnapshotStart(std::string& out, std::uint64_t length) {
  std::size_t start = BeginRecord(out, RecordKind::SnapshotStart);
  PutU64(out, length);
  EndRecord(out, start);
}

void AppendClosed(std::string& out, std::uint8_t how) {
  std::size_t start = BeginRecord(out, RecordKind::Closed);
  out.push_back(static_cast<char>(how));
  EndRecord(out, start);
}

// Loops because the source may return fewer bytes than asked; a return of 0 means the source is
// exhausted.
std::size_t RecordReader::Fill(char* out, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    std::size_t n = source_(out + got, size - got);
    if (n == 0) break;
    got += n;
  }
  read_ += got;
  return got;
}

bool RecordReader::ReadMagic() {
  std::array<char, kMagic.size()> magic{};
  if (Fill(magic.data(), magic.size()) != magic.size()) return false;
  if (std::string_view(magic.data(), magic.size()) != kMagic) return false;
  // Until this succeeds, nothing counts as sound.
  sound_ = read_;
  return true;
}

ReadStatus RecordReader::Next(Record& record) {
  std::array<char, 5> head{};
  std::size_t got = Fill(head.data(), head.size());
  // No bytes at a record boundary is a clean end; a partial head is a torn record.
  if (got == 0) return ReadStatus::End;
  if (got < head.size()) return ReadStatus::Torn;
  const std::uint32_t length = GetU32(head.data() + 1);
  if (length > kMaxPayload) return ReadStatus::Damaged;
  // The payload grows as bytes arrive, so a length damaged into something huge costs no more
  // memory than the journal has bytes.
  std::string frame(head.data(), head.size());
  constexpr std::size_t kStep = std::size_t{1} << 20;
  const std::size_t wanted = std::size_t{length} + 8;
  // Grows in steps of at most 1 MiB. For example, a 3 MiB payload plus its 8-byte checksum takes
  // four reads.
  while (frame.size() - head.size() < wanted) {
    std::size_t have = frame.size();
    std::size_t step = std::min(kStep, wanted - (have - head.size()));
    frame.resize(have + step);
    std::size_t n = Fill(frame.data() + have, step);
    frame.resize(have + n);
    // A short read leaves sound_ at the previous record.
    if (n < step) return ReadStatus::Torn;
  }
  const std::size_t body = head.size() + length;
  // A mismatch leaves `record` untouched.
  if (GetU64(frame.data() + body) != Checksum(frame.data(), body)) return ReadStatus::Damaged;
  record.Kind = static_cast<RecordKind>(head[0]);
  record.Payload.assign(frame, head.size(), length);
  sound_ = read_;
  return ReadStatus::Record;
}

std::uint64_t RecordReader::CountRest() {
  std::array<char, 65536> sink{};
  while (Fill(sink.data(), sink.size()) > 0) {
  }
  // Drains the source and counts every byte after the last sound record or the magic, including
  // bytes of a failed record already read.
  return read_ - sound_;
}

}  // namespace orv::journal
