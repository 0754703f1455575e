// Find and replace, the search tab and the manual search, end to end through their forms: from
// the command to the result in the editor or the list model, on a generated 20 MB, 400,000-row
// script. Targets: find next with the case option off and the only match in the last row
// >= 500 MB/s; replace all of "data" by "DATA" (about 80,000 hits) <= 40 ms with the case
// option on and <= 80 ms with it off; the search tab with a key in every tenth row (40,000
// entries, Yes to the question) <= 300 ms; the manual search over 2,000 pages of about 8 KB,
// one in ten a hit, status updates included, <= 500 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "../common/generated_script.h"
#include "search/SearchTab.h"
#include "search/frmFind.h"
#include "search/frmFindHelpF.h"
#include "support/FakeHost.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

// The generated script with `prefix` in front of every `every`-th row.
std::string ScriptWith(const std::string& prefix, int every) {
  const std::string base = bench::GenerateSjisScript();
  std::string text;
  text.reserve(base.size() + base.size() / 8);
  std::size_t start = 0;
  for (int row = 0; start <= base.size(); ++row) {
    std::size_t end = base.find("\r\n", start);
    if (end == std::string::npos) end = base.size();
    if (row % every == 0) text += prefix;
    text.append(base, start, end - start);
    if (end == base.size()) break;
    text += "\r\n";
    start = end + 2;
  }
  return text;
}

void BM_FindNextOnlyMatchInTheLastRow(benchmark::State& state) {
  test::FakeHost host;
  TFinder finder(host);
  const std::string text = bench::GenerateSjisScript() + "\r\nthe needle_zq row";
  host.main.LoadText(text);
  finder.State().key = "NEEDLE_ZQ";
  finder.State().caseOption = false;
  for (auto _ : state) {
    host.main.SetCaretOffset(0);
    finder.mnuFindNextClick();
    if (host.main.SelLength() != 9) state.SkipWithError("not found");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FindNextOnlyMatchInTheLastRow)->Unit(benchmark::kMillisecond);

void BM_ReplaceAll(benchmark::State& state) {
  const bool caseOption = state.range(0) != 0;
  static const std::string text = ScriptWith("data ", 5);
  test::FakeHost host;
  TFinder finder(host);
  TfrmReplace& dialog = finder.Replace();
  dialog.ShowModal = [&] {
    dialog.cmbKey.text = "data";
    dialog.cmbReplace.text = "DATA";
    dialog.chkCase = caseOption;
    dialog.btnReplaceAllClick();
  };
  for (auto _ : state) {
    state.PauseTiming();
    host.main.LoadText(text);
    state.ResumeTiming();
    finder.mnuReplaceTextClick();
  }
  host.main.Undo();
  if (host.main.TextLength() != static_cast<int>(text.size())) state.SkipWithError("undo");
}
BENCHMARK(BM_ReplaceAll)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_SearchTabEveryTenthRow(benchmark::State& state) {
  test::FakeHost host;
  TSearchTab tab(host);
  host.main.LoadText(ScriptWith("keyword ", 10));
  tab.edtFindKey.SetText("KEYWORD");
  for (auto _ : state) {
    host.ui.yesNo = {true};
    tab.btnFindClick();
  }
  state.counters["entries"] = static_cast<double>(tab.lstFind.items.size());
}
BENCHMARK(BM_SearchTabEveryTenthRow)->Unit(benchmark::kMillisecond);

void BM_ManualSearch(benchmark::State& state) {
  test::TempFolder app;
  const std::string script = bench::GenerateSjisScript(2000 * 8000, 2000 * 100, 7);
  for (int page = 0; page < 2000; ++page) {
    const std::string body = script.substr(static_cast<std::size_t>(page) * 8000, 7800);
    const std::string word = page % 10 == 0 ? "loopword" : "";
    app.Write("doc/" + std::to_string(page / 100) + "/p" + std::to_string(page) + ".htm",
              "<HTML><HEAD><TITLE>page " + std::to_string(page) + "</TITLE></HEAD><BODY>" +
                  body.substr(0, 3000) + word + body.substr(3000) + "</BODY></HTML>");
  }
  test::FakeHost host;
  host.appPath = app.Path();
  app.MakeFolder("tools");
  TfrmFindHelpF form(host);
  int statuses = 0;
  form.OnStatus = [&] { ++statuses; };
  form.edtKey.SetText("LoopWord");
  for (auto _ : state) form.btnFindClick();
  state.counters["statuses"] = statuses / static_cast<double>(state.iterations());
  if (!form.bar.starts_with("200")) state.SkipWithError("not 200 hits");
}
BENCHMARK(BM_ManualSearch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
