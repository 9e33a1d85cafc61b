// ./dev bench: the store's look-up, scan and rewrites and the suggestions, side by side with
// the floors of the same work in plain C and with Hunspell and Aspell, on lists of real
// Russian words. Every step runs repeatedly, interleaved with the others in random order; the
// medians go to results.md and the chart data.
//
// Usage: verbarium_bench --dictionary=<list> --out=<folder> [benchmark flags]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_data.h"
#include "bench_report.h"
#include "codepage.h"
#include "floors.h"
#include "normalize_directly.h"
#include "orthavel.h"
#include "peers.h"
#include "resource.h"
#include "scan_directly.h"
#include "spelling_rules.h"
#include "wordlist.h"

namespace {

using vb::TOrthavel;
using vb::bench::BenchData;
using vb::bench::BenchList;

// The next of `items`, round and round.
template <class T>
const T& Next(const std::vector<T>& items, size_t* turn) {
  // The counter belongs to the caller and is not reset here: with three items, turns 0, 1, 2, 3
  // give items 0, 1, 2, 0. `items` must not be empty, since the remainder is taken by its size.
  return items[(*turn)++ % items.size()];
}

// GetSpellingSuggestions with its defaults and the main list named.
std::string Suggest(TOrthavel& object, const std::string& word, const std::string& list) {
  // The object takes and gives BSTRs, so the conversions both ways are part of the time that
  // suggest/ours measures.
  vb::UniqueBstr w(vb::AnsiToBstr(word)), main(vb::AnsiToBstr(list)), value;
  BSTR none = nullptr;
  // Any result but S_OK throws, even another success code such as S_FALSE.
  if (object.GetSpellingSuggestions(w.get(), VARIANT_TRUE, VARIANT_FALSE, main.get(), none, none,
                                    none, none, none, none, none, none, none, none,
                                    value.put()) != S_OK)
    throw std::runtime_error("GetSpellingSuggestions failed");
  return vb::BstrToAnsi(value.get());
}

// The fast scan and the suggestions against their step-by-step forms on the full list.
std::string CheckSameHits(const BenchData& data) {
  // main calls this before it registers any benchmark, so a single difference throws and ends the
  // run with exit code 1 and no timings.
  const std::string& list = data.full().path;
  TOrthavel object;
  size_t scans = 0, texts = 0;
  for (const auto* queries : {&data.queries, &data.capital_queries}) {
    for (const std::string& query : *queries) {
      // One direct scan serves both checks: as it stands for CollectSimilarWords, and passed
      // through NormalizeDirectly for the suggestion text. Whole strings are compared, so the same
      // hits in another order fail too.
      const std::string reference = ScanDirectly(query, list);
      if (vb::CollectSimilarWords(query, list, false, vb::Env::Default()) != reference)
        throw std::runtime_error("CollectSimilarWords differs from the reference for a query");
      ++scans;
      if (Suggest(object, query, list) != NormalizeDirectly(reference))
        throw std::runtime_error("GetSpellingSuggestions differs from the reference for a query");
      ++texts;
    }
  }
  return std::to_string(scans) + " scans of the " + std::to_string(data.full().size) +
         "-word list and " + std::to_string(texts) +
         " suggestion texts equal their step-by-step references.";
}

// Wall-clock time is used so that waits for the disk or for another process count, which CPU time
// would leave out. The body is only stored here and runs later, inside RunSpecifiedBenchmarks, so
// whatever it captures by reference must live until then.
void Register(const std::string& name, std::function<void(benchmark::State&)> body) {
  benchmark::RegisterBenchmark(name.c_str(), std::move(body))
      ->Unit(benchmark::kMicrosecond)
      ->UseRealTime();
}

void RegisterLookups(const BenchData& data) {
  // `list` refers to the element in data.lists, not to a copy, so the bodies may keep the
  // reference after this loop ends, as long as main's `data` lives.
  for (const BenchList& list : data.lists) {
    const std::string n = "/" + std::to_string(list.size);
    Register("lookup_exact/ours" + n, [&list](benchmark::State& state) {
      size_t turn = 0;
      for (auto _ : state)
        if (!vb::FindWord(Next(list.present, &turn), list.path, false))
          state.SkipWithError("a present word was not found");
    });
    // Takes the same words in the same order as the benchmark above, so the two times differ by
    // the look-up alone.
    Register("lookup_exact/floor" + n, [&list](benchmark::State& state) {
      size_t turn = 0;
      for (auto _ : state) {
        const std::string& word = Next(list.present, &turn);
        if (floor_lookup(list.path.c_str(), word.data(), word.size()) != 1)
          state.SkipWithError("a present word was not found");
      }
    });
  }
  const BenchList& full = data.full();
  // The queries serve here as words that the list lacks, so a hit is reported as an error.
  Register("lookup_ignorecase_absent/ours/" + std::to_string(full.size),
           [&](benchmark::State& state) {
             size_t turn = 0;
             for (auto _ : state)
               if (vb::FindWord(Next(data.queries, &turn), full.path, true))
                 state.SkipWithError("an absent word was found");
           });
}

void RegisterScans(const BenchData& data) {
  for (const BenchList& list : data.lists) {
    const std::string n = "/" + std::to_string(list.size);
    for (const auto& [name, queries] :
         {std::pair{"scan/ours", &data.queries}, {"scan_capital/ours", &data.capital_queries}}) {
      // A structured binding cannot be captured by its bare name before C++20, hence `queries =
      // queries`. It copies the pointer, which is needed after the braced list of pairs is gone.
      Register(name + n, [&list, queries = queries](benchmark::State& state) {
        size_t turn = 0;
        for (auto _ : state)
          benchmark::DoNotOptimize(
              vb::CollectSimilarWords(Next(*queries, &turn), list.path, false, vb::Env::Default()));
      });
    }
    // The floor takes no query, so one per list stands for both the plain and the capital scans.
    Register("scan/floor" + n, [&list](benchmark::State& state) {
      for (auto _ : state)
        if (floor_read(list.path.c_str()) < 0) state.SkipWithError("the read failed");
    });
  }
}

void RegisterSuggestions(const BenchData& data) {
  const BenchList& full = data.full();
  // The object is made ahead of the loop, so its construction is not timed.
  Register("suggest/ours/" + std::to_string(full.size), [&](benchmark::State& state) {
    TOrthavel object;
    size_t turn = 0;
    for (auto _ : state)
      benchmark::DoNotOptimize(Suggest(object, Next(data.queries, &turn), full.path));
  });
  // Converted once, ahead of the timing. Both bodies below hold their own copy, because this
  // vector ends when the function returns and they run after that.
  std::vector<std::string> utf8;
  for (const std::string& query : data.queries) utf8.push_back(vb::bench::Cp1251ToUtf8(query));
  Register("suggest/hunspell", [utf8](benchmark::State& state) {
    // Static, because the library calls this body anew for each repetition: the peer is built on
    // the first call and reused afterwards. If a filter leaves this benchmark out, it is not built
    // at all.
    static vb::bench::HunspellPeer hunspell;
    size_t turn = 0;
    for (auto _ : state) benchmark::DoNotOptimize(hunspell.Suggest(Next(utf8, &turn)));
  });
  Register("suggest/aspell", [utf8](benchmark::State& state) {
    static vb::bench::AspellPipe aspell;
    size_t turn = 0;
    for (auto _ : state) benchmark::DoNotOptimize(aspell.Suggest(Next(utf8, &turn)));
  });
}

// Each rewrite is undone with the clock stopped, so that every iteration starts from the same
// list: an absent word is inserted and removed again, a present one removed and put back.
void RegisterRewrites(const BenchData& data) {
  const BenchList& full = data.full();
  const std::string n = "/" + std::to_string(full.size);
  const std::string work = data.folder + "/work.dic";
  // The rewrites get a copy of their own, because the look-ups and scans interleaved with them
  // read the full list and must find it unchanged. Overwriting also discards a work list left by
  // an earlier run.
  std::filesystem::copy_file(full.path, work, std::filesystem::copy_options::overwrite_existing);
  Register("insert/ours" + n, [&data, work](benchmark::State& state) {
    size_t turn = 0;
    for (auto _ : state) {
      // The queries come round again: with 50 of them, iteration 51 inserts the first word once
      // more, which works only because the pause removed it.
      const std::string& word = Next(data.queries, &turn);
      if (!vb::InsertWord(word, work)) state.SkipWithError("the word was there already");
      state.PauseTiming();
      vb::RemoveWord(word, work, false);
      state.ResumeTiming();
    }
  });
  // Shares the work list with the insert benchmark. Since each iteration of either puts the list
  // back before it ends, the two can run in any order.
  Register("remove/ours" + n, [&full, work](benchmark::State& state) {
    size_t turn = 0;
    for (auto _ : state) {
      const std::string& word = Next(full.present, &turn);
      if (!vb::RemoveWord(word, work, false)) state.SkipWithError("the word was not there");
      state.PauseTiming();
      vb::InsertWord(word, work);
      state.ResumeTiming();
    }
  });
  // Copies the work list as the rewrites leave it between iterations, so the floor writes a list
  // of the full size.
  Register("durable_copy/floor" + n, [&data, work](benchmark::State& state) {
    const std::string temp = data.folder + "/copy.tmp", to = data.folder + "/copy.dic";
    for (auto _ : state)
      if (floor_durable_copy(work.c_str(), temp.c_str(), to.c_str(), data.folder.c_str()) != 0)
        state.SkipWithError("the copy failed");
  });
}

// Takes --name=value from the arguments; the rest stay for the benchmark library.
std::string TakeOption(std::vector<char*>* args, const char* name, const std::string& otherwise) {
  // The closing "=" keeps a longer name from matching: "--output=x" is not taken for "out".
  const std::string prefix = std::string("--") + name + "=";
  for (auto it = args->begin(); it != args->end(); ++it) {
    if (std::strncmp(*it, prefix.c_str(), prefix.size()) == 0) {
      // The value is copied out before the erase, which makes `it` invalid. Only the first match
      // is taken: of --out=a --out=b the second stays in the arguments, and the library then
      // reports it as unrecognized.
      std::string value = *it + prefix.size();
      args->erase(it);
      return value;
    }
  }
  return otherwise;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  const std::string dictionary = TakeOption(&args, "dictionary", "build/dictionaries/ru_RU.dic");
  const std::string out = TakeOption(&args, "out", "build/bench");
  // Defaults first, so that flags given on the command line win.
  std::vector<std::string> defaults = {
      "--benchmark_repetitions=9", "--benchmark_enable_random_interleaving=true",
      "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.2"};
  // The program name must come first, as in argv. The pointers lead into the strings of
  // `defaults`, which therefore must not change or go away while `flags` is in use.
  std::vector<char*> flags{args[0]};
  for (std::string& flag : defaults) flags.push_back(flag.data());
  flags.insert(flags.end(), args.begin() + 1, args.end());
  // The last repetitions flag is the one the library takes.
  int repetitions = 1;
  // A flag that does not match leaves the number alone, so the 9 of the defaults stands unless,
  // say, --benchmark_repetitions=3 follows and makes it 3. This has to come before Initialize,
  // which removes the flags it knows.
  for (char* flag : flags) std::sscanf(flag, "--benchmark_repetitions=%d", &repetitions);
  int count = static_cast<int>(flags.size());
  // Initialize lowers `count` to what it did not recognize plus the program name, so a misspelt
  // flag ends the run with code 2 before the lists are made.
  benchmark::Initialize(&count, flags.data());
  if (benchmark::ReportUnrecognizedArguments(count, flags.data())) return 2;

  try {
    std::filesystem::create_directories(out + "/data");
    std::printf("== making the lists from %s\n", dictionary.c_str());
    const BenchData data = vb::bench::MakeBenchData(dictionary, out + "/data");
    std::printf("== same-hits check\n");
    const std::string same_hits = CheckSameHits(data);
    std::printf("%s\n", same_hits.c_str());
    RegisterLookups(data);
    RegisterScans(data);
    RegisterSuggestions(data);
    RegisterRewrites(data);
    // Stands in for the library's own console reporter, and is handed to WriteReport once the runs
    // are over.
    vb::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    vb::bench::WriteReport(reporter, data, {out, same_hits, repetitions});
    std::printf("== wrote %s/results.md\n", out.c_str());
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "verbarium_bench: %s\n", failure.what());
    return 1;
  }
  return 0;
}
