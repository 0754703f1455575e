// The whole program at the limits of the machine: the real main window (offscreen, 1280 x 900,
// the default font, the Qt layer included) opens, saves and edits generated 20 MB and 210 MB
// Shift-JIS scripts through the paths a user takes: File > Open, Ctrl+S, the channel's macros
// "open", "saveas" and "insert" sent from another thread as a tool script would, and keys
// typed into the editor, each followed by the repaint it causes.
//
// Open, save and New: medians of 5. Save is measured next to a raw write plus fsync of the
// same bytes into the same folder, in turns, each once the disk is quiet. Peak memory: the
// growth of the process's peak resident size (VmHWM) over the idle program while it opens,
// saves and renews the document (run one size alone for the exact figure). Latencies: 1,000
// samples after 100 warm-up ones, median and 99th percentile. See docs/performance.md.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../common/generated_script.h"
#include "../common/proc_status.h"
#include "app/OrveditProgram.h"
#include "gui/EditorWidget.h"
#include "gui/bindings/BrowserView.h"
#include "gui/bindings/QtUi.h"
#include "gui/shell/MainWindow.h"
#include "platform/CopyData.h"
#include "shell/DocumentJournal.h"

namespace orv {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The CPU time of this thread (the window's), which other processes on the machine do not
// inflate the way they inflate wall time.
double ThreadCpuMs() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// How often this thread has gone to sleep (a lock, a semaphore, a read): a sample whose wall
// time is well above its CPU time and that slept waited for somebody.
long ThreadWaits() {
  rusage usage{};
  ::getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double Percentile99(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  if (values.empty()) return 0;
  const std::size_t rank = (values.size() * 99 + 99) / 100;  // ceil(0.99 n)
  return values[std::min(rank, values.size()) - 1];
}

using bench::ProcStatusKilobytes;

// The dialogs answer what the benchmark chose; a message box would wait for a person.
class BenchUi : public QtUi {
 public:
  std::string openPath;
  std::string savePath;
  std::vector<std::string> messages;

  std::optional<std::string> OpenFileDialog(const TFileDialogRequest&) override { return openPath; }
  std::optional<std::string> SaveFileDialog(const TFileDialogRequest&) override { return savePath; }
  TModalResult AskYesNoCancel(std::string_view) override { return TModalResult::No; }
  bool AskYesNo(std::string_view) override { return false; }
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
};

// Counts the paints of a widget, so a sample proves that it included its repaint.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class Bench {
 public:
  Bench() {
    char pattern[] = "/tmp/orv-appbench-XXXXXX";
    root_ = ::mkdtemp(pattern);
    std::filesystem::create_directory(root_ + "/app");
    std::filesystem::create_directory(root_ + "/docs");
    std::filesystem::create_directory(root_ + "/channel");
    { std::ofstream(root_ + "/app/orvanta.exe"); }
    folder_ = EndpointFolder::Open(root_ + "/channel/orvedit", nullptr);
    TOrveditEnvironment env;
    env.appPath = root_ + "/app/";
    env.recoveryPath = root_ + "/state/recovery";
    TExecutionOptions options;
    options.folder = folder_;
    program_ = std::make_unique<OrveditProgram>(ui_, env, options);
    program_->Start();
    Window().resize(1280, 900);
    Window().show();
    Window().activateWindow();
    if (!QTest::qWaitForWindowExposed(&Window())) std::fprintf(stderr, "window not exposed\n");
    Editor()->viewport()->installEventFilter(&paints_);
    Settle();
  }
  ~Bench() {
    Form().edtMain.SetModified(false);
    Window().close();
    program_.reset();
    std::filesystem::remove_all(root_);
  }

  MainWindow& Window() { return program_->Window(); }
  TfrmOrvedit& Form() { return program_->Form(); }
  EditorWidget* Editor() { return Window().MainEditor(); }
  BenchUi& Ui() { return ui_; }
  const std::string& Root() const { return root_; }

  // A generated script of about `megabytes` MB in `rows` rows, ending in a line break, as a
  // file (made once). The bytes do not stay in the process.
  std::string Script(int megabytes, int rows) {
    const std::string path = root_ + "/docs/script" + std::to_string(megabytes) + ".ovt";
    if (!std::filesystem::exists(path)) {
      std::string text =
          bench::GenerateSjisScript(static_cast<std::size_t>(megabytes) << 20, rows, 1);
      text += "\r\n";
      std::ofstream(path, std::ios::binary).write(text.data(), std::streamsize(text.size()));
      text = std::string();
      malloc_trim(0);
    }
    return path;
  }

  void Settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QApplication::processEvents();
    }
  }

  // One user action and everything it causes up to the repainted window.
  double Timed(const std::function<void()>& action) {
    const int before = paints_.paints;
    const long waitsBefore = ThreadWaits();
    const double cpuStart = ThreadCpuMs();
    const auto start = Clock::now();
    action();
    Settle();
    const double ms = MsSince(start);
    lastCpuMs_ = ThreadCpuMs() - cpuStart;
    lastWaits_ = ThreadWaits() - waitsBefore;
    lastPainted_ = paints_.paints > before;
    return ms;
  }
  bool LastPainted() const { return lastPainted_; }
  double LastCpuMs() const { return lastCpuMs_; }
  long LastWaits() const { return lastWaits_; }

  void Trigger(const char* action) { Window().Action(action)->trigger(); }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Editor(), static_cast<Qt::Key>(key), modifiers);
  }

  // A macro through the channel from another thread, as a tool script sends it; the time
  // until the sender has its answer.
  double Macro(const std::string& text) {
    std::atomic<bool> done{false};
    double ms = 0;
    std::thread sender([&] {
      const auto start = Clock::now();
      const SendResult result = SendCopyData(*folder_, program_->Execution().Runner().Handle(),
                                             text, 0, 1, std::chrono::seconds(60));
      ms = MsSince(start);
      if (result != SendResult::Delivered) ms = -1;
      done = true;
      QMetaObject::invokeMethod(
          qApp, [] {}, Qt::QueuedConnection);  // wakes the loop
    });
    while (!done) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    sender.join();
    Settle();
    return ms;
  }

  void OpenByMenu(const std::string& path) {
    ui_.openPath = path;
    Trigger("mnuOpen");
  }

 private:
  std::string root_;
  std::optional<EndpointFolder> folder_;
  BenchUi ui_;
  std::unique_ptr<OrveditProgram> program_;
  PaintCounter paints_;
  bool lastPainted_ = false;
  double lastCpuMs_ = 0;
  long lastWaits_ = 0;
};

std::unique_ptr<Bench>& BenchSlot() {
  static std::unique_ptr<Bench> bench;
  return bench;
}

// Made on first use; it goes before the application object (main).
Bench& TheBench() {
  if (!BenchSlot()) BenchSlot() = std::make_unique<Bench>();
  return *BenchSlot();
}

// Writes the bytes as a plain program would: one new file, write, fsync, close. The writes go
// in parts of a few megabytes: a single write of the whole text measured several times slower
// on the test machine, and the baseline should be the fastest plain way.
constexpr std::size_t kRawPart = std::size_t{4} << 20;
double RawWriteAndSync(const std::string& path, const std::string& bytes) {
  const auto start = Clock::now();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  std::size_t done = 0;
  while (fd >= 0 && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, std::min(bytes.size() - done, kRawPart));
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  const double ms = MsSince(start);
  ::unlink(path.c_str());
  return ms;
}

// Lets the disk finish what earlier writes left (dirty pages, the blocks of a replaced file
// being freed), so that neither of two measured writes pays for the other.
void QuietDisk() {
  ::sync();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ::sync();
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Report(benchmark::State& state, const char* name, double ms) {
  state.counters[name] = benchmark::Counter(ms);
}

// Open (File > Open and the macro "open"), save unchanged (Ctrl+S) next to a raw write plus
// fsync, Save As (the macro "saveas") and New after the big text, with the peak memory.
void BM_OpenSaveNew(benchmark::State& state) {
  const int megabytes = static_cast<int>(state.range(0));
  const int rows = static_cast<int>(state.range(1));
  Bench& b = TheBench();
  const std::string script = b.Script(megabytes, rows);
  const std::string copy = b.Root() + "/docs/copy.ovt";
  const std::string saveAs = b.Root() + "/docs/saved-as.ovt";
  const std::string raw = b.Root() + "/docs/raw.ovt";
  const auto fileSize = std::filesystem::file_size(script);
  std::filesystem::copy_file(script, copy, std::filesystem::copy_options::overwrite_existing);

  for (auto _ : state) {
    b.Trigger("mnuNew");
    b.Settle();
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts at the current size
    const long idle = ProcStatusKilobytes("VmRSS:");

    std::vector<double> open, openMacro, saveAsTimes, renew;
    for (int rep = 0; rep < 5; ++rep) {
      openMacro.push_back(b.Macro("open " + copy));
      b.Trigger("mnuNew");
      b.Settle();
      open.push_back(b.Timed([&] { b.OpenByMenu(copy); }));
      saveAsTimes.push_back(b.Macro("saveas " + saveAs));
      renew.push_back(b.Timed([&] { b.Trigger("mnuNew"); }));
    }
    b.OpenByMenu(copy);
    b.Settle();
    const long peak = ProcStatusKilobytes("VmHWM:");

    // Save and the raw write in turns; the bytes for the raw write come in only now, after
    // the peak was taken. The first two turns are not counted: the disk is still busy with
    // the files written above (a raw write of 210 MB took 490-680 ms in them, 150-190 ms
    // after). Fifteen turns are: single writes on this disk now and then take twice as long,
    // and with seven a median of 210 MB still moved by ten per cent from run to run.
    const std::string bytes = FileBytes(copy);
    std::vector<double> save, rawTimes;
    for (int rep = 0; rep < 17; ++rep) {
      QuietDisk();
      const double rawMs = RawWriteAndSync(raw, bytes);
      QuietDisk();
      const double saveMs =
          b.Timed([&] { QTest::keyClick(&b.Window(), Qt::Key_S, Qt::ControlModifier); });
      if (rep < 2) continue;
      rawTimes.push_back(rawMs);
      save.push_back(saveMs);
    }
    if (std::filesystem::file_size(copy) != fileSize || FileBytes(copy) != bytes) {
      state.SkipWithError("save did not give the file back byte for byte");
    }
    if (!b.Ui().messages.empty()) state.SkipWithError("a message box was shown");
    b.Trigger("mnuNew");
    b.Settle();

    state.SetIterationTime(Median(open) / 1000);
    Report(state, "open_ms", Median(open));
    Report(state, "open_macro_ms", Median(openMacro));
    Report(state, "save_ms", Median(save));
    Report(state, "raw_write_fsync_ms", Median(rawTimes));
    Report(state, "save_minus_raw_ms", Median(save) - Median(rawTimes));
    Report(state, "saveas_macro_ms", Median(saveAsTimes));
    Report(state, "new_ms", Median(renew));
    Report(state, "peak_growth_MB", static_cast<double>(peak - idle) / 1024.0);
    Report(state, "size_MB", static_cast<double>(fileSize) / (1 << 20));
  }
  std::filesystem::remove(saveAs);
  std::filesystem::remove(copy);
}
BENCHMARK(BM_OpenSaveNew)
    ->Args({20, 400000})
    ->Args({210, 4000000})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// The 20 MB script open in the window, the caret at row 200,000.
void OpenMidScript(Bench& b) {
  const std::string script = b.Script(20, 400000);
  if (b.Form().FileName() != script) {
    b.OpenByMenu(script);
    b.Settle();
  }
  b.Form().edtMain.SetCaret(200000, 0);
  b.Settle();
}

// ORV_BENCH_SAMPLES=n takes n samples after n / 10 warm-up ones (for a run under a profiler).
int SampleCount(int normal, int divisor) {
  const QByteArray wanted = qgetenv("ORV_BENCH_SAMPLES");
  return wanted.isEmpty() ? normal : std::max(1, wanted.toInt() / divisor);
}
const int kWarmUp = SampleCount(100, 10);
const int kSamples = SampleCount(1000, 1);

// ORV_BENCH_SAMPLE_LOG=folder writes each latency sample to <folder>/<name>.txt: its
// number, wall and CPU milliseconds, and how often the window thread slept during it.
std::unique_ptr<std::FILE, int (*)(std::FILE*)> SampleLog(const std::string& name) {
  const QByteArray folder = qgetenv("ORV_BENCH_SAMPLE_LOG");
  if (folder.isEmpty()) return {nullptr, &std::fclose};
  const std::string path = folder.toStdString() + "/" + name + ".txt";
  return {std::fopen(path.c_str(), "w"), &std::fclose};
}

// Runs `sample` kWarmUp + kSamples times (`prepare` before each, untimed) and reports the
// median and the 99th percentile of the timed ones.
void Latency(benchmark::State& state, const char* name, const std::function<void(int)>& prepare,
             const std::function<void()>& sample) {
  Bench& b = TheBench();
  for (auto _ : state) {
    const auto log = SampleLog(name);
    std::vector<double> times, cpu;
    int unpainted = 0;
    for (int i = 0; i < kWarmUp + kSamples; ++i) {
      prepare(i);
      b.Settle();
      const double ms = b.Timed(sample);
      if (i >= kWarmUp) {
        if (log) std::fprintf(log.get(), "%d %.3f %.3f %ld\n", i, ms, b.LastCpuMs(), b.LastWaits());
        times.push_back(ms);
        cpu.push_back(b.LastCpuMs());
        if (!b.LastPainted()) ++unpainted;
      }
    }
    if (unpainted > 0) state.SkipWithError("a sample did not repaint the editor");
    state.SetIterationTime(Median(times) / 1000);
    Report(state, "median_ms", Median(times));
    Report(state, "p99_ms", Percentile99(times));
    Report(state, "cpu_median_ms", Median(cpu));
    Report(state, "cpu_p99_ms", Percentile99(cpu));
  }
}

// Arg 1 with the recovery journal (the program's default), 0 with its watcher taken off.
void BM_TypedCharacterAtRow200000(benchmark::State& state) {
  Bench& b = TheBench();
  OpenMidScript(b);
  TDocWatcher* journal = b.Form().Journal();
  if (state.range(0) == 0) b.Form().edtMain.RemoveDocWatcher(journal);
  Latency(
      state, state.range(0) ? "typed_journal" : "typed",
      [&](int i) { b.Form().edtMain.SetCaret(200000 + i % 30, 0); }, [&] { b.Key(Qt::Key_A); });
  b.Form().edtMain.SetModified(false);
  if (state.range(0) == 0) b.Form().edtMain.AddDocWatcher(journal);
}
BENCHMARK(BM_TypedCharacterAtRow200000)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

void BM_PageDown(benchmark::State& state) {
  Bench& b = TheBench();
  OpenMidScript(b);
  Latency(
      state, "page_down", [](int) {}, [&] { b.Key(Qt::Key_PageDown); });
}
BENCHMARK(BM_PageDown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The first Ctrl+End after an open has to know the highlighter state of every row above the
// last ones: median and slowest of 5 opens.
void BM_FirstCtrlEndAfterOpen(benchmark::State& state) {
  Bench& b = TheBench();
  const std::string script = b.Script(20, 400000);
  for (auto _ : state) {
    std::vector<double> times, cpu;
    for (int rep = 0; rep < 5; ++rep) {
      b.Trigger("mnuNew");
      b.OpenByMenu(script);
      b.Settle();
      times.push_back(b.Timed([&] { b.Key(Qt::Key_End, Qt::ControlModifier); }));
      cpu.push_back(b.LastCpuMs());
      TEditorEx& editor = b.Form().edtMain;
      if (editor.HighlightedRows() < editor.RowCount() - 1) {
        state.SkipWithError("the last rows were painted without their highlighter state");
      }
    }
    state.SetIterationTime(Median(times) / 1000);
    Report(state, "median_ms", Median(times));
    Report(state, "max_ms", *std::max_element(times.begin(), times.end()));
    Report(state, "cpu_median_ms", Median(cpu));
  }
}
BENCHMARK(BM_FirstCtrlEndAfterOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_CtrlEndAgain(benchmark::State& state) {
  Bench& b = TheBench();
  OpenMidScript(b);
  Latency(
      state, "ctrl_end_again", [&](int) { b.Key(Qt::Key_Home, Qt::ControlModifier); },
      [&] { b.Key(Qt::Key_End, Qt::ControlModifier); });
}
BENCHMARK(BM_CtrlEndAgain)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The macro "insert" from a tool script: sent, inserted, repainted, answered.
void BM_InsertMacroRoundTrip(benchmark::State& state) {
  Bench& b = TheBench();
  OpenMidScript(b);
  for (auto _ : state) {
    std::vector<double> times;
    for (int i = 0; i < kWarmUp + kSamples; ++i) {
      b.Form().edtMain.SetCaret(200000 + i % 30, 0);
      b.Settle();
      const double ms = b.Macro("insert x");
      if (ms < 0) state.SkipWithError("the macro was not delivered");
      if (i >= kWarmUp) times.push_back(ms);
    }
    state.SetIterationTime(Median(times) / 1000);
    Report(state, "median_ms", Median(times));
    Report(state, "p99_ms", Percentile99(times));
  }
  b.Form().edtMain.SetModified(false);
}
BENCHMARK(BM_InsertMacroRoundTrip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

void DestroyBench() { BenchSlot().reset(); }

}  // namespace orv

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  orv::PrepareWebEngine();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  orv::DestroyBench();
  return 0;
}
