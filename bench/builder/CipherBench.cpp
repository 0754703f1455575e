// The pack cipher's speed: the generator's raw words, enciphering in memory (one word per
// byte), and writing a pack of 200 MB of enciphered entries from files. Targets: 300 MB/s
// enciphering, 200 MB/s for the whole pack.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "builder/Cipher.h"
#include "builder/FileMixWriter.h"

namespace {

void BM_GeneratorWords(benchmark::State& state) {
  orv::TMersenneTwister generator;
  generator.Seed(orv::CipherSeed());
  std::uint32_t sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1 << 20; ++i) sum += generator.NextWord();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(BM_GeneratorWords);

void BM_Encipher(benchmark::State& state) {
  std::string content(static_cast<std::size_t>(state.range(0)), 'a');
  for (auto _ : state) {
    orv::CryptStream(content);
    benchmark::DoNotOptimize(content.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Encipher)->Arg(64 << 10)->Arg(16 << 20);

// 20 files of 10 MB, all enciphered.
void BM_WritePack200MB(benchmark::State& state) {
  char pattern[] = "/tmp/orv-bench-XXXXXX";
  if (!::mkdtemp(pattern)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path folder = pattern;
  constexpr int kFiles = 20;
  constexpr std::size_t kFileSize = 10 << 20;
  orv::TFileMixWriter writer;
  const std::string block(kFileSize, 'd');
  for (int i = 0; i < kFiles; ++i) {
    const std::filesystem::path file = folder / ("data" + std::to_string(i) + ".bin");
    std::ofstream(file, std::ios::binary) << block;
    writer.AddEntry(file.string(), file.filename().string(), 1);
  }
  const std::string target = (folder / "pack").string();
  for (auto _ : state) {
    if (!writer.WritePack(target)) state.SkipWithError("WritePack failed");
  }
  state.SetBytesProcessed(state.iterations() * kFiles * static_cast<std::int64_t>(kFileSize));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WritePack200MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
