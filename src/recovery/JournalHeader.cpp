/*
 * Builds and reads the header record's payload, and takes the identity a document has on disk.
 * IdentifyDocument opens the file, stats that descriptor, hashes the whole file with 128-bit XXH3
 * in 64 KiB reads, then stats again, so a file that changed while it was read comes back unhashed;
 * StampOf is the stat-only form. EncodeHeader writes each header member as a tagged field, and
 * DecodeHeader walks those fields back, checks the sizes of fixed-size ones and rejects a header
 * lacking path, host, boot id or pid.
 */
#include "recovery/JournalHeader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <array>
#include <cerrno>
#include <memory>
#include <optional>

#include "foundation/files.h"
#include "recovery/JournalFormat.h"

namespace orv {

namespace {

using journal::GetU32;
using journal::GetU64;
using journal::PutU32;
using journal::PutU64;

// These numbers are written into journals, so each must keep its value; a new field needs a new
// number, and only numbers below 32 are tracked by DecodeHeader's seen mask.
enum Tag : std::uint16_t {
  kPath = 1,
  kStamp = 2,
  kHash = 3,
  kBaseIsDocument = 4,
  kHost = 5,
  kBootId = 6,
  kPid = 7,
  kStartTicks = 8,
  kLanguageMode = 9,
  kBeganAt = 10,
  kDocumentFormat = 11,
};

// A field is the tag as two bytes, low first, a 4-byte length, then the value; a pid field of 8
// bytes takes 2 + 4 + 8 = 14 bytes.
void PutField(std::string& out, Tag tag, std::string_view value) {
  out.push_back(static_cast<char>(tag & 0xFF));
  out.push_back(static_cast<char>(tag >> 8));
  PutU32(out, static_cast<std::uint32_t>(value.size()));
  out.append(value);
}

// Eight bytes of the value, so fixed-size fields are plain concatenations: a stamp is U64(size) +
// U64(ns), 16 bytes, as DecodeHeader's needs(16) expects.
std::string U64(std::uint64_t value) {
  std::string out;
  PutU64(out, value);
  return out;
}

// Any exception from the conversion becomes nothing, so a path that cannot be converted is treated
// like a document that does not exist.
std::optional<std::string> OsPath(std::string_view path) {
  try {
    return ToOsPath(path);
  } catch (...) {
    return std::nullopt;
  }
}

// Anything but a regular file counts as not existing; the time is folded into nanoseconds, so 2 s
// and 5 ns give 2000000005.
DocumentStamp StampFrom(const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return {};
  return {true, static_cast<std::uint64_t>(info.st_size),
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

DocumentStamp StampOfFd(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 ? StampFrom(info) : DocumentStamp{};
}

// Closes the descriptor on every return from IdentifyDocument, including those inside the read
// loop; a failed open leaves a negative fd that is not closed.
struct OpenFile {
  int fd;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

DocumentStamp StampOf(std::string_view path) {
  // An empty path is an untitled text and is never passed to stat.
  std::optional<std::string> os = path.empty() ? std::nullopt : OsPath(path);
  if (!os) return {};
  struct stat info {};
  return ::stat(os->c_str(), &info) == 0 ? StampFrom(info) : DocumentStamp{};
}

DocumentIdentity IdentifyDocument(std::string_view path) {
  DocumentIdentity identity;
  std::optional<std::string> os = path.empty() ? std::nullopt : OsPath(path);
  if (!os) return identity;
  OpenFile file{::open(os->c_str(), O_RDONLY | O_CLOEXEC)};
  const int raw = file.fd;
  // A file that stats but cannot be opened still gets its stamp, just no hash.
  if (raw < 0) {
    identity.Stamp = StampOf(path);
    return identity;
  }
  identity.Stamp = StampOfFd(raw);
  if (!identity.Stamp.Exists) return identity;
  std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(),
                                                                 &XXH3_freeState);
  XXH3_128bits_reset(state.get());
  std::array<char, 1 << 16> chunk{};
  std::uint64_t total = 0;
  for (;;) {
    ssize_t n = ::read(raw, chunk.data(), chunk.size());
    // An interrupted read is retried; any other read error returns the stamp with Hashed still
    // false.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return identity;
    if (n == 0) break;
    XXH3_128bits_update(state.get(), chunk.data(), static_cast<std::size_t>(n));
    total += static_cast<std::uint64_t>(n);
  }
  // A file written to while it was read has no one hash to name it by.
  if (total != identity.Stamp.Size || !(StampOfFd(raw) == identity.Stamp)) return identity;
  XXH128_hash_t hash = XXH3_128bits_digest(state.get());
  identity.Hashed = true;
  identity.HashHigh = hash.high64;
  identity.HashLow = hash.low64;
  return identity;
}

// The stamp and hash fields are written only when present and the format only when not empty;
// absent ones decode as Exists false, Hashed false and an empty format.
std::string EncodeHeader(const JournalHeader& header) {
  std::string out;
  PutField(out, kPath, header.DocumentPath);
  const DocumentStamp& stamp = header.Document.Stamp;
  if (stamp.Exists) {
    PutField(out, kStamp, U64(stamp.Size) + U64(static_cast<std::uint64_t>(stamp.ModifiedNs)));
  }
  if (header.Document.Hashed) {
    PutField(out, kHash, U64(header.Document.HashHigh) + U64(header.Document.HashLow));
  }
  PutField(out, kBaseIsDocument, std::string(1, header.BaseIsDocument ? '\1' : '\0'));
  PutField(out, kHost, header.Writer.Host);
  PutField(out, kBootId, header.Writer.BootId);
  PutField(out, kPid, U64(static_cast<std::uint64_t>(header.Writer.Pid)));
  PutField(out, kStartTicks, U64(header.Writer.StartTicks));
  PutField(out, kLanguageMode, header.LanguageMode);
  PutField(out, kBeganAt, U64(static_cast<std::uint64_t>(header.BeganAt)));
  if (!header.DocumentFormat.empty()) PutField(out, kDocumentFormat, header.DocumentFormat);
  return out;
}

std::optional<JournalHeader> DecodeHeader(std::string_view payload) {
  JournalHeader header;
  unsigned seen = 0;
  std::size_t at = 0;
  while (at < payload.size()) {
    // Fewer than 6 bytes left cannot hold a tag and a length, so a cut-off field rejects the whole
    // header.
    if (payload.size() - at < 6) return std::nullopt;
    const auto tag = static_cast<std::uint16_t>(static_cast<unsigned char>(payload[at]) |
                                                static_cast<unsigned char>(payload[at + 1]) << 8);
    const std::uint32_t length = GetU32(payload.data() + at + 2);
    at += 6;
    // The length is compared with what remains rather than added to `at`, so a huge length cannot
    // wrap the sum.
    if (length > payload.size() - at) return std::nullopt;
    std::string_view value = payload.substr(at, length);
    at += length;
    auto needs = [&](std::size_t size) { return value.size() == size; };
    switch (tag) {
      case kPath:
        header.DocumentPath = value;
        break;
      case kStamp:
        if (!needs(16)) return std::nullopt;
        header.Document.Stamp = {true, GetU64(value.data()),
                                 static_cast<std::int64_t>(GetU64(value.data() + 8))};
        break;
      case kHash:
        if (!needs(16)) return std::nullopt;
        header.Document.Hashed = true;
        header.Document.HashHigh = GetU64(value.data());
        header.Document.HashLow = GetU64(value.data() + 8);
        break;
      case kBaseIsDocument:
        if (!needs(1)) return std::nullopt;
        header.BaseIsDocument = value[0] == 1;
        break;
      case kHost:
        header.Writer.Host = value;
        break;
      case kBootId:
        header.Writer.BootId = value;
        break;
      case kPid:
        if (!needs(8)) return std::nullopt;
        header.Writer.Pid = static_cast<std::int64_t>(GetU64(value.data()));
        break;
      case kStartTicks:
        if (!needs(8)) return std::nullopt;
        header.Writer.StartTicks = GetU64(value.data());
        break;
      case kLanguageMode:
        header.LanguageMode = value;
        break;
      case kBeganAt:
        if (!needs(8)) return std::nullopt;
        header.BeganAt = static_cast<std::int64_t>(GetU64(value.data()));
        break;
      case kDocumentFormat:
        header.DocumentFormat = value;
        break;
      default:
        // `continue` skips the seen mark below, so an unknown field never counts as required. A
        // repeated known field overwrites the earlier one.
        continue;  // a field of a later writer
    }
    if (tag < 32) seen |= 1u << tag;
  }
  constexpr unsigned kRequired = 1u << kPath | 1u << kHost | 1u << kBootId | 1u << kPid;
  if ((seen & kRequired) != kRequired) return std::nullopt;
  return header;
}

}  // namespace orv
