/*
 * Cuts a large UTF-8 text into up to four parts that start at character boundaries. Every part but
 * the first is converted on a thread of its own into a growing buffer, while the first is
 * converted on the caller's thread as Read asks for it. Read hands the parts on in order and joins
 * a part's thread only when that part is reached. A part's fault therefore surfaces only after all
 * earlier bytes, and its twin offsets are moved onto the whole output. The destructor joins any
 * thread still running.
 */
#include "encoding/Utf8ToSjisInParts.h"

#include <algorithm>
#include <cstring>

namespace orv {

namespace {

// Texts below this size are converted on the caller's thread alone.
constexpr std::size_t kPartSize = std::size_t{4} << 20;
constexpr unsigned kMostThreads = 4;
constexpr std::size_t kStep = std::size_t{1} << 20;

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where the parts begin: near equal shares, each moved to the start of a character.
std::vector<std::size_t> PartStarts(std::string_view utf8) {
  const unsigned threads =
      std::min(kMostThreads, std::max(1u, std::thread::hardware_concurrency()));
  // There is one part per 4 MiB begun, capped by the threads: a 10 MiB text on eight cores gives
  // min(4, 2 + 1) = 3 parts.
  const std::size_t parts = std::min<std::size_t>(threads, utf8.size() / kPartSize + 1);
  std::vector<std::size_t> starts{0};
  for (std::size_t k = 1; k < parts; ++k) {
    std::size_t at = utf8.size() * k / parts;
    // Skips at most three continuation bytes, the most a character has after its lead. A start
    // that does not pass the previous one, or that reaches the end, is dropped.
    for (int i = 0; i < 3 && at < utf8.size() && IsContinuation(utf8[at]); ++i) ++at;
    if (at > starts.back() && at < utf8.size()) starts.push_back(at);
  }
  return starts;
}

}  // namespace

Utf8ToSjisInParts::Utf8ToSjisInParts(std::string_view utf8, const TwinChoice& twins)
    : starts_(PartStarts(utf8)),
      first_(utf8.substr(0, starts_.size() > 1 ? starts_[1] : utf8.size()), twins) {
  for (std::size_t k = 1; k < starts_.size(); ++k) {
    auto part = std::make_unique<Part>();
    part->Begin = starts_[k];
    const std::size_t end = k + 1 < starts_.size() ? starts_[k + 1] : utf8.size();
    part->Text = utf8.substr(starts_[k], end - starts_[k]);
    rest_.push_back(std::move(part));
  }
  // Threads start only once rest_ is complete. Each Part sits behind a unique_ptr, so its address
  // stays fixed while its thread writes to it.
  for (auto& part : rest_) part->Worker = std::thread(Convert, std::ref(*part), std::cref(twins));
}

Utf8ToSjisInParts::~Utf8ToSjisInParts() {
  for (auto& part : rest_) {
    if (part->Worker.joinable()) part->Worker.join();
  }
}

void Utf8ToSjisInParts::Convert(Part& part, const TwinChoice& twins) {
  try {
    Utf8ToSjis reader(part.Text, twins);
    for (;;) {
      char* room = part.Converted.Room(kStep);
      const std::size_t got = reader.Read(room, kStep);
      if (got == 0) break;
      part.Twins.insert(part.Twins.end(), reader.Twins().begin(), reader.Twins().end());
      part.Converted.Commit(got);
    }
  } catch (const DecodeFault& fault) {
    // Faults and other exceptions are stored rather than thrown, so the thread ends and Read can
    // rethrow them in text order.
    part.Fault = fault;
  } catch (...) {
    part.Failure = std::current_exception();
  }
}

std::size_t Utf8ToSjisInParts::Read(char* out, std::size_t size) {
  twins_.clear();
  // A part that gives 0 bytes is spent, so the loop moves on. A part that fails throws from
  // ReadPart before any later part is read.
  while (current_ <= rest_.size()) {
    const std::size_t got =
        current_ == 0 ? ReadFirst(out, size) : ReadPart(*rest_[current_ - 1], out, size);
    if (got > 0) {
      produced_ += got;
      return got;
    }
    ++current_;
  }
  return 0;
}

std::size_t Utf8ToSjisInParts::ReadFirst(char* out, std::size_t size) {
  const std::size_t got = first_.Read(out, size);
  twins_ = first_.Twins();  // the first part's offsets are already the whole text's
  return got;
}

std::size_t Utf8ToSjisInParts::ReadPart(Part& part, char* out, std::size_t size) {
  if (part.Worker.joinable()) part.Worker.join();
  if (part.Failure) std::rethrow_exception(part.Failure);
  if (part.Fault) {
    DecodeFault fault = *part.Fault;
    // The fault's offset is within the part's own text, so adding Begin places it in the whole
    // UTF-8.
    fault.Offset += part.Begin;
    throw fault;
  }
  const std::string_view converted = part.Converted.View();
  const std::size_t n = std::min(size, converted.size() - part.Taken);
  std::memcpy(out, converted.data() + part.Taken, n);
  // produced_ counts all bytes handed on before this call, and Taken of them came from this part.
  // Example: produced_ at 9 MiB with Taken at 1 MiB puts the part's start at 8 MiB.
  const std::uint64_t base = produced_ - part.Taken;  // where the part's bytes start in the whole
  // Only twins inside the bytes copied now are reported. The twins were found in order, so
  // NextTwin keeps the rest for later calls.
  for (; part.NextTwin < part.Twins.size() && part.Twins[part.NextTwin].Offset < part.Taken + n;
       ++part.NextTwin) {
    const RawTwin& twin = part.Twins[part.NextTwin];
    twins_.push_back({base + twin.Offset, twin.CodePoint});
  }
  part.Taken += n;
  return n;
}

}  // namespace orv
