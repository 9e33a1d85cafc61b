// Look-ups in an open list: the exact binary search, and the ignore-case descent over the case
// variants of a word (why and how: docs/design/lookup.md).
//
// Cost model, in units of 1/256 of a probe (a positioned read of one record): a read call
// costs kCallCost, and each record it brings costs one more unit, for its transfer and its
// comparison. So a probe costs kCallCost + 1, and a block scan of r records about r + r / 10.
// Before each level the search weighs its worst case (two bound searches per branch and
// choice, one on the last level) against scanning the records still in question, the
// branches' records in blocks (a read goes on over a gap shorter than a call's cost): it
// descends only while that level costs less than the scan, and what it has spent, plus that
// level, plus the scan stays within what a scan of the whole list costs plus the first
// level. Otherwise it makes that scan and compares each record with the word. A list whose
// first level alone costs more than its whole scan is scanned at once.
#include "lookup.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "letter_case.h"
#include "record_probe.h"

namespace vb {
namespace {

constexpr int64_t kCallCost = 256;
constexpr int64_t kProbeCost = kCallCost + 1;

// Probes needed at most by a binary search over r records: the bit length of r.
int64_t SearchProbes(int64_t r) {
  int64_t bits = 0;
  for (; r > 0; r >>= 1) ++bits;
  return bits;
}

// One read of a scan: records [lo, hi).
struct Span {
  int64_t lo, hi;
};

bool StartsWith(const std::string& word, const std::string& prefix) {
  return word.size() >= prefix.size() && word.compare(0, prefix.size(), prefix) == 0;
}

// A prefix of a case variant and the records [lo, hi) that hold every record starting with
// it (once searched, exactly those).
struct Branch {
  std::string prefix;
  int64_t lo, hi;
};

// The reads that scan the records of `branches` (in byte order, apart): a block at a time,
// one read going on over a gap between branches when that costs less than a call of its own.
std::vector<Span> ScanPlan(const std::vector<Branch>& branches) {
  std::vector<Span> reads;
  for (const Branch& branch : branches) {
    for (int64_t lo = branch.lo; lo < branch.hi;) {
      if (!reads.empty() && lo - reads.back().hi <= kCallCost &&
          lo < reads.back().lo + kBlockRecords) {
        reads.back().hi = std::min(branch.hi, reads.back().lo + kBlockRecords);
      } else {
        reads.push_back({lo, std::min(branch.hi, lo + kBlockRecords)});
      }
      lo = reads.back().hi;
    }
  }
  return reads;
}

int64_t ScanCost(const std::vector<Branch>& branches) {
  int64_t cost = 0;
  for (const Span& read : ScanPlan(branches)) cost += kCallCost + (read.hi - read.lo);
  return cost;
}

class Descent {
 public:
  Descent(File& file, int64_t count, const std::string& word)
      : file_(file), count_(count), word_(word), lower_word_(AsciiLower(word)) {
    for (size_t i = 0; i < word.size(); ++i)
      if (IsAsciiLetter(word[i])) letters_.push_back(i);
  }

  Status Run(bool* found) {
    *found = false;
    std::vector<Branch> branches{{word_.substr(0, letters_[0]), 0, count_}};
    // The records still in question as cheapest scanned so far: a level's branches can cost
    // a little more to scan than their parents, whose records hold theirs.
    std::vector<Branch> to_scan = branches;
    int64_t scan_cost = ScanCost(to_scan);
    const int64_t first_level = LevelCost(branches, 0);
    if (first_level >= scan_cost) return Scan(to_scan, found);
    const int64_t budget = scan_cost + first_level;
    for (size_t level = 0; level < letters_.size(); ++level) {
      if (level > 0) {
        const int64_t cost = ScanCost(branches);
        if (cost <= scan_cost) {
          to_scan = branches;
          scan_cost = cost;
        }
      }
      const int64_t level_cost = LevelCost(branches, level);
      if (level_cost >= scan_cost || spent_ + level_cost + scan_cost > budget)
        return Scan(to_scan, found);
      std::vector<Branch> longer;
      for (const Branch& branch : branches) {
        for (const std::string& extension : Extensions(level)) {
          Branch next{branch.prefix + extension, branch.lo, branch.hi};
          bool holds = false;
          const Status s = Narrow(&next, level + 1 == letters_.size(), &holds);
          if (!s.ok()) return s;
          if (!holds) continue;
          if (level + 1 == letters_.size()) {
            *found = true;
            return Status::OK();
          }
          longer.push_back(next);
        }
      }
      if (longer.empty()) return Status::OK();
      branches.swap(longer);
    }
    return Status::OK();
  }

 private:
  // The two ways to extend a prefix at letter number `level`: the letter in upper and in lower
  // case (in byte order), each followed by the word's bytes up to the next letter.
  std::vector<std::string> Extensions(size_t level) const {
    const size_t at = letters_[level];
    const size_t end = level + 1 < letters_.size() ? letters_[level + 1] : word_.size();
    const std::string rest = word_.substr(at + 1, end - at - 1);
    const char lower = lower_word_[at];
    return {std::string(1, AsciiUpper(lower)) + rest, std::string(1, lower) + rest};
  }

  // The worst case of extending every branch at letter number `level`.
  int64_t LevelCost(const std::vector<Branch>& branches, size_t level) const {
    const bool last = level + 1 == letters_.size();
    int64_t probes = 0;
    for (const Branch& branch : branches) {
      const int64_t search = SearchProbes(branch.hi - branch.lo);
      probes += 2 * (last ? search + 1 : 2 * search + 1);
    }
    return probes * kProbeCost;
  }

  // Narrows `branch` to the records that start with its prefix; *holds := there are any (on
  // the last level: one equals the prefix, and then the range is left as it is).
  Status Narrow(Branch* branch, bool last, bool* holds) {
    const std::string& prefix = branch->prefix;
    int64_t first = 0;
    Status s = PartitionPoint(
        branch->lo, branch->hi, [&](const std::string& t) { return CompareWords(t, prefix) < 0; },
        &first);
    *holds = false;
    if (!s.ok() || first == branch->hi) return s;
    std::string at_first;
    s = Read(first, &at_first);
    if (!s.ok()) return s;
    if (last) {
      *holds = at_first == prefix;
      return Status::OK();
    }
    if (!StartsWith(at_first, prefix)) return Status::OK();
    int64_t end = 0;
    s = PartitionPoint(
        first + 1, branch->hi,
        [&](const std::string& t) { return CompareWords(t, prefix) < 0 || StartsWith(t, prefix); },
        &end);
    if (!s.ok()) return s;
    branch->lo = first;
    branch->hi = end;
    *holds = true;
    return Status::OK();
  }

  // *point := the first index in [lo, hi) whose record fails `before` (hi if none does), for
  // a predicate that holds for a leading run of the records.
  template <class Predicate>
  Status PartitionPoint(int64_t lo, int64_t hi, Predicate before, int64_t* point) {
    while (lo < hi) {
      const int64_t mid = lo + (hi - lo) / 2;
      std::string t;
      const Status s = Read(mid, &t);
      if (!s.ok()) return s;
      if (before(t)) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    *point = lo;
    return Status::OK();
  }

  // One probe; the record probed last is kept, since a search often ends where it probed.
  Status Read(int64_t index, std::string* word) {
    if (index == cached_index_) {
      *word = cached_word_;
      return Status::OK();
    }
    TvarWord record;
    const Status s = ReadRecord(file_, index, &record);
    spent_ += kProbeCost;
    if (!s.ok()) return s;
    cached_index_ = index;
    cached_word_ = RecordWord(record);
    *word = cached_word_;
    return Status::OK();
  }

  // Compares every record of the branches with the word, reading them as ScanPlan says.
  Status Scan(const std::vector<Branch>& branches, bool* found) {
    std::vector<char> block;
    for (const Span& read : ScanPlan(branches)) {
      const size_t bytes = static_cast<size_t>((read.hi - read.lo) * kRecordSize);
      block.resize(std::max(block.size(), bytes));
      const Status s = ReadRecords(file_, read.lo, read.hi - read.lo, block.data());
      if (!s.ok()) return s;
      for (size_t at = 0; at < bytes; at += kRecordSize) {
        if (EqualsIgnoringCase(&block[at], lower_word_)) {
          *found = true;
          return Status::OK();
        }
      }
    }
    return Status::OK();
  }

  File& file_;
  const int64_t count_;
  const std::string& word_;
  const std::string lower_word_;
  std::vector<size_t> letters_;  // positions of the word's ASCII letters
  int64_t spent_ = 0;
  int64_t cached_index_ = -1;
  std::string cached_word_;
};

}  // namespace

Status LookUpWord(File& file, int64_t n, const std::string& word, bool ignore_case, bool* found) {
  *found = false;
  if (n == 0) return Status::OK();
  const std::string lower_word = ignore_case ? AsciiLower(word) : std::string();
  int64_t lo = 0, hi = n - 1;
  RecordProbe probe(file);
  do {
    int64_t mid = lo + (hi - lo) / 2;
    const char* record = nullptr;
    const Status read = probe.Read(mid, lo, hi, &record);
    if (!read.ok()) return read;
    const int c = CompareRecord(record, word);
    if (c == 0 || (ignore_case && EqualsIgnoringCase(record, lower_word))) {
      *found = true;
    } else if (c > 0) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  } while (!*found && hi >= lo);
  // The search above steers by exact byte order and can pass a case variant by; only a word
  // with a letter has other variants than itself.
  if (!*found && ignore_case && HasAsciiLetter(word)) return FindCaseVariant(file, n, word, found);
  return Status::OK();
}

Status FindCaseVariant(File& file, int64_t count, const std::string& word, bool* found) {
  *found = false;
  if (count == 0 || word.size() > static_cast<size_t>(kMaxWordLength)) return Status::OK();
  if (!HasAsciiLetter(word)) {
    // Only the word itself: one exact search.
    return LookUpWord(file, count, word, false, found);
  }
  return Descent(file, count, word).Run(found);
}

}  // namespace vb
