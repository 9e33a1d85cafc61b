// The words of a list that a few typing edits turn into a query, found on the list's records
// where they lie: a cheap positional filter over every record, and an exact edit count only for
// the records that pass it. Nothing is indexed or kept between scans.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "env.h"
#include "list_fingerprint.h"

namespace vb {

// The edits counted are those of a typist: a letter replaced, two neighbours swapped, a letter
// left out, a letter added (the edit distance with adjacent transpositions, each letter edited
// at most once).
//
// What a found word is worth to the caller: the lower the better. Called from the scan's
// threads at once, so it must not change anything shared.
class EditCost {
 public:
  virtual ~EditCost() = default;
  // The cost of offering `word` for `query`, which `edits` (0, 1 or 2) edits turn into it.
  virtual int Cost(const std::string& query, const std::string& word, int edits) const = 0;
};

// One word found: as compared (its first byte through the scan's table), its edit count, the
// cost the caller gave it and its index in the list.
struct EditMatch {
  std::string word;
  int edits = 0;
  int cost = 0;
  int64_t record = -1;
};

// Better first: the lower cost, then byte order of the word, then the earlier record.
bool EditMatchBefore(const EditMatch& a, const EditMatch& b);

// What one scan found: the words of 0 or 1 edit, and those of exactly 2 edits, each best first,
// without repeats, at most `keep` of each; the records asked for by index (EditScan::Want),
// as stored, in the list's order; and the fingerprint of the records read (list_fingerprint.h),
// which is the list's when they are all of it.
struct EditMatches {
  std::vector<EditMatch> one_edit;
  std::vector<EditMatch> two_edits;
  std::vector<EditMatch> wanted;
  std::uint64_t fingerprint = 0;
  int64_t read = 0;  // records read
};

// Merges `from` into *into: the best `keep` of the two tiers each, a word found in both once;
// the wanted records of both; the sum of the fingerprints and of the records read.
void MergeEditMatches(const EditMatches& from, size_t keep, EditMatches* into);

// One query's scan. A record's word w (its first min(length, 24) bytes, its first byte put
// through the `first` table) is found when at most `max_edits` edits turn w into the query; an
// empty record is never found.
class EditScan {
 public:
  // The query is 1 to 26 bytes (a word of 24 bytes and two added; a longer one finds nothing);
  // max_edits is 1 or 2;
  // `first`: 256 bytes, the byte that each first byte of a record is compared as (for a query
  // in lower case, the lowering of the first letter, or the identity), or null for the
  // identity. `cost` must outlive the scan. At most `keep` words of each tier are kept.
  EditScan(const std::string& query, int max_edits, const unsigned char* first,
           const EditCost& cost, size_t keep);

  // The records at these indexes (in increasing order) are handed back as they are stored,
  // whether near the query or not.
  void Want(std::vector<int64_t> records) { wanted_ = std::move(records); }

  const std::string& query() const { return query_; }
  size_t keep() const { return keep_; }
  int max_edits() const { return max_edits_; }

  // Adds what the `count` 25-byte records at `records`, the first of them record `first` of the
  // list, hold to *found, whose tiers then hold at most 2 * keep + 1 words each
  // (CollectEditMatches trims them).
  void Collect(const char* records, size_t count, int64_t first, EditMatches* found) const;

  // The best `keep` of each tier of *found, in order, without repeats.
  void Trim(EditMatches* found) const;

 private:
  // Tests the `count` records at `records` (at most 2621, a block) with the positional filter,
  // adds them to *print, and puts the offsets in bytes from `records` of those that pass in
  // `passed`; returns how many did.
  template <int kEdits, bool kLong>
  size_t Passing(const unsigned char* records, size_t count, BlockFingerprint* print,
                 std::uint16_t* passed) const;
  template <int kEdits, bool kLong>
  void CollectAs(const char* records, size_t count, int64_t first, EditMatches* found) const;
  // The edit count between the query and `word` when it is at most max_edits_, else -1.
  int Edits(const unsigned char* word, size_t length) const;
  void Add(const unsigned char* word, size_t length, int edits, int64_t record,
           EditMatches* found) const;

  static constexpr int kShifts = 5;  // shifts -2..2 of the query against a word

  // By shift d + 2: the query moved d places on, so that byte i holds query[i - d]; zero
  // where there is no such byte.
  alignas(16) unsigned char shifted_[kShifts][32] = {};
  // By word length: the positions of a word that must be matched by some shift, or all ones
  // when a word of that length can never be found.
  std::uint32_t needed_[25] = {};
  // By byte: 1 when a word's first byte, seen through first_, matches one of the query's
  // bytes that a shift brings to the first position.
  std::uint32_t first_match_[256] = {};
  unsigned char first_[256];
  std::string query_;
  int max_edits_;
  const EditCost& cost_;
  size_t keep_;
  std::vector<int64_t> wanted_;
};

// The words that `scan` finds among the first `count` records of `file`. The records are read
// and tested in parts on several threads, as ScanParts (scan_in_parts.h) reads them; the answer
// is that of a single reader: a failed or short read ends the scan, and what the whole records
// read before it hold stays. Memory grows with `keep`, not with the list.
EditMatches CollectEditMatches(Env& env, File& file, int64_t count, const EditScan& scan);

// The same for the whole list at `path`, opened for reading only for the scan and closed after
// it. A list that cannot be opened gives nothing. Throws Failure when its size cannot be learnt or
// the close fails.
EditMatches CollectEditMatches(const std::string& path, const EditScan& scan, Env& env);

}  // namespace vb
