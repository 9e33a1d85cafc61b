#include "scan_in_parts.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <new>
#include <thread>

#include "record.h"

namespace vb {
namespace {

constexpr int64_t kPartBlocks = 8;
constexpr int64_t kPartRecords = kPartBlocks * kBlockRecords;
constexpr unsigned kMaxThreads = 8;
// About what a thread takes to scan one part for the suggestions, in microseconds.
constexpr size_t kPartMicroseconds = 50;

// One consecutive range of records and how its scan ended.
struct Part {
  int64_t begin = 0, end = 0;
  bool complete = true;  // false when a read failed or came short inside the range
  std::exception_ptr failure;
};

// The parts of one scan and the next one to take.
struct Parts {
  std::vector<Part> all;
  std::atomic<size_t> next{0};
  std::atomic<size_t> cut;  // the first part known to end early: later ones do not count
};

void ScanPart(File& file, PartScanner& scanner, std::vector<char>& block, size_t index,
              Part* part) {
  try {
    for (int64_t next = part->begin; next < part->end;) {
      const int64_t want = std::min(part->end - next, kBlockRecords);
      int64_t whole = 0;
      const Status read = ReadSomeRecords(file, next, want, block.data(), &whole);
      scanner.Scan(index, block.data(), static_cast<size_t>(whole));
      if (!read.ok() || whole < want) {
        part->complete = false;
        break;
      }
      next += whole;
    }
    scanner.Finish(index);
  } catch (...) {
    part->failure = std::current_exception();
    part->complete = false;
  }
}

// Scans parts, one after the other as they come, until none is left.
void TakeParts(File& file, PartScanner& scanner, Parts* parts) noexcept {
  std::vector<char> block;
  try {
    block.resize(static_cast<size_t>(kBlockRecords) * kRecordSize);
  } catch (...) {
    // No room for a block: the parts are left to the other threads, or end the scan.
  }
  for (size_t i; (i = parts->next.fetch_add(1)) < parts->all.size();) {
    Part& part = parts->all[i];
    if (i > parts->cut.load()) continue;
    if (block.empty()) {
      part.failure = std::make_exception_ptr(std::bad_alloc());
      part.complete = false;
    } else {
      ScanPart(file, scanner, block, i, &part);
    }
    if (!part.complete)
      for (size_t cut = parts->cut.load(); i < cut && !parts->cut.compare_exchange_weak(cut, i);) {
      }
  }
}

}  // namespace

size_t PartCount(int64_t count) {
  return count <= 0 ? 0 : static_cast<size_t>((count - 1) / kPartRecords + 1);
}

int64_t PartBegin(size_t part) { return static_cast<int64_t>(part) * kPartRecords; }

size_t ScanParts(Env& env, File& file, int64_t count, PartScanner& scanner) {
  Parts parts;
  parts.all.resize(PartCount(count));
  for (size_t i = 0; i < parts.all.size(); ++i) {
    parts.all[i].begin = PartBegin(i);
    parts.all[i].end = std::min(count, parts.all[i].begin + kPartRecords);
  }
  parts.cut = parts.all.size();
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // A thread for as many parts as pay for what a helper costs here: for every part where a
  // waiting thread takes it at once.
  const size_t helper_parts = std::max<size_t>(
      1, static_cast<size_t>(std::max(env.HelperMicroseconds(), 0) + kPartMicroseconds - 1) /
             kPartMicroseconds);
  const size_t threads = std::min<size_t>((parts.all.size() + helper_parts - 1) / helper_parts,
                                          std::min(cores, kMaxThreads));
  env.RunTogether(static_cast<unsigned>(threads > 0 ? threads - 1 : 0),
                  [&file, &scanner, &parts] { TakeParts(file, scanner, &parts); });

  for (size_t i = 0; i < parts.all.size(); ++i) {
    const Part& part = parts.all[i];
    if (part.failure) std::rethrow_exception(part.failure);
    if (!part.complete) return i + 1;
  }
  return parts.all.size();
}

}  // namespace vb
