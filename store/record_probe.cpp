#include "record_probe.h"

#include <algorithm>
#include <cstring>

namespace vb {

Status RecordProbe::Read(int64_t index, int64_t lo, int64_t hi, const char** record) {
  if (index < tail_lo_ || index >= tail_end_) {
    const int64_t count = hi - lo + 1;
    const bool whole_range = index >= lo && index <= hi && count <= kTailRecords;
    char* into = whole_range ? tail_ : single_;
    const size_t want = static_cast<size_t>(whole_range ? count : 1) * kRecordSize;
    size_t got = 0;
    Status s = file_.ReadAt((whole_range ? lo : index) * kRecordSize, into, want, &got);
    if (s.ok() && got < want) s = Status(code::kReadBeyondEnd);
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

int CompareRecord(const char* record, const std::string& word) {
  const size_t length = std::min<size_t>(static_cast<unsigned char>(record[0]), kMaxWordLength);
  const size_t n = std::min(length, word.size());
  // Most records differ from the word in their first byte.
  if (n > 0 && record[1] != word[0])
    return static_cast<unsigned char>(record[1]) < static_cast<unsigned char>(word[0]) ? -1 : 1;
  const int c = n == 0 ? 0 : std::memcmp(record + 1, word.data(), n);
  if (c != 0) return c < 0 ? -1 : 1;
  if (length == word.size()) return 0;
  return length < word.size() ? -1 : 1;
}

}  // namespace vb
