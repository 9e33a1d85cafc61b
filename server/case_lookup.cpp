// The ignore-case look-up: every case variant of a word that a list in byte order holds.
//
// A word's variants differ first at some ASCII letter, and upper-case letters sort before
// lower-case ones, so a variant can stand far from the word's own place. The search descends
// the word letter by letter: a branch is a prefix with its two case choices made so far (and
// the bytes up to the next letter, which have one choice each) together with the records that
// start with it; extending a branch by the next letter's two choices looks for each longer
// prefix only inside the branch's records. A branch without records ends there.
//
// Cost model, in units of 1/256 of a probe (a positioned read of one record): a read call
// costs kCallCost, and each record it brings costs one more unit, for its transfer and its
// comparison. So a probe costs kCallCost + 1, and a block scan of r records about r + r / 10.
// Before each level the search weighs its worst case (two lower-bound searches per branch and
// choice, one on the last level) against scanning the records of all branches: it descends
// only as long as what it has spent, plus that level, plus a scan of the records still in
// question stays within what a scan of the whole list costs plus the first level. Otherwise
// it scans those records in blocks and compares each with the word. A list whose first level
// alone costs more than its whole scan is scanned at once.
#include <algorithm>
#include <memory>
#include <vector>

#include "list_io.h"
#include "lookup.h"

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

// The cost of reading records [lo, hi) in blocks.
int64_t ScanCost(int64_t lo, int64_t hi) {
  const int64_t records = hi - lo;
  return kCallCost * ((records + kBlockRecords - 1) / kBlockRecords) + records;
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

bool StartsWith(const std::string& word, const std::string& prefix) {
  return word.size() >= prefix.size() && word.compare(0, prefix.size(), prefix) == 0;
}

bool EqualsIgnoringCase(const std::string& record, const std::string& lower_word) {
  if (record.size() != lower_word.size()) return false;
  for (size_t i = 0; i < record.size(); ++i) {
    const char c = IsUpper(record[i]) ? static_cast<char>(record[i] - 'A' + 'a') : record[i];
    if (c != lower_word[i]) return false;
  }
  return true;
}

// A prefix of a case variant and the records [lo, hi) that hold every record starting with
// it (once searched, exactly those).
struct Branch {
  std::string prefix;
  int64_t lo, hi;
};

class Descent {
 public:
  Descent(File& file, int64_t count, const std::string& word)
      : file_(file), count_(count), word_(word), lower_word_(AsciiLower(word)) {
    for (size_t i = 0; i < word.size(); ++i)
      if (IsUpper(word[i]) || IsLower(word[i])) letters_.push_back(i);
  }

  Status Run(bool* found) {
    *found = false;
    std::vector<Branch> branches{{word_.substr(0, letters_[0]), 0, count_}};
    const int64_t whole_scan = ScanCost(0, count_);
    const int64_t first_level = LevelCost(branches, 0);
    if (first_level >= whole_scan) return Scan(branches, found);
    const int64_t budget = whole_scan + first_level;
    for (size_t level = 0; level < letters_.size(); ++level) {
      if (spent_ + LevelCost(branches, level) + ScanCost(branches.front().lo, branches.back().hi) >
          budget)
        return Scan(branches, found);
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
    return {std::string(1, static_cast<char>(lower - 'a' + 'A')) + rest,
            std::string(1, lower) + rest};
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

  // Compares every record from the first branch's to the last branch's end with the word.
  Status Scan(const std::vector<Branch>& branches, bool* found) {
    const int64_t lo = branches.front().lo, hi = branches.back().hi;
    std::vector<char> block(static_cast<size_t>(std::min(kBlockRecords, hi - lo) * kRecordSize));
    for (int64_t at = lo; at < hi;) {
      const int64_t records = std::min(kBlockRecords, hi - at);
      const size_t bytes = static_cast<size_t>(records * kRecordSize);
      size_t got = 0;
      Status s = file_.ReadAt(at * kRecordSize, block.data(), bytes, &got);
      if (s.ok() && got < bytes) s = Status(code::kReadBeyondEnd);
      if (!s.ok()) return s;
      for (int64_t i = 0; i < records; ++i) {
        if (EqualsIgnoringCase(RecordWord(&block[static_cast<size_t>(i * kRecordSize)]),
                               lower_word_)) {
          *found = true;
          return Status::OK();
        }
      }
      at += records;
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

bool HasAsciiLetter(const std::string& word) {
  return std::any_of(word.begin(), word.end(), [](char c) { return IsUpper(c) || IsLower(c); });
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
