// Tokenizing speed over a generated 20 MB, 400,000-line script, the way the editor paints:
// every line from the top with its carried state, and the colour of every token.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "../common/generated_script.h"
#include "highlight/LumiraFountain.h"
#include "highlight/OrvantaFountain.h"

namespace orv {
namespace {

const std::string& Script() {
  static const std::string script = bench::GenerateSjisScript();
  return script;
}

const std::vector<std::string_view>& ScriptLines() {
  static const std::vector<std::string_view> lines = [] {
    std::vector<std::string_view> result;
    std::string_view rest = Script();
    for (std::size_t end = rest.find("\r\n"); end != std::string_view::npos;
         end = rest.find("\r\n")) {
      result.push_back(rest.substr(0, end));
      rest.remove_prefix(end + 2);
    }
    result.push_back(rest);
    return result;
  }();
  return lines;
}

// With argument 1 the "/*" region is left out of the fountain, so the two figures show what
// one more bracket to test at every token start costs.
template <typename Fountain>
void TokenizeScript(benchmark::State& state) {
  Fountain fountain;
  if (state.range(0) == 1) {
    fountain.RemoveBracket(fountain.Brackets().size() - 1);
  }
  auto parser = fountain.CreateTokenizer();
  const auto& lines = ScriptLines();
  std::size_t tokens = 0;
  for (auto _ : state) {
    int carried = -1;
    std::uintptr_t sink = 0;
    for (std::string_view line : lines) {
      parser->BeginLine(line, carried);
      while (parser->NextToken() != tkEnd) {
        sink += reinterpret_cast<std::uintptr_t>(parser->TokenColor()) +
                static_cast<std::uintptr_t>(parser->TokenLength());
        ++tokens;
      }
      carried = parser->LineEndState();
    }
    benchmark::DoNotOptimize(sink);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Script().size()));
  state.counters["tokens/line"] =
      static_cast<double>(tokens) / static_cast<double>(state.iterations() * lines.size());
}

BENCHMARK(TokenizeScript<TOrvantaFountain>)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(TokenizeScript<TLumiraFountain>)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
}  // namespace orv
