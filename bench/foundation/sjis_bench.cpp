// Speed of the Shift-JIS routines on the 20 MB, 400,000-line generated script.

#include <benchmark/benchmark.h>

#include <string>

#include "../common/generated_script.h"
#include "foundation/sjis.h"

namespace {

// A function-local static, so the 20 MB script is generated once, on first use, and shared by
// every benchmark without being timed.
const std::string& Script() {
  static const std::string text = orv::bench::GenerateSjisScript();
  return text;
}

// Throughput is the whole script once per iteration, reported as bytes per second.
void SetBytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

// An 8-byte ASCII needle that never occurs: the whole text is scanned.
void BM_PosFromNotFound(benchmark::State& state) {
  const std::string& text = Script();
  for (auto _ : state) benchmark::DoNotOptimize(orv::PosFrom("zzQzzQzz", text, 1));
  SetBytes(state, text.size());
}
BENCHMARK(BM_PosFromNotFound)->Unit(benchmark::kMillisecond);

void BM_PosFromByteNotFound(benchmark::State& state) {
  const std::string& text = Script();
  // The same needle and text as above, so the two figures compare directly.
  for (auto _ : state) benchmark::DoNotOptimize(orv::PosFromByte("zzQzzQzz", text, 1));
  SetBytes(state, text.size());
}
BENCHMARK(BM_PosFromByteNotFound)->Unit(benchmark::kMillisecond);

// "@" never occurs in the text, so every occurrence of these bytes is a kanji's second byte
// 0x40 and the next kanji's first byte: each candidate is checked and refused.
void BM_PosFromOnlyAcrossCharacters(benchmark::State& state) {
  const std::string& text = Script();
  for (auto _ : state) benchmark::DoNotOptimize(orv::PosFrom("\x40\x89", text, 1));
  // std::string::find matches byte by byte, so this untimed count includes every occurrence that
  // PosFrom has to check and refuse.
  std::size_t candidates = 0;
  for (std::size_t at = text.find("\x40\x89"); at != std::string::npos;
       at = text.find("\x40\x89", at + 1)) {
    ++candidates;
  }
  state.counters["candidates"] = static_cast<double>(candidates);
  SetBytes(state, text.size());
}
BENCHMARK(BM_PosFromOnlyAcrossCharacters)->Unit(benchmark::kMillisecond);

// Every space (1.76 million hits) becomes two spaces.
void BM_ReplaceTextAll(benchmark::State& state) {
  const std::string& text = Script();
  std::size_t hits = 0;
  for (auto _ : state) {
    std::string result = orv::ReplaceText(text, " ", "  ", true);
    // Each replacement turns one byte into two, so the size difference is the number of hits: 1.76
    // million spaces make the result 1.76 million bytes longer.
    hits = result.size() - text.size();
    benchmark::DoNotOptimize(result.data());
  }
  state.counters["hits"] = static_cast<double>(hits);
  SetBytes(state, text.size());
}
BENCHMARK(BM_ReplaceTextAll)->Unit(benchmark::kMillisecond);

void BM_ReplaceTextNoCaseAll(benchmark::State& state) {
  const std::string& text = Script();
  for (auto _ : state) {
    std::string result = orv::ReplaceTextNoCase(text, "A", "b", true);
    benchmark::DoNotOptimize(result.data());
  }
  SetBytes(state, text.size());
}
BENCHMARK(BM_ReplaceTextNoCaseAll)->Unit(benchmark::kMillisecond);

// The converter is a template argument, so each instantiation is its own benchmark; Name gives
// each one a readable label.
template <std::string (*Convert)(std::string_view)>
void BM_Convert(benchmark::State& state) {
  const std::string& text = Script();
  for (auto _ : state) {
    std::string result = Convert(text);
    benchmark::DoNotOptimize(result.data());
  }
  SetBytes(state, text.size());
}
BENCHMARK(BM_Convert<orv::ToUpperMb>)->Name("BM_ToUpperMb")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert<orv::ToLowerMb>)->Name("BM_ToLowerMb")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert<orv::ToHalfWidth>)->Name("BM_ToHalfWidth")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert<orv::ToFullWidth>)->Name("BM_ToFullWidth")->Unit(benchmark::kMillisecond);

void BM_SplitLines(benchmark::State& state) {
  const std::string& text = Script();
  // Taking size() consumes the split result, so the vector of lines is really built.
  for (auto _ : state) benchmark::DoNotOptimize(orv::SplitByChar('\n', text).size());
  SetBytes(state, text.size());
}
BENCHMARK(BM_SplitLines)->Unit(benchmark::kMillisecond);

void BM_MbLength(benchmark::State& state) {
  const std::string& text = Script();
  for (auto _ : state) benchmark::DoNotOptimize(orv::MbLength(text));
  SetBytes(state, text.size());
}
BENCHMARK(BM_MbLength)->Unit(benchmark::kMillisecond);

}  // namespace
