#include "similar_words.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace vb {
namespace {

// Records per read: whole records, just under 64 KiB.
constexpr int64_t kBlockRecords = 65536 / kRecordSize;
// A part of a list for one thread: at least this many records, and at most so many parts.
constexpr int64_t kPartRecords = 32768;
constexpr unsigned kMaxParts = 8;

// One consecutive range of records and what its scan found.
struct Part {
  int64_t begin = 0, end = 0;
  std::string words;
  bool complete = true;  // false when a read failed or came short inside the range
  std::exception_ptr failure;
};

void ScanPart(File& file, const SimilarityScan& scan, Part* part) {
  try {
    std::vector<char> block(static_cast<size_t>(std::min(kBlockRecords, part->end - part->begin)) *
                            kRecordSize);
    for (int64_t next = part->begin; next < part->end;) {
      const size_t want =
          static_cast<size_t>(std::min(part->end - next, kBlockRecords)) * kRecordSize;
      size_t got = 0;
      const bool read = file.ReadAt(next * kRecordSize, block.data(), want, &got).ok();
      const size_t whole = read ? std::min(got, want) / kRecordSize : 0;
      scan.Collect(block.data(), whole, &part->words);
      if (!read || got < want) {
        part->complete = false;
        return;
      }
      next += static_cast<int64_t>(whole);
    }
  } catch (...) {
    part->failure = std::current_exception();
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
    const size_t need = (71 * longer + 99) / 100;
    const size_t shorter = std::min(length, length_);
    need_[length] = need > shorter ? kNever : static_cast<std::uint8_t>(need);
    for (size_t i = capital_ ? 1 : 0; i < shorter && i < static_cast<size_t>(kMaxWordLength); ++i)
      counted_[length][i] = 1;
  }
}

void SimilarityScan::Collect(const char* records, size_t count, std::string* out) const {
  const __m128i low = _mm_load_si128(reinterpret_cast<const __m128i*>(query_));
  const __m128i high = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(query_ + 16));
  const __m128i zero = _mm_setzero_si128();
  const auto* record = reinterpret_cast<const unsigned char*>(records);
  for (size_t r = 0; r < count; ++r, record += kRecordSize) {
    const size_t length = std::min<size_t>(record[0], kMaxWordLength);
    // Every record is scored in full, without a branch, which costs less than mispredicting
    // on its length; only a hit branches off.
    const unsigned need = need_[length];
    // Character positions 0..15 and 16..23 (record bytes 1..16 and 17..24): 1 where the byte
    // equals the query's and the position counts, then the sum of those bytes.
    const auto* counted = reinterpret_cast<const __m128i*>(counted_[length]);
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(record + 1));
    const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(record + 17));
    const __m128i same = _mm_add_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, low), counted[0]),
                                      _mm_and_si128(_mm_cmpeq_epi8(b, high), counted[1]));
    const __m128i sums = _mm_sad_epu8(same, zero);
    const unsigned char first = capital_ ? upper_[record[1]] : record[1];
    const unsigned matches = static_cast<unsigned>(_mm_cvtsi128_si32(sums)) +
                             static_cast<unsigned>(_mm_extract_epi16(sums, 4)) +
                             (capital_ && first == query_[0] ? 1u : 0u);
    if (matches < need || (length == length_ && matches == length_)) continue;
    if (!out->empty()) out->append(", ", 2);
    out->push_back(static_cast<char>(first));
    out->append(reinterpret_cast<const char*>(record) + 2, length - 1);
  }
}

std::string CollectSimilar(File& file, int64_t count, const SimilarityScan& scan) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const int64_t parts = std::max<int64_t>(
      1, std::min<int64_t>({count / kPartRecords, cores, static_cast<int64_t>(kMaxParts)}));
  // The parts start at block boundaries, so that every read is the one a single reader would
  // make, and a failed read cuts the text at the same record.
  const int64_t blocks = (count + kBlockRecords - 1) / kBlockRecords;
  std::vector<Part> found(static_cast<size_t>(parts));
  for (int64_t i = 0; i < parts; ++i) {
    found[i].begin = std::min(count, blocks * i / parts * kBlockRecords);
    found[i].end = std::min(count, blocks * (i + 1) / parts * kBlockRecords);
  }
  // The first part is scanned here, the others on threads of their own; a thread that cannot
  // be started leaves its part to this one.
  std::vector<std::thread> threads;
  std::vector<Part*> here{&found[0]};
  for (int64_t i = 1; i < parts; ++i) {
    try {
      threads.emplace_back(ScanPart, std::ref(file), std::cref(scan), &found[i]);
    } catch (const std::system_error&) {
      here.push_back(&found[i]);
    }
  }
  for (Part* part : here) ScanPart(file, scan, part);
  for (std::thread& thread : threads) thread.join();

  std::string result;
  for (const Part& part : found) {
    if (part.failure) std::rethrow_exception(part.failure);
    if (!part.words.empty()) {
      if (!result.empty()) result += ", ";
      result += part.words;
    }
    if (!part.complete) break;
  }
  return result;
}

}  // namespace vb
