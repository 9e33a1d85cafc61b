// Merging a custom list into a main list: the store's one-pass merge against moving the
// words one at a time with InsertWord, each insertion reading and rewriting the whole target.
// Arguments: words in the target, words in the source.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "scratch.h"
#include "wordlist.h"

namespace {

using vb::test::ScratchDir;
using vb::test::WriteList;

std::vector<std::string> RandomWords(std::mt19937& random, size_t count) {
  std::vector<std::string> words;
  while (words.size() < count) {
    // Lengths run from 3 to 10 letters. Nothing stops a word from being drawn twice.
    std::string word(3 + random() % 8, ' ');
    for (char& c : word) c = static_cast<char>('a' + random() % 26);
    words.push_back(word);
  }
  return words;
}

struct Lists {
  std::vector<std::string> target, source;
};

Lists MakeLists(size_t target_size, size_t source_size) {
  // The fixed seed gives both benchmarks the same words for the same sizes. Braces evaluate left
  // to right, so the target's words are always drawn before the source's.
  std::mt19937 random(42);
  Lists lists{RandomWords(random, target_size), RandomWords(random, source_size)};
  std::sort(lists.target.begin(), lists.target.end());
  // The target becomes a sorted list without duplicates and can end up a little shorter than
  // `target_size`. The source stays in random order.
  lists.target.erase(std::unique(lists.target.begin(), lists.target.end()), lists.target.end());
  return lists;
}

template <class Merge>
void RunMerge(benchmark::State& state, Merge merge) {
  const Lists lists = MakeLists(state.range(0), state.range(1));
  ScratchDir dir;
  const std::string target = dir.Path("main.dic"), source = dir.Path("custom.dic");
  for (auto _ : state) {
    // Each merge alters the files, and the per-word one removes the source, so both are written
    // anew before every iteration, outside the measured time.
    state.PauseTiming();
    WriteList(target, lists.target);
    WriteList(source, lists.source);
    state.ResumeTiming();
    merge(target, source);
  }
  // Items are the source's words, which makes the rate words merged per second, whatever the
  // target's size.
  state.SetItemsProcessed(state.iterations() * state.range(1));
}

void BM_MergeOnePass(benchmark::State& state) {
  RunMerge(state, [](const std::string& target, const std::string& source) {
    benchmark::DoNotOptimize(vb::MergeWordList(target, source));
  });
}

void BM_MergePerWord(benchmark::State& state) {
  RunMerge(state, [](const std::string& target, const std::string& source) {
    for (const std::string& word : vb::test::ReadList(source))
      benchmark::DoNotOptimize(vb::InsertWord(word, target));
    // Removing the source is timed as part of the merge.
    vb::Env::Default().Remove(source).IgnoreError();
  });
}

void Sizes(benchmark::internal::Benchmark* b) {
  // The order matters: RunMerge reads the target's size from range(0) and the source's from
  // range(1).
  for (int target : {1000, 10000, 100000})
    for (int source : {10, 100}) b->Args({target, source});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_MergeOnePass)->Apply(Sizes);
BENCHMARK(BM_MergePerWord)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
