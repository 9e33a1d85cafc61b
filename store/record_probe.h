// The reads of a binary search over a list's records: one 25-byte read for each probe while
// the range of candidates is wide, and the whole range in one read once it fits in 4 KiB, so
// that the last probes of a search cost no call at all.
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

 private:
  static constexpr int64_t kTailRecords = 4096 / kRecordSize;

  File& file_;
  char single_[kRecordSize];
  char tail_[kTailRecords * kRecordSize];
  int64_t tail_lo_ = 0, tail_end_ = 0;  // the records held in tail_: [tail_lo_, tail_end_)
};

}  // namespace vb
