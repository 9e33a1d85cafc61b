// The positional similarity of the suggestions, scored on a list's records where they lie:
// no string is made for a record that does not qualify.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "record.h"

namespace vb {

// One query's scoring of 25-byte records. A record's word w (its first min(length, 24) bytes,
// with its first byte raised through the casing table when the query starts with a capital)
// qualifies when it is not the query itself and the positions i < min(|w|, |q|) at which w and
// the query hold the same byte number more than 70 in 100 of the longer of the two lengths.
class PositionalScan {
 public:
  // `upper`: 256 bytes, the upper-case form of every byte, read only when `capital` is true.
  // The query must not be empty.
  PositionalScan(const std::string& query, bool capital, const unsigned char* upper);

  // Appends the qualifying words among the `count` records at `records`, in their order, to
  // *out: each word after ", " unless *out is still empty.
  void Collect(const char* records, size_t count, std::string* out) const;

 private:
  static constexpr std::uint8_t kNever = 0xFF;

  template <bool kCapital, bool kLongQuery>
  void CollectAs(const char* records, size_t count, std::string* out) const;

  alignas(16) unsigned char query_[32] = {};  // the query's first 24 bytes, zero beyond
  // By word length: 1 at each position that counts (not the first when the query starts with
  // a capital, which is compared through the table), 0 elsewhere.
  alignas(16) unsigned char counted_[kMaxWordLength + 1][32] = {};
  std::uint8_t need_[kMaxWordLength + 1];  // least matches by word length, or kNever
  size_t length_;
  bool capital_;
  unsigned char upper_[256] = {};
};

// The qualifying words of the first `count` records of `file`, in file order, joined by ", ".
// The records are read and scored in parts on several threads, as ScanParts (scan_in_parts.h)
// reads them; the reads and the text are those of a single reader: a failed or short read ends
// the scan, and the words of the whole records read before it stay.
std::string CollectPositionalMatches(Env& env, File& file, int64_t count,
                                     const PositionalScan& scan);

// The same for the whole list at `path`, opened for reading only for the scan and closed after
// it. A list that cannot be opened gives "". Throws Failure when its size cannot be learnt or the
// close fails.
std::string CollectPositionalMatches(const std::string& path, const PositionalScan& scan, Env& env);

}  // namespace vb
