// The command tab's tables at 5,000 entries: loading command.txt with its tree (the Qt view
// excluded), and the candidates of word completion for every command and for a one-kanji word.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../common/temp_file.h"
#include "forms/TreeNodes.h"
#include "foundation/cp932.h"
#include "foundation/csvDB.h"
#include "foundation/files.h"
#include "foundation/hash.h"
#include "reference/CommandTab.h"
#include "reference/WordCompletion.h"

namespace orv {
namespace {

// 5,000 entries fill exactly 200 subgroups of 25 and 50 groups of four, so the last group is
// complete.
constexpr int kEntries = 5000;

// 5,000 distinct command names of two kanji and an ending ("表計する"), 25 to a subgroup, four
// subgroups to a group; every tenth one a variable.
std::string CommandFile() {
  // Takes the converted string two bytes at a time and keeps each pair once; duplicates are
  // dropped because repeated pairs would produce repeated names.
  const std::vector<std::string> kanji = [] {
    std::vector<std::string> chars;
    const std::string all = Sjis(
        "表示計算足引掛割文字列数値配列変換読書開閉保存削除追加検索置換並替比較"
        "乱時日年月週画面色線円点音楽鳴止待起動終了送受信");
    for (std::size_t i = 0; i + 1 < all.size(); i += 2) {
      const std::string c = all.substr(i, 2);
      if (std::find(chars.begin(), chars.end(), c) == chars.end()) chars.push_back(c);
    }
    return chars;
  }();
  const std::vector<std::string> endings = {"", Sjis("する"), Sjis("す"), Sjis("る")};
  std::string text;
  int entry = 0;
  for (int group = 0; entry < kEntries; ++group) {
    // "+" lines head a group, "-" lines a subgroup, and "|" lines are entries with comma-separated
    // fields, one of them empty.
    text += "+" + Sjis("仲間") + std::to_string(group) + "\r\n";
    for (int sub = 0; sub < 4 && entry < kEntries; ++sub) {
      text += "-" + Sjis("組") + std::to_string(sub) + "\r\n";
      for (int i = 0; i < 25 && entry < kEntries; ++i, ++entry) {
        const std::size_t n = kanji.size();
        // With n distinct pairs, entry e is kanji[e % n] + kanji[(e / n) % n] + endings[(e / n²) %
        // 4]. For example, e = n + 1 gives kanji[1] + kanji[1] with no ending. Names stay distinct
        // while kEntries ≤ 4n² (n = 40 allows 6,400).
        const std::string name = kanji[static_cast<std::size_t>(entry) % n] +
                                 kanji[(static_cast<std::size_t>(entry) / n) % n] +
                                 endings[(static_cast<std::size_t>(entry) / (n * n)) % 4];
        // The last field switches kind when entry % 10 == 0, which makes every tenth entry a
        // variable.
        text += "|" + name + "," + Sjis("{文字列で}Sを") + "," + Sjis("説明の文。") + "," +
                std::to_string(100 + entry) + ",," + Sjis(entry % 10 == 0 ? "変数" : "命令") +
                "\r\n";
      }
    }
  }
  return text;
}

void BM_LoadCommandTables(benchmark::State& state) {
  // The file is written once, outside timing; each iteration builds a fresh table, tree and hash,
  // so no state carries between iterations.
  const bench::TempFile file("reference_bench", ".txt", CommandFile());
  for (auto _ : state) {
    TCsvDb table;
    TTreeNodes tree;
    THash names;
    table.LoadFromFile(file.Path());
    BuildCommandTree(table, tree, names);
    benchmark::DoNotOptimize(names.Count());
  }
  state.counters["entries"] = kEntries;
}
BENCHMARK(BM_LoadCommandTables)->Unit(benchmark::kMillisecond);

void CandidatesBenchmark(benchmark::State& state, const std::string& word) {
  // Loading and tree building happen outside timing, so only BuildCandidates is measured;
  // properties stays empty throughout.
  const bench::TempFile file("reference_bench", ".txt", CommandFile());
  TCsvDb table;
  TTreeNodes tree;
  THash names;
  THash properties;
  table.LoadFromFile(file.Path());
  BuildCommandTree(table, tree, names);
  int rows = 0;
  for (auto _ : state) {
    // A fresh result table per iteration; the counter reports the row count from the last
    // iteration.
    TCsvDb candidates;
    BuildCandidates(word, "", &names, &properties, candidates);
    rows = candidates.Count();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["candidates"] = rows;
}

// An empty word gives candidates for every command, while a single kanji narrows the list.
void BM_BuildCandidatesAll(benchmark::State& state) { CandidatesBenchmark(state, ""); }
void BM_BuildCandidatesOneKanji(benchmark::State& state) { CandidatesBenchmark(state, Sjis("表")); }
BENCHMARK(BM_BuildCandidatesAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildCandidatesOneKanji)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
