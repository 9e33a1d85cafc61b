/*
 * Collects benchmark times and turns them into Markdown tables and a chart data file. ReportRuns
 * stores times in nanoseconds under the benchmarks' names, and WriteReport asks for them through
 * Nanoseconds, so the benchmarks must have run first. The two sides meet only in the name strings:
 * a name built differently is not found, counts as 0 and shows as "n/a" in the tables. Both
 * outputs are built in memory before either is written.
 */
#include "bench_report.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace vb::bench {
namespace {

// The unit is chosen before rounding: 1500 gives "1.5 µs", but 999.7 stays in the first range and
// gives "1000 ns".
std::string Duration(double ns) {
  char text[32];
  if (ns <= 0)
    return "n/a";
  else if (ns < 1e3)
    std::snprintf(text, sizeof text, "%.0f ns", ns);
  else if (ns < 1e6)
    std::snprintf(text, sizeof text, "%.1f µs", ns / 1e3);
  else if (ns < 1e9)
    std::snprintf(text, sizeof text, "%.2f ms", ns / 1e6);
  else
    std::snprintf(text, sizeof text, "%.2f s", ns / 1e9);
  return text;
}

std::string Ratio(double ours, double other) {
  if (ours <= 0 || other <= 0) return "n/a";
  char text[32];
  // Three significant digits, so that a ratio at a goal shows on which side it lies.
  std::snprintf(text, sizeof text, "%.3g", ours / other);
  return text;
}

std::string Count(int64_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 1000000 has seven, so commas
    // fall at i = 1 and i = 4. The test on i keeps 100000 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string CpuModel() {
  std::ifstream in("/proc/cpuinfo");
  // The + 2 steps over the colon and the space after it. A file that cannot be opened yields no
  // lines, which leads to the fallback.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  return "unknown processor";
}

std::string Today() {
  char text[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
  return text;
}

}  // namespace

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    // Repeated benchmarks arrive as separate repetitions plus aggregates, of which only the median
    // counts. Without repetitions there is no aggregate, so the one iteration run is taken.
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
    if (!median && !single) continue;
    // The key leaves out the suffixes that a full run name can carry for settings such as
    // repetitions, which gives plain names like "scan/ours/10000". The multiplier is the number of
    // units in a second, so 2.5 ms becomes 2.5 / 1e3 * 1e9 = 2500000 ns.
    medians_[run.run_name.function_name +
             (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
  }
  ConsoleReporter::ReportRuns(runs);
}

double MedianReporter::Nanoseconds(const std::string& name) const {
  auto it = medians_.find(name);
  return it == medians_.end() ? 0 : it->second;
}

void WriteReport(const MedianReporter& m, const BenchData& data, const ReportSettings& settings) {
  const std::string full = "/" + std::to_string(data.full().size);
  std::ostringstream md;
  md << "# Benchmark results\n\n"
     << "One run of `./dev bench`, " << Today() << ": " << CpuModel() << ", "
     << std::thread::hardware_concurrency() << " cores (shared with whatever else ran then). "
     << "Release build; every time is the median of " << settings.repetitions
     << " repetitions, the steps interleaved in random order. Lists: " << Count(data.lists[0].size)
     << ", " << Count(data.lists[1].size) << " and " << Count(data.full().size)
     << " words of the system's Russian dictionary in code page 1251; " << data.queries.size()
     << " misspelled eight-letter queries, each asked in turn.\n\n"
     << "Same hits: " << settings.same_hits << "\n\n";

  struct Row {
    std::string step, ours_name, other_label, other_name;
    double goal;  // the ratio to reach: at most this much, or below it when `strict`
    bool strict;
  };
  // The names must equal the keys that ReportRuns stores. The Hunspell and Aspell rows name their
  // peers without a list size, since those use their own dictionaries. The ignore-case row is set
  // against our own exact look-up, not a floor.
  const Row rows[] = {
      {"FindWord exact", "lookup_exact/ours" + full, "open + fstat + a pread per probe + close",
       "lookup_exact/floor" + full, 0.85, false},
      {"FindWord ignore-case, absent word", "lookup_ignorecase_absent/ours" + full,
       "FindWord exact", "lookup_exact/ours" + full, 1.5, false},
      {"CollectSimilarWords, 8-letter word", "scan/ours" + full, "read() in 64 KiB blocks",
       "scan/floor" + full, 1.5, false},
      {"the same, capitalised query", "scan_capital/ours" + full, "read() in 64 KiB blocks",
       "scan/floor" + full, 1.5, false},
      {"GetSpellingSuggestions", "suggest/ours" + full, "Hunspell::suggest", "suggest/hunspell",
       0.1, false},
      {"GetSpellingSuggestions", "suggest/ours" + full, "`aspell -a`, one word", "suggest/aspell",
       1.0, true},
      {"InsertWord", "insert/ours" + full, "copy + fsync + rename + fsync of the folder",
       "durable_copy/floor" + full, 1.3, false},
      {"RemoveWord", "remove/ours" + full, "copy + fsync + rename + fsync of the folder",
       "durable_copy/floor" + full, 1.3, false},
  };
  md << "On the " << Count(data.full().size) << "-word list:\n\n"
     << "| Step | Ours | Floor or peer | Theirs | Ratio | Goal | Met |\n"
     << "|---|---|---|---|---|---|---|\n";
  for (const Row& r : rows) {
    const double ours = m.Nanoseconds(r.ours_name), other = m.Nanoseconds(r.other_name);
    char goal[16];
    std::snprintf(goal, sizeof goal, "%s %.2g", r.strict ? "<" : "≤", r.goal);
    const bool known = ours > 0 && other > 0;
    // The verdict uses the unrounded ratio: 0.8504 prints as "0.85" yet misses a goal of at most
    // 0.85. Testing `known` first keeps a missing time from being divided by.
    const bool met = known && (r.strict ? ours / other < r.goal : ours / other <= r.goal);
    md << "| " << r.step << " | " << Duration(ours) << " | " << r.other_label << " | "
       << Duration(other) << " | " << Ratio(ours, other) << " | " << goal << " | "
       << (known ? (met ? "yes" : "no") : "n/a") << " |\n";
  }

  md << "\nCost against list size (chart: `chart.png`):\n\n"
     << "| Words | FindWord exact | floor | ratio | CollectSimilarWords | capitalised | read() "
        "| ratio | ratio, capitalised |\n"
     << "|---|---|---|---|---|---|---|---|---|\n";
  std::ostringstream chart;
  chart << "# words lookup_ours lookup_floor scan_ours scan_capital scan_floor (microseconds)\n";
  for (const BenchList& list : data.lists) {
    const std::string n = "/" + std::to_string(list.size);
    const double lo = m.Nanoseconds("lookup_exact/ours" + n),
                 lf = m.Nanoseconds("lookup_exact/floor" + n), so = m.Nanoseconds("scan/ours" + n),
                 sc = m.Nanoseconds("scan_capital/ours" + n), sf = m.Nanoseconds("scan/floor" + n);
    md << "| " << Count(list.size) << " | " << Duration(lo) << " | " << Duration(lf) << " | "
       << Ratio(lo, lf) << " | " << Duration(so) << " | " << Duration(sc) << " | " << Duration(sf)
       << " | " << Ratio(so, sf) << " | " << Ratio(sc, sf) << " |\n";
    // The columns must keep the order of the header line written to `chart` above. A missing time
    // goes in as 0 here, not as "n/a".
    chart << list.size << ' ' << lo / 1e3 << ' ' << lf / 1e3 << ' ' << so / 1e3 << ' ' << sc / 1e3
          << ' ' << sf / 1e3 << '\n';
  }
  md << "\nRatio: ours divided by theirs, both from this run; below 1 we are faster. Hunspell "
        "and Aspell suggest from their own Russian dictionaries (Hunspell's is the one the "
        "lists were expanded from).\n";

  for (const auto& [name, text] :
       {std::pair<std::string, std::string>{"results.md", md.str()}, {"chart.dat", chart.str()}}) {
    std::ofstream out(settings.folder + "/" + name, std::ios::trunc);
    out << text;
    // A failed open leaves the stream in a failed state, so this test also catches a folder that
    // does not exist.
    if (!out) throw std::runtime_error("cannot write " + settings.folder + "/" + name);
  }
}

}  // namespace vb::bench
