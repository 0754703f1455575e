// The journal reader on arbitrary bytes. Checksums would stop almost every input at the first
// record, so half the inputs are taken as a list of records that the harness frames with the
// right checksums, reaching the header fields, the snapshot rules and the replay; the other half
// go in as they are, reaching the framing. Nothing crashes, a refusal always says why, and what
// is read stays within what was given.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../foundation/fuzz_check.h"
#include "recovery/JournalFormat.h"
#include "recovery/JournalReader.h"

namespace {

// [kind][length, 1 byte][payload]... framed as records after the magic word; a last odd byte
// cuts the journal short by that many bytes.
std::string Framed(std::string_view input) {
  std::string out(orv::journal::kMagic);
  std::size_t cut = 0;
  while (!input.empty()) {
    if (input.size() < 2) {
      cut = static_cast<unsigned char>(input[0]);
      break;
    }
    const auto kind = static_cast<orv::journal::RecordKind>(input[0]);
    const std::size_t length =
        std::min<std::size_t>(static_cast<unsigned char>(input[1]), input.size() - 2);
    orv::journal::AppendRecord(out, kind, input.substr(2, length));
    input.remove_prefix(2 + length);
  }
  out.resize(out.size() - std::min(cut, out.size()));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orv::fuzz::Check;
  if (size == 0) return 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string bytes = data[0] & 1 ? Framed(input) : std::string(input);
  std::size_t at = 0;
  std::string problem;
  std::optional<orv::JournalContents> contents = orv::ReadJournal(
      [&](char* out, std::size_t wanted) {
        std::size_t n = bytes.copy(out, wanted, at);
        at += n;
        return n;
      },
      "fuzz", &problem);
  if (!contents) {
    Check(!problem.empty());
    return 0;
  }
  Check(contents->DroppedBytes <= bytes.size());
  Check(contents->Snapshot.size() <= contents->SnapshotLength);
  const auto state = data[0] & 2 ? orv::DocumentState::Unchanged : orv::DocumentState::Changed;
  problem.clear();
  std::optional<orv::RecoveredText> text = orv::RecoverText(
      std::move(*contents), state, [] { return std::optional<std::string>("document"); }, "fuzz",
      &problem);
  Check(text.has_value() == problem.empty());
  if (bytes.size() >= orv::kClosedRecordBytes) {
    orv::EndsReplaced(std::string_view(bytes).substr(bytes.size() - orv::kClosedRecordBytes));
  }
  return 0;
}
