#include "positional_scan.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "scan_in_parts.h"

namespace vb {

PositionalScan::PositionalScan(const std::string& query, bool capital, const unsigned char* upper)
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

void PositionalScan::Collect(const char* records, size_t count, std::string* out) const {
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
void PositionalScan::CollectAs(const char* records, size_t count, std::string* out) const {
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
      const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(record + 17));
      same = _mm_add_epi8(same, _mm_and_si128(_mm_cmpeq_epi8(b, high), counted[1]));
    }
    const __m128i sums = _mm_sad_epu8(same, zero);
    unsigned matches = static_cast<unsigned>(_mm_cvtsi128_si32(sums)) +
                       static_cast<unsigned>(_mm_extract_epi16(sums, 4));
    // With a capital query the first position is compared through the casing table.
    const unsigned char first = kCapital ? upper_[record[1]] : record[1];
    if (kCapital) matches += first == query_[0] ? 1u : 0u;
    if (matches < need || (length == length_ && matches == length_)) continue;
    if (!out->empty()) out->append(", ", 2);
    out->push_back(static_cast<char>(first));
    out->append(reinterpret_cast<const char*>(record) + 2, length - 1);
  }
}

std::string CollectPositionalMatches(Env& env, File& file, int64_t count,
                                     const PositionalScan& scan) {
  const std::vector<std::string> parts = ScanParts<std::string>(
      env, file, count,
      [&scan](size_t, const char* records, size_t n, std::string* words) {
        scan.Collect(records, n, words);
      },
      [](std::string*) {});
  std::string result;
  for (const std::string& words : parts) {
    if (words.empty()) continue;
    if (!result.empty()) result += ", ";
    result += words;
  }
  return result;
}

std::string CollectPositionalMatches(const std::string& path, const PositionalScan& scan,
                                     Env& env) {
  std::unique_ptr<File> file;
  if (!env.OpenExisting(path, Access::kRead, &file).ok()) return std::string();
  int64_t count = 0;
  ThrowIfFailed(CountRecords(*file, &count));
  std::string result = CollectPositionalMatches(env, *file, count, scan);
  ThrowIfFailed(file->Close());
  return result;
}

}  // namespace vb
