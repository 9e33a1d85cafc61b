#include "record.h"

#include <cstring>

namespace vb {

TvarWord MakeRecord(const std::string& word) {
  TvarWord record;
  // A word of 30 bytes is stored as its first 24 with length 24; after a shorter one, the zeros
  // come from TvarWord's initialisers.
  size_t n = std::min(word.size(), static_cast<size_t>(kMaxWordLength));
  record.length = static_cast<std::uint8_t>(n);
  std::memcpy(record.chars, word.data(), n);
  return record;
}

std::string RecordWord(const char* bytes) { return std::string(bytes + 1, RecordLength(bytes)); }

std::string RecordWord(const TvarWord& record) {
  return RecordWord(reinterpret_cast<const char*>(&record));
}

int CompareRecord(const char* record, const std::string& word) {
  const size_t length = RecordLength(record);
  const size_t n = std::min(length, word.size());
  // Most records differ from the word in their first byte.
  if (n > 0 && record[1] != word[0])
    return static_cast<unsigned char>(record[1]) < static_cast<unsigned char>(word[0]) ? -1 : 1;
  // When either word is empty, no byte is compared and the lengths below decide.
  const int c = n == 0 ? 0 : std::memcmp(record + 1, word.data(), n);
  if (c != 0) return c < 0 ? -1 : 1;
  if (length == word.size()) return 0;
  return length < word.size() ? -1 : 1;
}

Status ReadSomeRecords(File& file, int64_t first, int64_t count, char* into, int64_t* whole) {
  const size_t bytes = static_cast<size_t>(count) * kRecordSize;
  size_t got = 0;
  // A read that ends inside a record counts only the whole ones: 60 bytes got make 2 records, and
  // the 10 bytes left over are ignored.
  const Status s = file.ReadAt(first * kRecordSize, into, bytes, &got);
  *whole = s.ok() ? static_cast<int64_t>(std::min(got, bytes) / kRecordSize) : 0;
  return s;
}

Status ReadRecords(File& file, int64_t first, int64_t count, char* into) {
  int64_t whole = 0;
  const Status s = ReadSomeRecords(file, first, count, into, &whole);
  // The records that did come are already in `into` when this fails.
  if (s.ok() && whole < count) return Status(code::kReadBeyondEnd);
  return s;
}

Status ReadRecord(File& file, int64_t index, TvarWord* record) {
  return ReadRecords(file, index, 1, reinterpret_cast<char*>(record));
}

Status CountRecords(File& file, int64_t* count) {
  int64_t bytes = 0;
  const Status s = file.Size(&bytes);
  *count = s.ok() ? bytes / kRecordSize : 0;
  return s;
}

bool SortsBefore(const std::string& a, const std::string& b) { return CompareWords(a, b) < 0; }

void SortUnique(std::vector<std::string>* words) {
  std::sort(words->begin(), words->end(), SortsBefore);
  // std::unique drops only neighbouring repeats, so the sort has to come first.
  words->erase(std::unique(words->begin(), words->end()), words->end());
}

int CompareWords(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);  // memcmp compares unsigned bytes
  if (c != 0) return c < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace vb
