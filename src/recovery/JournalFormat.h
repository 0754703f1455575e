#pragma once

// The bytes of a recovery journal. A journal is a magic word followed by records, each framed
//
//   kind (1 byte) | payload length (4 bytes) | payload | checksum (8 bytes)
//
// integers little-endian, the checksum an XXH3 of the kind, the length and the payload. A
// record whose frame or checksum is wrong ends the journal: everything from it on is a torn
// or damaged tail that is never replayed, because an edit after a missing one would land in
// the wrong place.
//
// Records, in the order a writer puts them:
//   Header        who wrote the journal and about which document (JournalHeader.h)
//   SnapshotStart the length of the text the edits start from
//   SnapshotSlice an offset in that text and the bytes from there; slices come in order and
//                 may interleave with edits, which apply to the whole text once it is complete
//   Edit          offset, removed length, inserted bytes (Shift-JIS, as the buffer holds them)
//   Closed        the writer let go of the text without saving it (it was replaced)

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orv::journal {

inline constexpr std::string_view kMagic = "ORVJRNL1";

enum class RecordKind : std::uint8_t {
  Header = 'H',
  SnapshotStart = 'S',
  SnapshotSlice = 'T',
  Edit = 'E',
  Closed = 'C',
};

inline constexpr std::size_t kFrameBytes = 1 + 4 + 8;
// Enough for an edit that inserts the largest text an editor holds.
inline constexpr std::uint32_t kMaxPayload = (1u << 30) + 64;
// How a journal ends when its writer let go of the text without saving it.
inline constexpr std::uint8_t kClosedReplaced = 1;

void PutU32(std::string& out, std::uint32_t value);
void PutU64(std::string& out, std::uint64_t value);
std::uint32_t GetU32(const char* bytes);
std::uint64_t GetU64(const char* bytes);

// A record written straight into `out`: BeginRecord puts the kind and room for the length, the
// caller appends the payload, EndRecord fills the length in and appends the checksum.
std::size_t BeginRecord(std::string& out, RecordKind kind);
void EndRecord(std::string& out, std::size_t start);

void AppendRecord(std::string& out, RecordKind kind, std::string_view payload);
void AppendEdit(std::string& out, std::uint64_t offset, std::uint64_t removed,
                std::string_view inserted);
void AppendSnapshotStart(std::string& out, std::uint64_t length);
void AppendClosed(std::string& out, std::uint8_t how);
// The bytes of an edit record with `inserted` bytes.
constexpr std::size_t EditRecordBytes(std::size_t inserted) { return kFrameBytes + 16 + inserted; }

// Where a journal's bytes come from: up to `size` bytes into `out`, the count put there, 0 at
// the end.
using JournalSource = std::function<std::size_t(char* out, std::size_t size)>;

struct Record {
  RecordKind Kind{};
  std::string Payload;
};

enum class ReadStatus { Record, End, Torn, Damaged };

// Reads records one after the other. After anything but Record it has stopped for good.
class RecordReader {
 public:
  explicit RecordReader(JournalSource source) : source_(std::move(source)) {}

  // False when the journal does not start with the magic word.
  bool ReadMagic();
  ReadStatus Next(Record& record);
  // Bytes of whole, sound records read so far (with the magic word).
  std::uint64_t SoundBytes() const { return sound_; }
  // Reads what is left and gives the count of bytes after the last sound record.
  std::uint64_t CountRest();

 private:
  std::size_t Fill(char* out, std::size_t size);

  JournalSource source_;
  std::uint64_t sound_ = 0;
  std::uint64_t read_ = 0;
};

}  // namespace orv::journal
