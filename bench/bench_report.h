// The benchmark's report: the median time of every step, gathered as the runs come in, and the
// results table (build/bench/results.md) and chart data written from them.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench_data.h"

namespace vb::bench {

// Prints the runs as the console reporter does and keeps each benchmark's median real time
// (its only time when it ran once).
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  // Nanoseconds per iteration of the benchmark `name`; 0 when it did not run.
  double Nanoseconds(const std::string& name) const;

 private:
  std::map<std::string, double> medians_;
};

struct ReportSettings {
  std::string folder;     // where results.md and chart.dat go
  std::string same_hits;  // the outcome of the check made before the runs
  int repetitions = 0;
};

// Writes `folder`/results.md and `folder`/chart.dat (list size, then the look-up's and the
// scan's times in microseconds: ours exact, floor, ours lower-case, ours capitalised, read).
void WriteReport(const MedianReporter& medians, const BenchData& data,
                 const ReportSettings& settings);

}  // namespace vb::bench
