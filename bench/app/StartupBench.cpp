// The program as a user meets it first: the time from exec to the first complete paint of
// the main window with a document, in a real X window (a private Xvfb, QT_QPA_PLATFORM=xcb)
// and offscreen, for orvedit and for a minimal Qt Widgets program built beside it (a main
// window, ten menus, a plain text editor showing the same document); and the memory of the
// whole process tree (the program and every helper process it started) idle, with a manual
// page shown in the browser tab, and after F9 has put the command tab in its place.
//
// Each start runs in a copy of the installation folder (build/orvedit/) with the same
// settings file and an empty HOME, and ends with SIGKILL to its process group, so that no
// run leaves anything for the next. The programs write the moment of their first paint
// (ORVEDIT_FIRST_PAINT, see src/gui/shell/FirstPaintStamp.h). See docs/performance.md.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../common/generated_script.h"
#include "../common/process_tree.h"
#include "XServer.h"

extern char** environ;

namespace orv::bench {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kKeyF1 = 0xffbe;
constexpr unsigned kKeyF9 = 0xffc6;
constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1000;

long long MonotonicNs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// ORV_BENCH_ROUNDS=n: starts per program and platform (7 by default).
int Rounds() {
  const char* wanted = std::getenv("ORV_BENCH_ROUNDS");
  return wanted ? std::max(1, std::atoi(wanted)) : 7;
}

// A copy of the installation folder, a home and the documents, under a fresh /tmp folder.
class Workspace {
 public:
  Workspace() {
    char pattern[] = "/tmp/orv-startbench-XXXXXX";
    root_ = ::mkdtemp(pattern);
    fs::copy(ORV_INSTALL_DIR, root_ + "/app", fs::copy_options::recursive);
    fs::create_directories(root_ + "/home");
    fs::create_directories(root_ + "/run");
    ::chmod((root_ + "/run").c_str(), 0700);
    // F1 on the first word shows its manual page: "表示" is a command of the manual.
    std::string small = "\x95\x5c\x8e\xa6\r\n";
    small += GenerateSjisScript(4096, 60, 7);
    WriteFile(SmallDocument(), small);
  }
  ~Workspace() { fs::remove_all(root_); }
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  const std::string& Root() const { return root_; }
  std::string Program() const { return root_ + "/app/orvedit"; }
  std::string SmallDocument() const { return root_ + "/small.ovt"; }
  std::string BigDocument() {
    const std::string path = root_ + "/big.ovt";
    if (!fs::exists(path)) WriteFile(path, GenerateSjisScript(std::size_t{20} << 20, 400000, 1));
    return path;
  }
  // Every start finds the same settings (whatever a killed run may have left goes): the
  // window as large as the minimal program's, 70 % of the screen, and help in the browser
  // tab. The empty runtime file puts the editor in its Orvanta mode, as an installed runtime.
  void Forget() {
    fs::remove_all(root_ + "/home");
    fs::create_directories(root_ + "/home");
    WriteFile(root_ + "/app/orvanta.exe", "");
    WriteFile(
        root_ + "/app/orvedit.ini",
        "[frmOrvedit]\r\ntop=150\r\nleft=240\r\nheight=" + std::to_string(kScreenHeight * 7 / 10) +
            "\r\nwidth=" + std::to_string(kScreenWidth * 7 / 10) + "\r\nhelp_use_tab=1\r\n");
  }

 private:
  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  }
  std::string root_;
};

// The user and system time of a process and its ended, waited-for children so far.
double CpuMsOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; fields >> field && i <= 15; ++i) {
    if (i >= 14) ticks += std::stod(field);  // utime, stime
  }
  return ticks * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// A started program in a process group of its own, killed with all its helpers at the end.
class Started {
 public:
  Started(Workspace& space, const std::string& program, const std::string& document,
          const std::string& display) {
    space.Forget();
    stamp_ = space.Root() + "/first-paint";
    fs::remove(stamp_);
    std::vector<std::string> env = Environment(space, display);
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {program, document};
    std::vector<char*> argv = {args[0].data(), args[1].data(), nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    log_ = space.Root() + "/program.log";
    posix_spawn_file_actions_addopen(&actions, 2, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    startNs_ = MonotonicNs();
    if (posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), envp.data())) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  ~Started() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    Sleep(200);  // the helpers of the group go too
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;

  pid_t Pid() const { return pid_; }
  double CpuMs() const { return cpuMs_; }
  // What the program wrote to its standard error.
  std::string Log() const {
    std::ifstream in(log_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Milliseconds from exec to the first complete paint; nullopt when the program ended or
  // did not paint within 60 s. CpuMs() is then the processor time the program had used.
  std::optional<double> FirstPaintMs() {
    for (int waited = 0; pid_ > 0 && waited < 60000; waited += 2) {
      std::ifstream in(stamp_);
      long long ns = 0;
      if (in >> ns) {
        cpuMs_ = CpuMsOf(pid_);
        return static_cast<double>(ns - startNs_) / 1e6;
      }
      if (::waitpid(pid_, nullptr, WNOHANG) != 0) return std::nullopt;
      Sleep(2);
    }
    return std::nullopt;
  }

 private:
  std::vector<std::string> Environment(const Workspace& space, const std::string& display) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
      const std::string_view e(*entry);
      const bool ours = e.rfind("DISPLAY=", 0) == 0 || e.rfind("QT_QPA_PLATFORM=", 0) == 0 ||
                        e.rfind("HOME=", 0) == 0 || e.rfind("XDG_", 0) == 0 ||
                        e.rfind("WAYLAND_DISPLAY=", 0) == 0;
      if (!ours) env.emplace_back(e);
    }
    env.push_back("HOME=" + space.Root() + "/home");
    env.push_back("XDG_RUNTIME_DIR=" + space.Root() + "/run");
    env.push_back("ORVEDIT_FIRST_PAINT=" + stamp_);
    if (display.empty()) {
      env.emplace_back("QT_QPA_PLATFORM=offscreen");
    } else {
      env.emplace_back("QT_QPA_PLATFORM=xcb");
      env.push_back("DISPLAY=" + display);
    }
    return env;
  }

  pid_t pid_ = -1;
  long long startNs_ = 0;
  double cpuMs_ = 0;
  std::string stamp_;
  std::string log_;
};

// Made once for the run: the X server and the workspace.
struct Stage {
  XvfbServer x{kScreenWidth, kScreenHeight};
  Workspace space;
};
std::unique_ptr<Stage>& StageSlot() {
  static std::unique_ptr<Stage> stage;
  return stage;
}
Stage& TheStage() {
  if (!StageSlot()) StageSlot() = std::make_unique<Stage>();
  return *StageSlot();
}

// The display of a benchmark argument: 0 the real X window, 1 offscreen.
std::optional<std::string> DisplayOf(benchmark::State& state) {
  if (state.range(0) == 1) return std::string();
  if (TheStage().x.Display().empty()) {
    state.SkipWithError("Xvfb could not be started (scripts/deps.sh installs it)");
    return std::nullopt;
  }
  return TheStage().x.Display();
}

double StartOnce(benchmark::State& state, const std::string& program, const std::string& document,
                 const std::string& display, std::vector<double>* cpu = nullptr) {
  Started started(TheStage().space, program, document, display);
  const std::optional<double> ms = started.FirstPaintMs();
  if (cpu) cpu->push_back(started.CpuMs());
  if (!ms) {
    std::fprintf(stderr, "%s\n", started.Log().c_str());
    state.SkipWithError(("no first paint from " + program).c_str());
  }
  return ms.value_or(0);
}

// Orvedit and the minimal program in turns, both with the small document.
void BM_FirstPaint(benchmark::State& state) {
  const std::optional<std::string> display = DisplayOf(state);
  if (!display) return;
  Workspace& space = TheStage().space;
  for (auto _ : state) {
    std::vector<double> orvedit, minimal, orveditCpu, minimalCpu;
    for (int round = 0; round < Rounds(); ++round) {
      orvedit.push_back(
          StartOnce(state, space.Program(), space.SmallDocument(), *display, &orveditCpu));
      minimal.push_back(
          StartOnce(state, ORV_MINIMAL_PROGRAM, space.SmallDocument(), *display, &minimalCpu));
    }
    state.SetIterationTime(Median(orvedit) / 1000);
    state.counters["orvedit_ms"] = Median(orvedit);
    state.counters["minimal_qt_ms"] = Median(minimal);
    state.counters["ratio"] = Median(orvedit) / Median(minimal);
    state.counters["orvedit_cpu_ms"] = Median(orveditCpu);
    state.counters["minimal_qt_cpu_ms"] = Median(minimalCpu);
    state.counters["orvedit_min_ms"] = *std::min_element(orvedit.begin(), orvedit.end());
    state.counters["orvedit_max_ms"] = *std::max_element(orvedit.begin(), orvedit.end());
  }
}
BENCHMARK(BM_FirstPaint)
    ->ArgName("offscreen")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// A start with the 20 MB script against one with the small document, in turns: the
// difference is what the document costs the start (File > Open of it: orv_app_bench).
void BM_FirstPaintWith20MB(benchmark::State& state) {
  const std::optional<std::string> display = DisplayOf(state);
  if (!display) return;
  Workspace& space = TheStage().space;
  const std::string big = space.BigDocument();
  for (auto _ : state) {
    std::vector<double> small, large;
    for (int round = 0; round < Rounds(); ++round) {
      small.push_back(StartOnce(state, space.Program(), space.SmallDocument(), *display));
      large.push_back(StartOnce(state, space.Program(), big, *display));
    }
    state.SetIterationTime(Median(large) / 1000);
    state.counters["small_ms"] = Median(small);
    state.counters["20MB_ms"] = Median(large);
    state.counters["difference_ms"] = Median(large) - Median(small);
  }
}
BENCHMARK(BM_FirstPaintWith20MB)
    ->ArgName("offscreen")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

void ReportMemory(benchmark::State& state, const std::string& name, const TreeMemory& memory) {
  state.counters[name + "_MB"] = memory.proportionalMB;
  state.counters[name + "_rss_MB"] = memory.residentMB;
  state.counters[name + "_processes"] = memory.processes;
}

// Idle with the small document (3 s after the first paint); a manual page shown in the
// browser tab (F1 on the first word puts its entry into the status bar and hands the page to
// the desktop; a click on the status bar shows it in the tab), 8 s later; the command tab
// back in its place (F9), 4 s later.
void BM_ProcessTreeMemory(benchmark::State& state) {
  const std::optional<std::string> display = DisplayOf(state);
  if (!display) return;
  Workspace& space = TheStage().space;
  for (auto _ : state) {
    Started program(space, space.Program(), space.SmallDocument(), *display);
    if (!program.FirstPaintMs()) {
      std::fprintf(stderr, "%s\n", program.Log().c_str());
      state.SkipWithError("orvedit did not paint");
      continue;
    }
    Sleep(3000);
    ReportMemory(state, "idle", MemoryOfTree(program.Pid()));
    if (!display->empty()) {
      const bool shown = PressKeyInWindowOf(*display, program.Pid(), kKeyF1) &&
                         (Sleep(1000), ClickInWindowOf(*display, program.Pid(), 40, -8));
      if (!shown) state.SkipWithError("the window took no F1 or click");
      Sleep(8000);
      ReportMemory(state, "manual_page", MemoryOfTree(program.Pid()));
      if (!PressKeyInWindowOf(*display, program.Pid(), kKeyF9)) state.SkipWithError("no F9");
      Sleep(4000);
      ReportMemory(state, "tab_left", MemoryOfTree(program.Pid()));
    }
    state.SetIterationTime(1);
  }
}
BENCHMARK(BM_ProcessTreeMemory)
    ->ArgName("offscreen")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

void DestroyStage() { StageSlot().reset(); }

}  // namespace orv::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  orv::bench::DestroyStage();
  return 0;
}
