#include "edit_scan.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "list_fingerprint.h"
#include "record.h"
#include "scan_in_parts.h"

namespace vb {
namespace {

constexpr size_t kMaxQuery = kMaxWordLength + 2;
constexpr std::uint32_t kWordPositions = (1u << kMaxWordLength) - 1;

bool SameWord(const EditMatch& a, const EditMatch& b) { return a.word == b.word; }

// Sorts, drops repeats and keeps the best `keep`.
void TrimTier(std::vector<EditMatch>* tier, size_t keep) {
  std::sort(tier->begin(), tier->end(), EditMatchBefore);
  tier->erase(std::unique(tier->begin(), tier->end(), SameWord), tier->end());
  if (tier->size() > keep) tier->resize(keep);
}

// Clears bits from the lowest up to the count of `edits`: zero when at most that many were set.
std::uint32_t DropBits(std::uint32_t bits, int edits) {
  for (int i = 0; i < edits; ++i) bits &= bits - 1;
  return bits;
}

// The bytes of `a` that equal the same byte of one of the 2 * kEdits + 1 shifted queries at
// `shifts`. Written out rather than looped: at -O2 the loop stays a loop over the shifts in
// memory, for every record.
template <int kEdits>
__m128i SameAsAny(__m128i a, const __m128i* shifts);
template <>
inline __m128i SameAsAny<1>(__m128i a, const __m128i* shifts) {
  return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, shifts[0]), _mm_cmpeq_epi8(a, shifts[1])),
                      _mm_cmpeq_epi8(a, shifts[2]));
}
template <>
inline __m128i SameAsAny<2>(__m128i a, const __m128i* shifts) {
  return _mm_or_si128(
      _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, shifts[0]), _mm_cmpeq_epi8(a, shifts[1])),
                   _mm_or_si128(_mm_cmpeq_epi8(a, shifts[2]), _mm_cmpeq_epi8(a, shifts[3]))),
      _mm_cmpeq_epi8(a, shifts[4]));
}

}  // namespace

bool EditMatchBefore(const EditMatch& a, const EditMatch& b) {
  if (a.cost != b.cost) return a.cost < b.cost;
  const int order = CompareWords(a.word, b.word);
  return order != 0 ? order < 0 : a.record < b.record;
}

void MergeEditMatches(const EditMatches& from, size_t keep, EditMatches* into) {
  into->one_edit.insert(into->one_edit.end(), from.one_edit.begin(), from.one_edit.end());
  into->two_edits.insert(into->two_edits.end(), from.two_edits.begin(), from.two_edits.end());
  TrimTier(&into->one_edit, keep);
  TrimTier(&into->two_edits, keep);
  into->wanted.insert(into->wanted.end(), from.wanted.begin(), from.wanted.end());
  std::sort(into->wanted.begin(), into->wanted.end(),
            [](const EditMatch& a, const EditMatch& b) { return a.record < b.record; });
  into->fingerprint += from.fingerprint;
  into->read += from.read;
}

EditScan::EditScan(const std::string& query, int max_edits, const unsigned char* first,
                   const EditCost& cost, size_t keep)
    : query_(query), max_edits_(max_edits), cost_(cost), keep_(keep) {
  const int n = static_cast<int>(std::min(query.size(), kMaxQuery));
  for (int c = 0; c < 256; ++c) first_[c] = first ? first[c] : static_cast<unsigned char>(c);
  for (int d = -2; d <= 2; ++d)
    for (int i = 0; i < 32; ++i)
      if (i - d >= 0 && i - d < n) shifted_[d + 2][i] = static_cast<unsigned char>(query[i - d]);
  for (int j = 0; j <= max_edits_ && j < n; ++j)
    for (int c = 0; c < 256; ++c)
      if (first_[c] == static_cast<unsigned char>(query[j])) first_match_[c] = 1;
  // A query longer than a word of 24 bytes with two added matches no word.
  const bool too_long = query.size() > kMaxQuery;
  for (int length = 0; length <= kMaxWordLength; ++length)
    needed_[length] =
        too_long || length == 0 || std::abs(length - n) > max_edits_ ? ~0u : (1u << length) - 1;
}

void EditScan::Collect(const char* records, size_t count, int64_t first, EditMatches* found) const {
  // A block is read whole (ScanParts): its fingerprint is the one the list's blocks sum to.
  // A word of at most 16 bytes lies in the first load of a record.
  const bool long_words = query_.size() + static_cast<size_t>(max_edits_) > 16;
  if (max_edits_ >= 2)
    long_words ? CollectAs<2, true>(records, count, first, found)
               : CollectAs<2, false>(records, count, first, found);
  else
    long_words ? CollectAs<1, true>(records, count, first, found)
               : CollectAs<1, false>(records, count, first, found);
  found->read += static_cast<int64_t>(count);
  const int64_t end = first + static_cast<int64_t>(count);
  for (auto at = std::lower_bound(wanted_.begin(), wanted_.end(), first);
       at != wanted_.end() && *at < end; ++at) {
    const char* record = records + (*at - first) * kRecordSize;
    EditMatch stored;
    stored.word.assign(record + 1, std::min<size_t>(static_cast<unsigned char>(record[0]),
                                                    static_cast<size_t>(kMaxWordLength)));
    stored.record = *at;
    found->wanted.push_back(std::move(stored));
  }
}

template <int kEdits, bool kLong>
size_t EditScan::Passing(const unsigned char* records, size_t count, BlockFingerprint* print,
                         std::uint16_t* passed) const {
  // No call is made in this loop: the x86-64 calls keep no vector register, so one on the
  // candidates' path would have the query's shifts and the fingerprint stored and loaded again
  // for every record, and the fingerprint's sums would wait on that store each time.
  __m128i low[2 * kEdits + 1], high[2 * kEdits + 1];
  for (int d = -kEdits; d <= kEdits; ++d) {
    low[d + kEdits] = _mm_load_si128(reinterpret_cast<const __m128i*>(shifted_[d + 2]));
    high[d + kEdits] = _mm_load_si128(reinterpret_cast<const __m128i*>(shifted_[d + 2] + 16));
  }
  BlockFingerprint sums = *print;
  size_t found = 0;
  // The records are counted by their place alone: a 32-bit build has too few registers for an
  // index too, and one kept in memory would hold every record up for its store and load.
  const unsigned char* const end = records + count * kRecordSize;
  for (const unsigned char* record = records; record != end; record += kRecordSize) {
    const int length = std::min<int>(record[0], kMaxWordLength);
    // Every position of a word that no edit touches holds the query's byte at most kEdits
    // places away; a replaced or added byte is the only kind that may match none, one for
    // each edit. The shifted queries hold zero where they have no byte, which no letter
    // matches, and the positions past the word's end are not counted. Every record is tested
    // in full, without a branch, which costs less than mispredicting on its length.
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(record + 1));
    sums.Add(record[0], a);
    std::uint32_t matched =
        static_cast<std::uint32_t>(_mm_movemask_epi8(SameAsAny<kEdits>(a, low)));
    if (kLong) {
      const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(record + 17));
      matched |= static_cast<std::uint32_t>(_mm_movemask_epi8(SameAsAny<kEdits>(b, high))) << 16;
    }
    // The first byte is compared as its table makes it; the lanes past a record's 24 bytes
    // count as unmatched, so that a length that needed_ rules out is always more than kEdits.
    matched = ((matched & ~1u) | first_match_[record[1]]) & kWordPositions;
    passed[found] = static_cast<std::uint16_t>(record - records);
    found += DropBits(needed_[length] & ~matched, kEdits) == 0;
  }
  *print = sums;
  return found;
}

template <int kEdits, bool kLong>
void EditScan::CollectAs(const char* records, size_t count, int64_t first,
                         EditMatches* found) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(records);
  const int n = static_cast<int>(query_.size());
  BlockFingerprint print;
  // The records are tested a run at a time, and only those that pass are counted exactly.
  constexpr size_t kRun = 256;
  std::uint16_t passed[kRun];
  for (size_t from = 0; from < count; from += kRun) {
    const size_t run = std::min(kRun, count - from);
    const size_t passing = Passing<kEdits, kLong>(bytes + from * kRecordSize, run, &print, passed);
    for (size_t p = 0; p < passing; ++p) {
      const unsigned char* record = bytes + from * kRecordSize + passed[p];
      const size_t r = from + passed[p] / kRecordSize;
      const int length = std::min<int>(record[0], kMaxWordLength);
      unsigned char word[kMaxWordLength];
      std::memcpy(word, record + 1, static_cast<size_t>(length));
      word[0] = first_[word[0]];
      if (kEdits == 1) {
        // One edit leaves a common prefix and suffix that cover all but two bytes of the longer.
        int prefix = 0;
        while (prefix < length && prefix < n && word[prefix] == shifted_[2][prefix]) ++prefix;
        int suffix = 0;
        while (suffix < length && suffix < n &&
               word[length - 1 - suffix] == static_cast<unsigned char>(query_[n - 1 - suffix]))
          ++suffix;
        if (prefix + suffix < std::max(length, n) - 2) continue;
      }
      const int edits = Edits(word, static_cast<size_t>(length));
      if (edits < 0) continue;
      Add(word, static_cast<size_t>(length), edits, first + static_cast<int64_t>(r), found);
    }
  }
  found->fingerprint += print.Value();
}

int EditScan::Edits(const unsigned char* word, size_t length) const {
  // The edit count with adjacent swaps, on the band |i - j| <= max_edits_ of the table, given
  // up as soon as a whole row exceeds the limit.
  const int n = static_cast<int>(query_.size()), m = static_cast<int>(length);
  const int limit = max_edits_, over = limit + 1;
  if (n > static_cast<int>(kMaxQuery) || std::abs(n - m) > limit) return -1;
  const auto* q = reinterpret_cast<const unsigned char*>(query_.data());
  unsigned char rows[kMaxQuery + 1][kMaxWordLength + 2];
  for (int j = 0; j <= m + 1; ++j) rows[0][j] = static_cast<unsigned char>(std::min(j, over));
  for (int i = 1; i <= n; ++i) {
    const int lo = std::max(0, i - limit), hi = std::min(m, i + limit);
    unsigned char* row = rows[i];
    const unsigned char* up = rows[i - 1];
    if (lo > 0) row[lo - 1] = static_cast<unsigned char>(over);
    if (hi < m) row[hi + 1] = static_cast<unsigned char>(over);
    int best = over;
    for (int j = lo; j <= hi; ++j) {
      int v;
      if (j == 0) {
        v = std::min(i, over);
      } else {
        v = std::min({up[j] + 1, row[j - 1] + 1, up[j - 1] + (q[i - 1] == word[j - 1] ? 0 : 1)});
        if (i > 1 && j > 1 && q[i - 1] == word[j - 2] && q[i - 2] == word[j - 1])
          v = std::min(v, rows[i - 2][j - 2] + 1);
        v = std::min(v, over);
      }
      row[j] = static_cast<unsigned char>(v);
      best = std::min(best, v);
    }
    if (best > limit) return -1;
  }
  return rows[n][m] <= limit ? rows[n][m] : -1;
}

void EditScan::Add(const unsigned char* word, size_t length, int edits, int64_t record,
                   EditMatches* found) const {
  if (keep_ == 0) return;
  EditMatch candidate;
  candidate.word.assign(reinterpret_cast<const char*>(word), length);
  candidate.edits = edits;
  candidate.record = record;
  candidate.cost = cost_.Cost(query_, candidate.word, edits);
  std::vector<EditMatch>& tier = edits <= 1 ? found->one_edit : found->two_edits;
  tier.push_back(std::move(candidate));
  if (tier.size() / 2 > keep_) TrimTier(&tier, keep_);
}

void EditScan::Trim(EditMatches* found) const {
  TrimTier(&found->one_edit, keep_);
  TrimTier(&found->two_edits, keep_);
}

EditMatches CollectEditMatches(Env& env, File& file, int64_t count, const EditScan& scan) {
  const std::vector<EditMatches> parts = ScanParts<EditMatches>(
      env, file, count,
      [&scan](size_t part, const char* records, size_t n, EditMatches* found) {
        scan.Collect(records, n, PartBegin(part) + found->read, found);
      },
      [&scan](EditMatches* found) { scan.Trim(found); });
  EditMatches result;
  for (const EditMatches& part : parts) MergeEditMatches(part, scan.keep(), &result);
  return result;
}

EditMatches CollectEditMatches(const std::string& path, const EditScan& scan, Env& env) {
  std::unique_ptr<File> file;
  if (!env.OpenExisting(path, Access::kRead, &file).ok()) return EditMatches();
  int64_t count = 0;
  ThrowIfFailed(CountRecords(*file, &count));
  EditMatches result = CollectEditMatches(env, *file, count, scan);
  ThrowIfFailed(file->Close());
  return result;
}

}  // namespace vb
