// The editor control's targets on a generated 20 MB, 400,000-line Shift-JIS script:
// loading <= 150 ms; one typed character in the middle plus re-highlighting the visible rows
// <= 1 ms; offset <-> row/column <= 1 us; memory for the open text <= 1.5 x size + 10 MB.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>
#include <string>

#include "../common/generated_script.h"
#include "../common/proc_status.h"
#include "editor/EditorEx.h"
#include "editor/TextBuffer.h"
#include "highlight/OrvantaFountain.h"

namespace orv {
namespace {

const std::string& Script() {
  static const std::string text = bench::GenerateSjisScript();
  return text;
}

void BM_LoadTextBuffer(benchmark::State& state) {
  const std::string& text = Script();
  for (auto _ : state) {
    TextBuffer buffer;
    buffer.Load(text);
    benchmark::DoNotOptimize(buffer.RowCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadTextBuffer)->Unit(benchmark::kMillisecond);

// Loading into a view: the text, the row index and the highlighter's per-row states.
void BM_LoadEditor(benchmark::State& state) {
  const std::string& text = Script();
  TOrvantaFountain fountain;
  for (auto _ : state) {
    TEditorEx editor;
    editor.SetFountain(&fountain);
    editor.LoadText(text);
    benchmark::DoNotOptimize(editor.RowCount());
  }
}
BENCHMARK(BM_LoadEditor)->Unit(benchmark::kMillisecond);

// What the widget does for one key: the edit, then the tokens of every visible row.
void BM_TypeInTheMiddleAndRehighlight(benchmark::State& state) {
  TOrvantaFountain fountain;
  TEditorEx editor;
  editor.SetFountain(&fountain);
  editor.SetViewSize(1000, 800);
  editor.LoadText(Script());
  int row = editor.RowCount() / 2;
  editor.SetCaret(row, editor.RowLength(row) / 2);
  int visible = editor.VisibleRowCount();
  editor.RowEndState(editor.TopRow() + visible);  // the screen as it was painted before
  long long tokens = 0;
  for (auto _ : state) {
    editor.KeyPress("a");
    for (const TDisplayRow& slice : editor.VisibleDisplayRows(visible)) {
      editor.TokenizeRow(slice.Row, [&](int, int, int, const TFountainColor*) { ++tokens; });
    }
  }
  benchmark::DoNotOptimize(tokens);
  state.counters["visible_rows"] = visible;
}
BENCHMARK(BM_TypeInTheMiddleAndRehighlight)->Unit(benchmark::kMicrosecond);

// The worst single key: the first one after loading, when the gap still lies at the end of
// the text and has to move to the middle.
void BM_FirstKeyAfterLoad(benchmark::State& state) {
  TOrvantaFountain fountain;
  for (auto _ : state) {
    state.PauseTiming();
    TEditorEx editor;
    editor.SetFountain(&fountain);
    editor.SetViewSize(1000, 800);
    editor.LoadText(Script());
    int row = editor.RowCount() / 2;
    editor.SetCaret(row, 0);
    editor.RowEndState(row + editor.VisibleRowCount());
    state.ResumeTiming();
    editor.KeyPress("a");
    for (const TDisplayRow& slice : editor.VisibleDisplayRows(editor.VisibleRowCount())) {
      editor.TokenizeRow(slice.Row, [](int, int, int, const TFountainColor*) {});
    }
  }
}
BENCHMARK(BM_FirstKeyAfterLoad)->Unit(benchmark::kMicrosecond)->Iterations(5);

void BM_OffsetToRowCol(benchmark::State& state) {
  TextBuffer buffer;
  buffer.Load(Script());
  buffer.Insert(buffer.Length() / 2, "x");  // an edit leaves a step in the row index
  bench::generated_script_detail::Random random(7);
  unsigned length = static_cast<unsigned>(buffer.Length());
  long long sum = 0;
  for (auto _ : state) {
    TRowCol pos = buffer.PositionOf(static_cast<int>(random.Below(length)));
    sum += pos.Row + pos.Col;
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_OffsetToRowCol)->Unit(benchmark::kNanosecond);

void BM_RowColToOffset(benchmark::State& state) {
  TextBuffer buffer;
  buffer.Load(Script());
  buffer.Insert(buffer.Length() / 2, "x");
  bench::generated_script_detail::Random random(8);
  unsigned rows = static_cast<unsigned>(buffer.RowCount());
  long long sum = 0;
  for (auto _ : state) {
    sum +=
        buffer.OffsetOf({static_cast<int>(random.Below(rows)), static_cast<int>(random.Below(60))});
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RowColToOffset)->Unit(benchmark::kNanosecond);

using bench::ProcStatusKilobytes;

// Peak resident memory while a view loads the text and holds it, minus the resident memory
// before (the generated file bytes are resident in both). Most exact when run alone:
// --benchmark_filter=Memory.
void BM_MemoryOfOpenText(benchmark::State& state) {
  const std::string& text = Script();
  TOrvantaFountain fountain;
  for (auto _ : state) {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak to the current size
    long before = ProcStatusKilobytes("VmRSS:");
    {
      TEditorEx editor;
      editor.SetFountain(&fountain);
      editor.LoadText(text);
      editor.SetCaret(editor.RowCount() / 2, 0);
      editor.KeyPress("a");
      editor.RowEndState(editor.RowCount() - 1);  // every row's state known
      long peak = ProcStatusKilobytes("VmHWM:");
      double size = static_cast<double>(text.size()) / (1 << 20);
      state.counters["text_MB"] = size;
      state.counters["extra_MB"] = static_cast<double>(peak - before) / 1024;
      state.counters["limit_MB"] = 1.5 * size + 10;
    }
  }
}
BENCHMARK(BM_MemoryOfOpenText)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
