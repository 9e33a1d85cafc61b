// The two steps of the suggestions against their first forms: the scan of one list in blocks
// against one 25-byte read per record, and the normalisation by sort and de-duplication against
// the pairwise marking and neighbour-swap sort. Each pair checks that both give the same text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "normalize_directly.h"
#include "scratch.h"
#include "similar_directly.h"
#include "spelling_rules.h"
#include "wordlist.h"

namespace {

using vb::test::NumberWords;
using vb::test::ScratchDir;
using vb::test::WriteList;

// The scan as first written: one read per record, the same score and joining.
std::string ScanPerRecord(const std::string& query, const std::string& path) {
  std::string result;
  std::unique_ptr<vb::File> file;
  if (!vb::Env::Default().OpenExisting(path, vb::Access::kRead, &file).ok()) return result;
  int64_t bytes = 0;
  if (!file->Size(&bytes).ok()) return result;
  for (int64_t n = 0; n < bytes / vb::kRecordSize; ++n) {
    char raw[vb::kRecordSize];
    size_t got = 0;
    if (!file->ReadAt(n * vb::kRecordSize, raw, sizeof raw, &got).ok() || got < sizeof raw) break;
    const std::string word = vb::RecordWord(raw);
    if (word == query || !ScoresAbove70(query, word)) continue;
    if (result.size() >= 2) result += ", ";
    result += word;
  }
  file->Close().IgnoreError();
  return result;
}

template <class Scan>
void RunScan(benchmark::State& state, Scan scan) {
  ScratchDir dir;
  const std::string list = dir.Path("main.dic");
  WriteList(list, NumberWords(1, static_cast<int>(state.range(0))));
  if (scan("1234", list) != vb::CollectSimilarWords("1234", list, false, vb::Env::Default()))
    state.SkipWithError("the two scans disagree");
  for (auto _ : state) benchmark::DoNotOptimize(scan("1234", list));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ScanBlocks(benchmark::State& state) {
  RunScan(state, [](const std::string& query, const std::string& path) {
    return vb::CollectSimilarWords(query, path, false, vb::Env::Default());
  });
}
void BM_ScanPerRecord(benchmark::State& state) { RunScan(state, ScanPerRecord); }

// A suggestion text of `count` items drawn from a small vocabulary, so that it repeats.
std::string SuggestionText(size_t count) {
  std::mt19937 random(7);
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    if (!text.empty()) text += ", ";
    text += std::to_string(1000 + random() % (count / 2 + 1));
  }
  return text;
}

template <class Normalize>
void RunNormalize(benchmark::State& state, Normalize normalize) {
  const std::string text = SuggestionText(static_cast<size_t>(state.range(0)));
  if (normalize(text) != NormalizeDirectly(text)) state.SkipWithError("the texts disagree");
  for (auto _ : state) benchmark::DoNotOptimize(normalize(text));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_NormalizeSorted(benchmark::State& state) {
  RunNormalize(state, vb::NormalizeSuggestionList);
}
void BM_NormalizePairwise(benchmark::State& state) { RunNormalize(state, NormalizeDirectly); }

BENCHMARK(BM_ScanBlocks)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanPerRecord)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NormalizeSorted)->Arg(36)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NormalizePairwise)->Arg(36)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
