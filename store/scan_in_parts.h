// The reading of a whole list for a scan over its records: the list is cut into consecutive
// parts that several threads read at once, and the answer is the one a single reader would give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "env.h"

namespace vb {

// What a scan in parts does with the records it reads. Called from several threads at once, but
// for one part only ever from one thread, in the order of the part's records.
class PartScanner {
 public:
  virtual ~PartScanner() = default;
  // The next `count` whole records of part `part` (0 for the first part of the list), at
  // `records`. After a failed read count is 0.
  virtual void Scan(size_t part, const char* records, size_t count) = 0;
  // Part `part` was read to its end, or to a failed or short read inside it.
  virtual void Finish(size_t part) = 0;
};

// The number of parts that a scan of `count` records is cut into.
size_t PartCount(int64_t count);

// The index of the first record of part `part`.
int64_t PartBegin(size_t part);

// Reads the first `count` records of `file` for `scanner` and returns how many of its parts
// count: all of them, or those up to and including the first that a failed or short read ended.
// Part p holds the records of blocks 8p to 8p + 7, read a block at a time (ReadSomeRecords); a
// failed or short read ends its part, so the reads that count, and where a failed read cuts the
// answer, are those of a single reader. A part after one known to end early may be left unread.
// Parts are shared among the calling thread and the Env's (Env::RunTogether). An exception from
// a part's scan (or std::bad_alloc for a thread that had no room for its block) is thrown here
// when that part counts. Why parts of this size and so many threads: docs/design/scans.md.
size_t ScanParts(Env& env, File& file, int64_t count, PartScanner& scanner);

// ScanParts with one Result per part, made by Result() before the scan: `scan(part, records,
// count, &result)` for every read and `finish(&result)` at the part's end, as Scan and Finish of
// a PartScanner (so both may be called from several threads at once). Returns the results of
// the parts that count, in the list's order.
template <typename Result, typename ScanFn, typename FinishFn>
std::vector<Result> ScanParts(Env& env, File& file, int64_t count, ScanFn scan, FinishFn finish) {
  class Scanner : public PartScanner {
   public:
    Scanner(ScanFn& scan, FinishFn& finish, std::vector<Result>& results)
        : scan_(scan), finish_(finish), results_(results) {}
    void Scan(size_t part, const char* records, size_t n) override {
      scan_(part, records, n, &results_[part]);
    }
    void Finish(size_t part) override { finish_(&results_[part]); }

   private:
    ScanFn& scan_;
    FinishFn& finish_;
    std::vector<Result>& results_;
  };
  std::vector<Result> results(PartCount(count));
  Scanner scanner(scan, finish, results);
  results.resize(ScanParts(env, file, count, scanner));
  return results;
}

}  // namespace vb
