// The UI time of a burst of 10,000 "row" messages in the Qt program: the real main window with
// its editor widget (offscreen), the endpoints on the Qt event loop, and a runtime thread that
// sends each frame and waits for its answer. Reported: the wall time of the burst and the CPU
// time of the UI thread alone.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <QApplication>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../../common/generated_script.h"
#include "app/OrveditProgram.h"
#include "gui/bindings/QtUi.h"
#include "gui/shell/MainWindow.h"
#include "platform/CopyData.h"

namespace orv {
namespace {

constexpr int kRows = 10000;

double ThreadCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_RowBurstInTheQtProgram(benchmark::State& state) {
  char pattern[] = "/tmp/orv-guibench-XXXXXX";
  const std::string root = ::mkdtemp(pattern);
  std::filesystem::create_directory(root + "/app");
  std::filesystem::create_directory(root + "/channel");
  { std::ofstream(root + "/app/orvanta.exe"); }
  std::optional<EndpointFolder> folder = EndpointFolder::Open(root + "/channel/orvedit", nullptr);
  QtUi ui;
  TOrveditEnvironment env;
  env.appPath = root + "/app/";
  {
    TExecutionOptions options;
    options.folder = folder;
    OrveditProgram program(ui, env, options);
    program.Start();
    MainWindow& window = program.Window();
    window.Form().edtMain.SetText(bench::GenerateSjisScript(kRows * 40, kRows));
    const std::uint32_t handle = program.Execution().Runner().Handle();
    double uiCpu = 0;
    for (auto _ : state) {
      std::atomic<bool> done{false};
      std::atomic<int> delivered{0};
      const double cpuBefore = ThreadCpuSeconds();
      std::thread runtime([&] {
        for (int row = 1; row <= kRows; ++row) {
          if (SendCopyData(*folder, handle, "row " + std::to_string(row), 0, 1,
                           std::chrono::seconds(10)) == SendResult::Delivered) {
            ++delivered;
          }
        }
        done = true;
      });
      while (!done) QApplication::processEvents(QEventLoop::AllEvents, 5);
      runtime.join();
      QApplication::processEvents();
      uiCpu += ThreadCpuSeconds() - cpuBefore;
      if (delivered != kRows || window.Form().edtMain.CaretRow() != kRows - 1) {
        state.SkipWithError("a row was not answered");
      }
    }
    state.counters["ui_cpu_ms_per_burst"] = uiCpu * 1000 / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kRows);
    window.Form().edtMain.SetModified(false);
    window.close();
  }
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_RowBurstInTheQtProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace orv

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
