// What following the executing line costs the editor: a burst of 10,000 "row" messages, the
// editor's own handling alone (macro interpreter, caret, scrolling) and the whole road
// through the channel (a runtime thread sends each frame and waits for its answer while the
// editor's loop serves its endpoint).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "../common/generated_script.h"
#include "execution/Runner.h"
#include "macros/MacroInterpreter.h"
#include "platform/CopyData.h"
#include "platform/Ui.h"
#include "shell/frmOrvedit.h"

namespace orv {
namespace {

// Lines in the generated script and messages in one burst; after a burst naming rows 1 to 10,000,
// both checks expect CaretRow() to be kRows - 1.
constexpr int kRows = 10000;

// Answers every request at once and shows nothing: yes/no is false, yes/no/cancel is Cancel, a
// choice returns its escape index, an input box returns the value it was given, and dialogs and
// the clipboard are empty, so no path through the editor can wait on a user.
class QuietUi : public Ui {
 public:
  void SetApplicationTitle(std::string_view) override {}
  bool AskYesNo(std::string_view) override { return false; }
  TModalResult AskYesNoCancel(std::string_view) override { return TModalResult::Cancel; }
  void ShowMessage(std::string_view) override {}
  int AskChoice(std::string_view, const std::vector<std::string>&, int, int escape) override {
    return escape;
  }
  std::optional<std::string> OpenFileDialog(const TFileDialogRequest&) override { return {}; }
  std::optional<std::string> SaveFileDialog(const TFileDialogRequest&) override { return {}; }
  std::optional<std::string> PickFolder(std::string_view) override { return {}; }
  std::optional<TFontSpec> PickFont(const TFontSpec&) override { return {}; }
  std::string InputBox(std::string_view, std::string_view, std::string_view value) override {
    return std::string(value);
  }
  void ProcessMessages() override {}
  void ShellOpen(std::string_view) override {}
  std::optional<std::string> ClipboardText() override { return {}; }
  bool ClipboardHasText() override { return false; }
  void SetClipboardText(std::string_view) override {}
  void PlaySound(std::string_view) override {}
  void Beep() override {}
  std::vector<std::string> OpenFilesDialog(const TFileDialogRequest&) override { return {}; }
};

// An editor over a temporary application folder with a 10,000-line script and its channel in
// a private endpoint folder.
struct Editor {
  // XDG_RUNTIME_DIR is pointed at the fresh root before the form and the channel exist, and
  // remove_all in the destructor then takes away whatever was created under that root.
  Editor() {
    char pattern[] = "/tmp/orv-rowbench-XXXXXX";
    // mkdtemp rewrites the six X characters of pattern in place and creates that folder; root
    // keeps the resulting path.
    root = ::mkdtemp(pattern);
    ::setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
    TOrveditEnvironment env;
    env.appPath = root + "/";
    form = std::make_unique<TfrmOrvedit>(ui, env);
    form->FormCreate();
    form->FormShow();
    // kRows * 40 bytes over kRows lines gives a 400,000-byte script in which every "row N" of a
    // burst names an existing line; the view size gives caret following and scrolling a fixed
    // viewport.
    form->edtMain.SetText(bench::GenerateSjisScript(kRows * 40, kRows));
    form->edtMain.SetViewSize(800, 600);
    runner = std::make_unique<TRunner>(form->Host());
    macros = std::make_unique<TMacroInterpreter>(form->Host());
    // Macro lines the runner receives go to the interpreter; the lambda captures this, so the
    // runner must not outlive the Editor.
    runner->OnMacro = [this](std::uint32_t sender, const std::vector<std::string>& lines) {
      macros->commandExecuteMacro(sender, lines);
    };
    runner->OpenChannel();
  }
  // The runner goes first, while the form and interpreter it was built over still exist; the
  // folder is removed only after the form is gone.
  ~Editor() {
    runner.reset();
    form.reset();
    std::filesystem::remove_all(root);
  }
  std::string root;
  // Declared before form, so members construct the QuietUi first and the form is handed a live
  // object.
  QuietUi ui;
  std::unique_ptr<TfrmOrvedit> form;
  std::unique_ptr<TRunner> runner;
  std::unique_ptr<TMacroInterpreter> macros;
};

// Calls CopyDataMessage directly with prebuilt messages, so the channel is left out and the
// burst's construction is not timed; each iteration replays rows 1 to 10,000 in order.
void BM_RowBurstHandling(benchmark::State& state) {
  Editor editor;
  std::vector<CopyData> burst;
  for (int row = 1; row <= kRows; ++row) burst.push_back({1, 0, "row " + std::to_string(row)});
  for (auto _ : state) {
    for (const CopyData& message : burst) (*editor.runner).CopyDataMessage(message);
  }
  // Checked once, after all iterations, against the last message of the last burst.
  if (editor.form->edtMain.CaretRow() != kRows - 1) state.SkipWithError("caret not on last row");
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RowBurstHandling)->Unit(benchmark::kMillisecond);

// UseRealTime is needed because most of the work runs on the sender thread and in waits, which the
// main thread's CPU time alone would not show.
void BM_RowBurstThroughChannel(benchmark::State& state) {
  Editor editor;
  TRunner& runner = *editor.runner;
  // Opened after the Editor has set XDG_RUNTIME_DIR; if the folder or the runner's channel is
  // missing, the benchmark stops before any thread starts.
  const std::optional<EndpointFolder> folder = EndpointFolder::OpenDefault(nullptr);
  if (!folder || !runner.ChannelOpen()) {
    state.SkipWithError("no channel");
    return;
  }
  for (auto _ : state) {
    std::atomic<bool> done{false};
    std::atomic<int> delivered{0};
    // A fresh sender thread per iteration; done and delivered are atomic because that thread
    // writes them while this one reads them.
    std::thread runtime([&] {
      for (int row = 1; row <= kRows; ++row) {
        if (SendCopyData(*folder, runner.Handle(), "row " + std::to_string(row), 0, 1,
                         std::chrono::seconds(10)) == SendResult::Delivered) {
          ++delivered;
        }
      }
      done = true;
    });
    while (!done) runner.ServeEndpoints(std::chrono::milliseconds(5));
    runtime.join();
    // Only SendResult::Delivered counts, so one failed or timed-out row leaves delivered below
    // kRows.
    if (delivered != kRows) state.SkipWithError("a row was not answered");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RowBurstThroughChannel)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orv
