#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../common/generated_script.h"
#include "foundation/wildcard.h"

namespace orv {
namespace {

// A manual page: a head, two rules, then the sample table near the end of a long body.
std::string ManualPage(std::size_t bodyBytes) {
  return "<HTML><BODY>\r\n<HR>\r\n<TABLE>nav</TABLE>\r\n<HR>\r\n" +
         bench::GenerateSjisScript(bodyBytes, static_cast<int>(bodyBytes / 50)) +
         "\r\n<TABLE><TR><TD>sample</TD></TR></TABLE>\r\n</BODY></HTML>";
}

void BM_WildcardExtractSample(benchmark::State& state) {
  const std::string page = ManualPage(static_cast<std::size_t>(state.range(0)));
  std::vector<std::string> pickups;
  std::string matched;
  for (auto _ : state) {
    std::string text = page;
    benchmark::DoNotOptimize(
        WildcardExtract("*<HR>*<HR>*(<TABLE*</TABLE>)", text, &pickups, matched));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_WildcardExtractSample)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Eight stars over a run that never ends in "b": exponential without the remembered tries.
void BM_WildcardCraftedStars(benchmark::State& state) {
  const std::string run(static_cast<std::size_t>(state.range(0)), 'a');
  std::string matched;
  for (auto _ : state) {
    std::string text = run;
    benchmark::DoNotOptimize(WildcardExtract("*a*a*a*a*a*a*a*a*b", text, nullptr, matched));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WildcardCraftedStars)
    ->RangeMultiplier(4)
    ->Range(1'000, 256'000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
