// The recovery journal's cost to the window thread and to the disk, on generated 20 MB and
// 210 MB scripts in a journal folder under /tmp:
// - a keystroke's hand-over (the buffer edit plus RecordEdit) against the edit alone;
// - bytes the journal writes per typed character on a 20 MB text (<= 512);
// - the window thread's share of opening a 210 MB text and typing one character while the
//   worker writes its snapshot, and how long until that snapshot is synced;
// - from a keystroke to its record being synced (fdatasync) after a pause in typing.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../common/generated_script.h"
#include "editor/TextBuffer.h"
#include "recovery/JournalWriter.h"
#include "recovery/RecoveryFolder.h"

namespace orv {
namespace {

using Clock = std::chrono::steady_clock;

const std::string& Script(std::size_t megabytes) {
  static std::string small, large;
  std::string& text = megabytes > 100 ? large : small;
  if (text.empty())
    text = bench::GenerateSjisScript(megabytes << 20, megabytes > 100 ? 4200000 : 400000);
  return text;
}

class Place {
 public:
  Place() : root_("/tmp/orv_journal_bench_" + std::to_string(::getpid())) {
    std::string reason;
    folder_ = RecoveryFolder::Open(root_ + "/orvedit/recovery", &reason);
    if (!folder_) std::abort();
  }
  ~Place() { std::filesystem::remove_all(root_); }
  std::unique_ptr<JournalWriter> Start(TextBuffer& buffer) {
    JournalStart start;
    start.LanguageMode = "Orvanta";
    start.Base = std::make_shared<FrozenSnapshot>(buffer.Freeze());
    return std::make_unique<JournalWriter>(
        folder_, folder_->NewJournalName(""), std::move(start),
        [&buffer] { return std::make_shared<FrozenSnapshot>(buffer.Freeze()); });
  }

 private:
  std::string root_;
  std::shared_ptr<RecoveryFolder> folder_;
};

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Typing in the middle of a 20 MB text; arg 1 with the journal, 0 without.
void BM_Keystroke20MB(benchmark::State& state) {
  const bool journal = state.range(0) != 0;
  Place place;
  TextBuffer buffer;
  buffer.Load(Script(20));
  std::unique_ptr<JournalWriter> writer = journal ? place.Start(buffer) : nullptr;
  if (writer) writer->Flush();  // the snapshot is out of the way
  const JournalStats before = writer ? writer->Stats() : JournalStats{};
  int caret = buffer.Length() / 2;
  std::int64_t keys = 0;
  for (auto _ : state) {
    const char* key = keys % 2 ? "\x82\xa0" : "a";
    const int inserted = buffer.Insert(caret, key);
    if (writer) writer->RecordEdit(static_cast<std::uint64_t>(inserted), 0, key);
    caret += static_cast<int>(std::char_traits<char>::length(key));
    ++keys;
  }
  if (!writer) return;
  writer->Flush();
  const JournalStats after = writer->Stats();
  state.counters["bytes_per_key"] =
      static_cast<double>(after.BytesWritten - before.BytesWritten) / static_cast<double>(keys);
  state.counters["record_bytes_per_key"] =
      static_cast<double>(after.EditBytes - before.EditBytes) / static_cast<double>(keys);
  writer->Close(JournalEnd::Remove);
}
BENCHMARK(BM_Keystroke20MB)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Open 210 MB, then type: the window thread's part is the freeze, the writer's start and each
// keystroke's hand-over (a keystroke may put one 64 KB chunk aside while the snapshot is read).
// Arg 1 with the journal, 0 without: the first keystroke moves the gap across a third of the
// text either way.
void BM_TypeAfterOpening210MB(benchmark::State& state) {
  const bool journal = state.range(0) != 0;
  Place place;
  for (auto _ : state) {
    TextBuffer buffer;
    buffer.Load(Script(210));
    const Clock::time_point start = Clock::now();
    std::unique_ptr<JournalWriter> writer = journal ? place.Start(buffer) : nullptr;
    Clock::duration longestKey{};
    int caret = buffer.Length() / 3;
    for (int i = 0; i < 200; ++i) {
      const Clock::time_point key = Clock::now();
      const int at = buffer.Insert(caret++, "a");
      if (writer) writer->RecordEdit(static_cast<std::uint64_t>(at), 0, "a");
      longestKey = std::max(longestKey, Clock::now() - key);
      if (i == 0) state.counters["first_key_ms"] = Milliseconds(Clock::now() - start);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    state.counters["longest_key_ms"] = Milliseconds(longestKey);
    if (!writer) continue;
    writer->Flush();
    state.counters["snapshot_synced_ms"] = Milliseconds(Clock::now() - start);
    writer->Close(JournalEnd::Remove);
  }
}
BENCHMARK(BM_TypeAfterOpening210MB)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// A keystroke after a pause, until its record is synced.
void BM_KeystrokeToSync(benchmark::State& state) {
  Place place;
  TextBuffer buffer;
  buffer.Load(Script(20));
  std::unique_ptr<JournalWriter> writer = place.Start(buffer);
  writer->Flush();
  std::uint64_t made = 0;
  for (auto _ : state) {
    const Clock::time_point key = Clock::now();
    const int at = buffer.Insert(buffer.Length() / 2, "a");
    writer->RecordEdit(static_cast<std::uint64_t>(at), 0, "a");
    ++made;
    while (writer->Stats().EditsSynced < made) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - key).count());
  }
  state.counters["longest_wait_ms"] = Milliseconds(writer->Stats().LongestSyncWait);
  writer->Close(JournalEnd::Remove);
}
BENCHMARK(BM_KeystrokeToSync)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
