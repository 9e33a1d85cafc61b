// The ignore-case look-up against its first form (a binary search of the whole list for every
// prefix of every case choice kept so far) and against the exact look-up, on a list of a
// million words, mostly Cyrillic, and on a list of every case variant of an 18-letter word.
// Each pair checks that both give the same answer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "scratch.h"
#include "wordlist.h"

namespace {

using vb::test::ScratchDir;
using vb::test::WriteList;

// The first form: FindWord's exact-order search, then for every case choice of every letter a
// lower-bound search of the whole list for each prefix that some record starts with.
bool Holds(vb::File& file, int64_t count, const std::string& prefix, bool whole) {
  int64_t lo = 0, hi = count;
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    vb::TvarWord record;
    if (!vb::ReadRecord(file, mid, &record).ok()) return false;
    if (vb::CompareWords(vb::RecordWord(record), prefix) < 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo == count) return false;
  vb::TvarWord record;
  if (!vb::ReadRecord(file, lo, &record).ok()) return false;
  const std::string t = vb::RecordWord(record);
  return whole ? t == prefix : t.compare(0, prefix.size(), prefix) == 0;
}

// The search along the path of exact byte order, taking a record equal but for case.
bool OnTheProbePath(vb::File& file, int64_t count, const std::string& word) {
  const std::string lower = vb::AsciiLower(word);
  int64_t lo = 0, hi = count - 1;
  while (lo <= hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    vb::TvarWord record;
    if (!vb::ReadRecord(file, mid, &record).ok()) return false;
    const std::string t = vb::RecordWord(record);
    if (vb::AsciiLower(t) == lower) return true;
    if (vb::CompareWords(t, word) > 0) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  return false;
}

bool FirstFormFindIgnoringCase(const std::string& word, const std::string& path) {
  std::unique_ptr<vb::File> file;
  if (!vb::Env::Default().OpenExisting(path, vb::Access::kRead, &file).ok()) return false;
  int64_t count = 0;
  if (!vb::CountRecords(*file, &count).ok()) return false;
  if (OnTheProbePath(*file, count, word)) return true;
  if (word.size() > 24) return false;
  std::vector<std::string> prefixes{std::string()};
  for (size_t i = 0; i < word.size() && !prefixes.empty(); ++i) {
    const char c = word[i];
    std::string choices(1, c);
    if (c >= 'A' && c <= 'Z') choices += static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') choices += static_cast<char>(c - 'a' + 'A');
    std::vector<std::string> longer;
    for (const std::string& prefix : prefixes)
      for (char choice : choices)
        if (Holds(*file, count, prefix + choice, false)) longer.push_back(prefix + choice);
    prefixes.swap(longer);
  }
  for (const std::string& candidate : prefixes)
    if (Holds(*file, count, candidate, true)) return true;
  return false;
}

struct Lists {
  ScratchDir dir;
  std::string big, variants;
  std::vector<std::string> big_words;
  Lists() : big(dir.Path("big.dic")), variants(dir.Path("variants.dic")) {
    std::mt19937 random(7);
    for (int i = 0; i < 1000000; ++i) {
      std::string word(3 + random() % 10, ' ');
      const bool latin = random() % 10 == 0;
      for (char& c : word) {
        c = latin ? static_cast<char>((random() % 2 ? 'a' : 'A') + random() % 26)
                  : static_cast<char>(0xE0 + random() % 32);
      }
      big_words.push_back(word);
    }
    std::sort(big_words.begin(), big_words.end());
    WriteList(big, big_words);
    const std::string base = "abcdefghijklmnopqr";
    std::vector<std::string> all;
    for (uint32_t mask = 0; mask < (1u << base.size()); ++mask) {
      std::string word = base;
      for (size_t i = 0; i < word.size(); ++i)
        if (mask & (1u << i)) word[i] = static_cast<char>(word[i] - 'a' + 'A');
      all.push_back(word);
    }
    std::sort(all.begin(), all.end());
    WriteList(variants, all);
  }
};

Lists& TheLists() {
  static Lists* lists = new Lists;
  return *lists;
}

// The words looked up, by argument: 0 Cyrillic present, 1 Cyrillic absent, 2 Latin present in
// another case, 3 Latin absent, 4 (variants list) absent.
struct Query {
  std::string word, path;
};

Query QueryOf(int which) {
  Lists& lists = TheLists();
  switch (which) {
    case 0:
      return {lists.big_words[123456], lists.big};
    case 1:
      return {"\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA", lists.big};
    case 2: {
      for (const std::string& word : lists.big_words) {
        if (word[0] >= 'A' && word[0] <= 'Z' && word.size() > 5) {
          std::string other = word;
          for (char& c : other) c = static_cast<char>(c ^ 0x20);
          return {other, lists.big};
        }
      }
      std::abort();
    }
    case 3:
      return {"helloWorld", lists.big};
    default:
      return {"abcdefghijklmnopqs", lists.variants};
  }
}

void BM_Exact(benchmark::State& state) {
  const Query query = QueryOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(vb::FindWord(query.word, query.path, false));
}

void BM_IgnoreCase(benchmark::State& state) {
  const Query query = QueryOf(static_cast<int>(state.range(0)));
  if (vb::FindWord(query.word, query.path, true) !=
      FirstFormFindIgnoringCase(query.word, query.path)) {
    state.SkipWithError("the two forms disagree");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(vb::FindWord(query.word, query.path, true));
}

void BM_IgnoreCaseFirstForm(benchmark::State& state) {
  const Query query = QueryOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(FirstFormFindIgnoringCase(query.word, query.path));
}

BENCHMARK(BM_Exact)->DenseRange(0, 3);
BENCHMARK(BM_IgnoreCase)->DenseRange(0, 4);
BENCHMARK(BM_IgnoreCaseFirstForm)->DenseRange(0, 3);
// The first form on the variants list reads millions of records a look-up.
BENCHMARK(BM_IgnoreCaseFirstForm)->Arg(4)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
