#include "similar_words.h"

#include <emmintrin.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace vb {
namespace {

// A list is cut into parts of this many blocks (about half a MiB). A large list's parts are
// taken in turn by up to kMaxThreads threads, the caller's among them, so that a thread the
// system holds back leaves its share to the others; a thread is started for every
// kThreadRecords records.
constexpr int64_t kPartBlocks = 8;
constexpr int64_t kThreadRecords = 32768;
constexpr unsigned kMaxThreads = 8;

// One consecutive range of records and what its scan found.
struct Part {
  int64_t begin = 0, end = 0;
  std::string words;
  bool complete = true;  // false when a read failed or came short inside the range
  std::exception_ptr failure;
};

// The parts of one scan and the next one to take.
struct Parts {
  std::vector<Part> found;
  std::atomic<size_t> next{0};
  std::atomic<size_t> cut;  // the first part known to end early: later ones do not count
};

void ScanPart(File& file, const SimilarityScan& scan, std::vector<char>& block, Part* part) {
  try {
    for (int64_t next = part->begin; next < part->end;) {
      const int64_t want = std::min(part->end - next, kBlockRecords);
      int64_t whole = 0;
      const Status read = ReadSomeRecords(file, next, want, block.data(), &whole);
      scan.Collect(block.data(), static_cast<size_t>(whole), &part->words);
      if (!read.ok() || whole < want) {
        part->complete = false;
        return;
      }
      next += whole;
    }
  } catch (...) {
    part->failure = std::current_exception();
    part->complete = false;
  }
}

// Scans parts, one after the other as they come, until none is left.
void TakeParts(File& file, const SimilarityScan& scan, Parts* parts) {
  std::vector<char> block;
  try {
    block.resize(static_cast<size_t>(kBlockRecords) * kRecordSize);
  } catch (...) {
    // No room for a block: the parts are left to the other threads, or end the scan.
  }
  for (size_t i; (i = parts->next.fetch_add(1)) < parts->found.size();) {
    Part& part = parts->found[i];
    if (i > parts->cut.load()) continue;
    if (block.empty()) {
      part.failure = std::make_exception_ptr(std::bad_alloc());
      part.complete = false;
    } else {
      ScanPart(file, scan, block, &part);
    }
    if (!part.complete)
      for (size_t cut = parts->cut.load(); i < cut && !parts->cut.compare_exchange_weak(cut, i);) {
      }
  }
}

}  // namespace

SimilarityScan::SimilarityScan(const std::string& query, bool capital, const unsigned char* upper)
    : length_(query.size()), capital_(capital) {
  std::memcpy(query_, query.data(), std::min<size_t>(query.size(), kMaxWordLength));
  if (capital_) std::memcpy(upper_, upper, sizeof upper_);
  for (size_t length = 0; length <= static_cast<size_t>(kMaxWordLength); ++length) {
    // matches * 100 / longer > 70, in integers: matches * 100 >= 71 * longer.
    const size_t longer = std::max(length, length_);
    // Rounds 71% of the longer length up: for 10 it is 809 / 100 = 8, as 7 matches give exactly 70
    // and fail.
    const size_t need = (71 * longer + 99) / 100;
    const size_t shorter = std::min(length, length_);
    // A word too short to reach the need gets 0xFF, above the 24 matches possible: query length 10
    // and word length 7 need 8 of 7. For a non-empty query this also rules out records of length
    // 0.
    need_[length] = need > shorter ? kNever : static_cast<std::uint8_t>(need);
    for (size_t i = capital_ ? 1 : 0; i < shorter && i < static_cast<size_t>(kMaxWordLength); ++i)
      counted_[length][i] = 1;
  }
}

void SimilarityScan::Collect(const char* records, size_t count, std::string* out) const {
  // A query of at most 16 bytes never counts a position past the first 16.
  const bool long_query = length_ > 16;
  if (capital_)
    long_query ? CollectAs<true, true>(records, count, out)
               : CollectAs<true, false>(records, count, out);
  else
    long_query ? CollectAs<false, true>(records, count, out)
               : CollectAs<false, false>(records, count, out);
}

template <bool kCapital, bool kLongQuery>
void SimilarityScan::CollectAs(const char* records, size_t count, std::string* out) const {
  const __m128i low = _mm_load_si128(reinterpret_cast<const __m128i*>(query_));
  const __m128i high = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(query_ + 16));
  const __m128i zero = _mm_setzero_si128();
  const auto* record = reinterpret_cast<const unsigned char*>(records);
  for (size_t r = 0; r < count; ++r, record += kRecordSize) {
    const size_t length = RecordLength(reinterpret_cast<const char*>(record));
    // Every record is scored in full, without a branch, which costs less than mispredicting
    // on its length; only a hit branches off.
    const unsigned need = need_[length];
    // Character positions 0..15 and 16..23 (record bytes 1..16 and 17..24): 1 where the byte
    // equals the query's and the position counts, then the sum of those bytes.
    const auto* counted = reinterpret_cast<const __m128i*>(counted_[length]);
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(record + 1));
    __m128i same = _mm_and_si128(_mm_cmpeq_epi8(a, low), counted[0]);
    if (kLongQuery) {
      // These 8 bytes end at the record's last byte, so even the last record is not read past.
      const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(record + 17));
      same = _mm_add_epi8(same, _mm_and_si128(_mm_cmpeq_epi8(b, high), counted[1]));
    }
    // Adds up each 8-byte half separately; the two totals lie in 16-bit words 0 and 4.
    const __m128i sums = _mm_sad_epu8(same, zero);
    unsigned matches = static_cast<unsigned>(_mm_cvtsi128_si32(sums)) +
                       static_cast<unsigned>(_mm_extract_epi16(sums, 4));
    // With a capital query the first position is compared through the casing table.
    const unsigned char first = kCapital ? upper_[record[1]] : record[1];
    if (kCapital) matches += first == query_[0] ? 1u : 0u;
    // The second test drops the query itself; with a capital query that includes its form with a
    // small first letter, since the raised byte was compared.
    if (matches < need || (length == length_ && matches == length_)) continue;
    if (!out->empty()) out->append(", ", 2);
    out->push_back(static_cast<char>(first));
    // The length is at least 1 here, so the subtraction cannot wrap.
    out->append(reinterpret_cast<const char*>(record) + 2, length - 1);
  }
}

std::string CollectSimilar(File& file, int64_t count, const SimilarityScan& scan) {
  // The parts start at block boundaries, so that every read is the one a single reader would
  // make, and a failed read cuts the text at the same record.
  Parts parts;
  const int64_t part_records = kPartBlocks * kBlockRecords;
  for (int64_t begin = 0; begin < count; begin += part_records)
    parts.found.push_back(Part{begin, std::min(count, begin + part_records), {}, true, {}});
  parts.cut = parts.found.size();
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const int64_t helpers = std::min<int64_t>({count / kThreadRecords, std::min(cores, kMaxThreads),
                                             static_cast<int64_t>(parts.found.size())}) -
                          1;
  std::vector<std::thread> threads;
  for (int64_t i = 0; i < helpers; ++i) {
    try {
      threads.emplace_back(TakeParts, std::ref(file), std::cref(scan), &parts);
    } catch (const std::system_error&) {
      break;  // the threads that did start, and this one, take every part
    }
  }
  TakeParts(file, scan, &parts);
  for (std::thread& thread : threads) thread.join();

  std::string result;
  for (const Part& part : parts.found) {
    if (part.failure) std::rethrow_exception(part.failure);
    if (!part.words.empty()) {
      if (!result.empty()) result += ", ";
      result += part.words;
    }
    if (!part.complete) break;
  }
  return result;
}

std::string CollectSimilar(const std::string& path, const SimilarityScan& scan, Env& env) {
  ListPath list;
  std::unique_ptr<File> file;
  if (!env.ResolvePath(path, PathUse::kRead, &list).ok() || !env.OpenExisting(list, &file).ok())
    return std::string();
  int64_t count = 0;
  ThrowIfFailed(CountRecords(*file, &count));
  std::string result = CollectSimilar(*file, count, scan);
  ThrowIfFailed(file->Close());
  return result;
}

}  // namespace vb
