// The reads of a binary search over a list's records: one 25-byte read for each probe while
// the range of candidates is wide, and the whole range in one read once it fits in
// kMaxReadBytes, so that the last probes of a search cost no call at all. A call costs far more
// than the bytes it moves: on a list of a million records 32 KiB rather than 4 KiB saves three
// calls of fourteen, and a look-up takes a tenth less time.
#pragma once

#include <cstdint>

#include "record.h"

namespace vb {

class RecordProbe {
 public:
  explicit RecordProbe(File& file) : file_(file) {}
  RecordProbe(const RecordProbe&) = delete;
  RecordProbe& operator=(const RecordProbe&) = delete;

  // *record := the 25 bytes of record `index`, one of the candidates lo <= index <= hi that
  // the search has left. The bytes stay valid until the next call. A failed read gives its
  // code, a short one 100 (kReadBeyondEnd).
  Status Read(int64_t index, int64_t lo, int64_t hi, const char** record);

  // The most one call reads: the candidates left once they are this few bytes of records.
  static constexpr int64_t kMaxReadBytes = 32768;

 private:
  static constexpr int64_t kTailRecords = kMaxReadBytes / kRecordSize;

  File& file_;
  char single_[kRecordSize];
  char tail_[kTailRecords * kRecordSize];
  int64_t tail_lo_ = 0, tail_end_ = 0;  // the records held in tail_: [tail_lo_, tail_end_)
};

}  // namespace vb
