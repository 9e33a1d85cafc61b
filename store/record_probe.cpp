/*
 * Serves a probe from the range held in tail_ when it can, and otherwise reads either one record
 * or all remaining candidates.
 */
#include "record_probe.h"

namespace vb {

Status RecordProbe::Read(int64_t index, int64_t lo, int64_t hi, const char** record) {
  if (index < tail_lo_ || index >= tail_end_) {
    const int64_t count = hi - lo + 1;
    // 4096 / 25 gives 163 records: candidates 1000 to 1162 are read whole, 1000 to 1163 are not.
    const bool whole_range = index >= lo && index <= hi && count <= kTailRecords;
    char* into = whole_range ? tail_ : single_;
    const Status s = ReadRecords(file_, whole_range ? lo : index, whole_range ? count : 1, into);
    if (!s.ok()) return s;
    if (!whole_range) {
      *record = single_;
      return Status::OK();
    }
    tail_lo_ = lo;
    tail_end_ = lo + count;
  }
  *record = tail_ + (index - tail_lo_) * kRecordSize;
  return Status::OK();
}

}  // namespace vb
