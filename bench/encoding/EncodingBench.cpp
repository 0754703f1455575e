// Opening and saving the 20 MB generated script in UTF-8 against the same text in Shift-JIS,
// through the same roads a document takes: the file read into the editor's buffer (with
// detection), and the buffer's text written back with the safe save. The CPU time is the
// whole process's, the conversion's threads included: on a busy machine it is the fair
// figure, the wall time the one a user waits.

#include <benchmark/benchmark.h>

#include <string>

#include "../common/generated_script.h"
#include "../common/temp_file.h"
#include "editor/TextBuffer.h"
#include "encoding/Iconv.h"
#include "encoding/TextFileReader.h"
#include "encoding/TextFileWriter.h"
#include "encoding/Utf8ToSjis.h"
#include "foundation/files.h"

namespace {

using orv::bench::TempFile;

const std::string& SjisScript() {
  static const std::string text = orv::bench::GenerateSjisScript();
  return text;
}

const std::string& Utf8Script() {
  static const std::string text = orv::ConvertWithIconv("CP932", "UTF-8", SjisScript()).Text;
  return text;
}

void Open(benchmark::State& state, const std::string& bytes, const char* name) {
  const TempFile file(name, ".ovt", bytes);
  orv::ReadOutcome outcome;
  for (auto _ : state) {
    orv::TextBuffer buffer;
    outcome = orv::ReadTextFile(
        file.Path(), std::nullopt,
        [&](std::size_t hint, const orv::TextSource& read) { buffer.Load(hint, read); });
    benchmark::DoNotOptimize(buffer.Length());
  }
  state.counters["file_MB"] = static_cast<double>(bytes.size()) / (1 << 20);
}

// The load as it was before encodings: the file straight into the buffer.
void BM_OpenShiftJisWithoutDetection(benchmark::State& state) {
  const TempFile file("enc_plain", ".ovt", SjisScript());
  for (auto _ : state) {
    orv::TextBuffer buffer;
    orv::FileReader reader(file.Path());
    buffer.Load(reader.Size(), [&](char* out, std::size_t size) { return reader.Read(out, size); });
    benchmark::DoNotOptimize(buffer.Length());
  }
}
BENCHMARK(BM_OpenShiftJisWithoutDetection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_OpenShiftJis(benchmark::State& state) { Open(state, SjisScript(), "enc_sjis"); }
BENCHMARK(BM_OpenShiftJis)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_OpenUtf8(benchmark::State& state) { Open(state, Utf8Script(), "enc_utf8"); }
BENCHMARK(BM_OpenUtf8)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void Save(benchmark::State& state, const orv::FileFormat& format) {
  orv::TextBuffer buffer;
  buffer.Load(SjisScript());
  const std::string path = "/tmp/orv_enc_save_" + std::to_string(getpid()) + ".ovt";
  const orv::TextMarks marks;
  for (auto _ : state) {
    const std::array<std::string_view, 2> pieces = buffer.Pieces();
    if (orv::WritesTextAsHeld(format, marks)) {
      orv::SaveFileSafely(path, pieces);
    } else {
      const orv::EncodedFile encoded = orv::EncodeText(pieces, format, marks);
      orv::SaveFileSafely(path, encoded.Pieces());
    }
  }
  std::remove(path.c_str());
}

void BM_SaveShiftJis(benchmark::State& state) { Save(state, orv::FileFormat{}); }
BENCHMARK(BM_SaveShiftJis)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_SaveUtf8(benchmark::State& state) {
  Save(state, orv::FileFormat{orv::TextEncoding::Utf8, false, orv::LineBreak::CrLf});
}
BENCHMARK(BM_SaveUtf8)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The conversions alone, without the disk.
void BM_EncodeUtf8(benchmark::State& state) {
  orv::TextBuffer buffer;
  buffer.Load(SjisScript());
  const orv::FileFormat format{orv::TextEncoding::Utf8, false, orv::LineBreak::Lf};
  for (auto _ : state) {
    benchmark::DoNotOptimize(orv::EncodeText(buffer.Pieces(), format, orv::TextMarks()).Size());
  }
}
BENCHMARK(BM_EncodeUtf8)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

void BM_DecodeUtf8(benchmark::State& state) {
  const std::string& utf8 = Utf8Script();
  std::string out(utf8.size(), '\0');
  for (auto _ : state) {
    orv::Utf8ToSjis reader(utf8, orv::TwinChoiceFor(orv::TextEncoding::Utf8));
    std::size_t total = 0;
    while (std::size_t got = reader.Read(out.data(), out.size())) total += got;
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_DecodeUtf8)->Unit(benchmark::kMillisecond);

}  // namespace
