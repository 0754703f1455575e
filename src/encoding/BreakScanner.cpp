/*
 * Counts and places the line breaks of Shift-JIS bytes that arrive in pieces. Scan first tries
 * ScanUniform, which counts LF, CR and CR LF pairs sixteen bytes at a time and succeeds when every
 * break matches the style so far. Otherwise Walk visits each break in order and hands off-style
 * breaks and twins to marks_. A CR that ends a piece waits in pendingCr_ until the next piece or
 * Finish decides whether an LF follows it. scanned_ and grown_ turn a byte's offset in the file
 * into its offset in the text.
 */
#include "encoding/BreakScanner.h"

#include <cstring>
#include <limits>

namespace orv {

namespace {

// Sixteen bytes compared at once (GCC's vector extension: SSE2 on x86-64, NEON on ARM).
using Bytes16 = unsigned char __attribute__((vector_size(16)));

struct BreakCounts {
  std::uint64_t lf = 0;
  std::uint64_t cr = 0;
  std::uint64_t pairs = 0;  // CR directly followed by LF
};

std::uint64_t Sum(Bytes16 lanes) {
  std::uint64_t sum = 0;
  for (int i = 0; i < 16; ++i) sum += lanes[i];
  return sum;
}

// One pass over the bytes, sixteen at a time; each lane of a counter can take 255 before
// it is summed.
BreakCounts CountBreaks(std::string_view bytes) {
  BreakCounts n;
  const char* p = bytes.data();
  const std::size_t size = bytes.size();
  const Bytes16 lf = Bytes16{} + '\n';
  const Bytes16 cr = Bytes16{} + '\r';
  std::size_t i = 0;
  // Seventeen bytes, because `next` reads the sixteen bytes that start one byte later.
  while (i + 17 <= size) {
    Bytes16 lfs{}, crs{}, pairs{};
    for (int round = 0; round < 255 && i + 17 <= size; ++round, i += 16) {
      Bytes16 here, next;
      std::memcpy(&here, p + i, 16);
      std::memcpy(&next, p + i + 1, 16);
      const Bytes16 isCr = reinterpret_cast<Bytes16>(here == cr);
      // A matching lane compares as all ones, which is -1, so subtracting it adds one to that
      // lane.
      lfs -= reinterpret_cast<Bytes16>(here == lf);
      crs -= isCr;
      pairs -= isCr & reinterpret_cast<Bytes16>(next == lf);
    }
    n.lf += Sum(lfs), n.cr += Sum(crs), n.pairs += Sum(pairs);
  }
  // The last bytes one at a time; a CR on the final byte cannot see the next piece, so it counts
  // as a CR but not as a pair.
  for (; i < size; ++i) {
    n.lf += p[i] == '\n';
    n.cr += p[i] == '\r';
    n.pairs += p[i] == '\r' && i + 1 < size && p[i + 1] == '\n';
  }
  return n;
}

}  // namespace

void BreakScanner::Scan(std::string_view bytes, std::span<const RawTwin> twins) {
  if (bytes.empty()) return;
  // Counting places no marks, so pieces with twins, or with a CR held from the piece before,
  // always go to Walk.
  if (twins.empty() && !pendingCr_ && ScanUniform(bytes)) {
    scanned_ += bytes.size();
    return;
  }
  Walk(bytes, twins);
  scanned_ += bytes.size();
}

// A piece whose breaks are all of the document's style needs only counting.
bool BreakScanner::ScanUniform(std::string_view bytes) {
  const BreakCounts n = CountBreaks(bytes);
  // With only LFs, each one becomes CR LF in the text, so grown_ rises by their count; for
  // example, three LFs add three bytes.
  if (n.cr == 0) {
    if (n.lf == 0) return true;
    if (style_ && *style_ != LineBreak::Lf) return false;
    style_ = LineBreak::Lf;
    grown_ += n.lf;
    return true;
  }
  // Every CR must be followed by an LF; a CR that ends the piece fails this and goes to Walk,
  // which holds it.
  if (n.lf == n.cr && n.pairs == n.cr && (!style_ || *style_ == LineBreak::CrLf)) {
    style_ = LineBreak::CrLf;
    return true;
  }
  return false;
}

void BreakScanner::Walk(std::string_view bytes, std::span<const RawTwin> twins) {
  std::size_t nextTwin = 0;
  auto twinsBefore = [&](std::uint64_t at) {
    for (; nextTwin < twins.size() && twins[nextTwin].Offset < at; ++nextTwin) {
      marks_.Append(TextOffset(twins[nextTwin].Offset), twins[nextTwin].CodePoint);
    }
  };
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  const char* p = begin;
  if (pendingCr_) {
    // Scan returned early on empty bytes, so *p is a real byte here.
    const bool pair = *p == '\n';
    Break(*pendingCr_, pair ? LineBreak::CrLf : LineBreak::Cr);
    pendingCr_.reset();
    if (pair) ++p;
  }
  auto find = [end](const char* from, char byte) {
    const void* found = std::memchr(from, byte, static_cast<std::size_t>(end - from));
    return found ? static_cast<const char*>(found) : end;
  };
  const char* lf = find(p, '\n');
  const char* cr = find(p, '\r');
  while (p < end) {
    // Each memchr result is reused until the walk passes it, so each byte is searched at most once
    // per kind.
    if (lf < p) lf = find(p, '\n');
    if (cr < p) cr = find(p, '\r');
    const char* at = cr < lf ? cr : lf;
    if (at == end) break;
    const std::uint64_t offset = scanned_ + static_cast<std::uint64_t>(at - begin);
    // Twins before the break are marked first, with grown_ not yet raised by this break, so marks
    // stay ascending.
    twinsBefore(offset);
    if (*at == '\n') {
      Break(offset, LineBreak::Lf);
      p = at + 1;
    } else if (at + 1 == end) {
      pendingCr_ = offset;
      p = end;
    } else {
      const bool pair = at[1] == '\n';
      Break(offset, pair ? LineBreak::CrLf : LineBreak::Cr);
      p = at + (pair ? 2 : 1);
    }
  }
  // Twins after the last break of the piece.
  twinsBefore(std::numeric_limits<std::uint64_t>::max());
}

void BreakScanner::Finish() {
  if (pendingCr_) Break(*pendingCr_, LineBreak::Cr);
  pendingCr_.reset();
}

void BreakScanner::Break(std::uint64_t at, LineBreak kind) {
  // The first break of the whole file fixes the style; later breaks of another style become marks.
  if (!style_) {
    style_ = kind;
  } else if (kind != *style_) {
    marks_.Append(TextOffset(at), TextMarks::BreakValue(kind));
  }
  // CR LF keeps its two bytes; a lone LF or CR becomes two bytes in the text.
  if (kind != LineBreak::CrLf) ++grown_;
}

}  // namespace orv
