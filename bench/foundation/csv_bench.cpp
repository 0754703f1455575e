/*
 * Times the CSV table on text shaped like the definition files. One benchmark loads a 10.4 MB,
 * 200,000-line table from a temporary file. Two more sort a 100,000-line table on column 1 with
 * merge sort and with quick sort. MakeCsvText builds each text once, before any timing starts, by
 * turning the generated script into a four-column TCsvDb and taking its text back out.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "../common/generated_script.h"
#include "../common/temp_file.h"
#include "foundation/csvDB.h"
#include "foundation/files.h"
#include "foundation/sjis.h"

namespace orv {
namespace {

// A table shaped like the definition files: each line of the generated script cut into four
// cells on character boundaries; the script's commas and quotes make many cells quoted.
std::string MakeCsvText(std::size_t scriptBytes, int lines) {
  const std::string script = bench::GenerateSjisScript(scriptBytes, lines);
  TCsvDb table;
  std::size_t cursor = 0;
  int row = 0;
  while (cursor < script.size()) {
    std::string line = ReadUntilChar('\n', script, cursor);
    // Lines end in CRLF, so ReadUntilChar leaves a trailing '\r' that would otherwise end up in
    // the last cell.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t at = 0;
    for (int col = 0; col < 4; ++col) {
      // Columns 0 to 2 aim at a quarter of the line each and column 3 takes the rest: a 40-byte
      // line is cut near 10, 20 and 30. The loop below advances by whole characters, so a two-byte
      // character can push a cut one byte past its target.
      const std::size_t target = col == 3 ? line.size() : at + line.size() / 4;
      std::size_t end = at;
      while (end < line.size() && end < target) end += CharLengthAt(line, end);
      table.SetCell(col, row, line.substr(at, end - at));
      at = end;
    }
    ++row;
  }
  return table.GetText();
}

void BM_CsvLoadFromFile(benchmark::State& state) {
  const std::string text = MakeCsvText(10'400'000, 200'000);
  const bench::TempFile file("csv_bench", ".csv", text);
  TCsvDb table;
  table.LoadFromFile(file.Path());  // warms the page cache
  for (auto _ : state) {
    table.LoadFromFile(file.Path());
    benchmark::DoNotOptimize(table.Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
  state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_CsvLoadFromFile)->Unit(benchmark::kMillisecond);

void SortBenchmark(benchmark::State& state, bool merge) {
  const std::string text = MakeCsvText(6'000'000, 100'000);
  TCsvDb table;
  for (auto _ : state) {
    // Each sort starts from the same unsorted text; SetText is excluded, so only the sort is
    // timed.
    state.PauseTiming();
    table.SetText(text);
    state.ResumeTiming();
    merge ? table.MergeSortByColumn(1) : table.QuickSortByColumn(1);
    benchmark::DoNotOptimize(table.Count());
  }
  // Reported from the table after the last sort, so it equals the rows loaded from text.
  state.counters["rows"] = table.Count();
}

void BM_CsvMergeSortByColumn(benchmark::State& state) { SortBenchmark(state, true); }
void BM_CsvQuickSortByColumn(benchmark::State& state) { SortBenchmark(state, false); }
BENCHMARK(BM_CsvMergeSortByColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvQuickSortByColumn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
