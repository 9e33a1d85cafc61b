// One record of a word-list file, how it is read, and the byte order of words: what every
// reader and writer of the store shares.
//
// A list is its records and nothing else: no header, no trailer. Record n starts at byte
// 25 * n: one length byte, then 24 character bytes of which the first `length` belong to the
// word; a writer zeroes the rest. The records are in non-decreasing byte order (CompareWords).
// The number of records is the file length / 25, rounded down: the bytes of an incomplete last
// record are never read, and a rewrite drops them. A record whose length byte exceeds 24 is
// read as its 24 character bytes (RecordLength), and written back that way. Whole lists move in
// blocks of kBlockRecords records.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "env.h"
#include "letter_case.h"

namespace vb {

constexpr int kRecordSize = 25;
constexpr int kMaxWordLength = 24;

// Whole lists are read and written in blocks of this many records (just under 64 KiB).
constexpr int64_t kBlockRecords = 65536 / kRecordSize;

// One record of a word-list file.
struct TvarWord {
  std::uint8_t length = 0;
  char chars[kMaxWordLength] = {};
};
static_assert(sizeof(TvarWord) == kRecordSize, "a record is its 25 bytes");

// The length of the word of the 25-byte record at `record`: min(its length byte, 24).
inline size_t RecordLength(const char* record) {
  return std::min<size_t>(static_cast<unsigned char>(record[0]), kMaxWordLength);
}

// The record for `word`, cut to 24 characters, the unused bytes zero.
TvarWord MakeRecord(const std::string& word);
// The word of the 25-byte record stored at `bytes`: its first RecordLength characters.
std::string RecordWord(const char* bytes);
// The record's word.
std::string RecordWord(const TvarWord& record);

// Byte order of the word stored in the record at `record` against `word`: < 0, 0 or > 0 as
// CompareWords(RecordWord(record), word) gives, without making the record's string. 0 is the
// records' equality with case.
int CompareRecord(const char* record, const std::string& word);
// The records' equality without case: the record's word equals `lower_word` after ASCII
// lower-casing of the record's word (`lower_word` is lower-cased already, AsciiLower).
inline bool EqualsIgnoringCase(const char* record, const std::string& lower_word) {
  return EqualsAsciiLowered(record + 1, RecordLength(record), lower_word);
}

// Reads the `count` records from record `first` on into `into` (count * 25 bytes) and tells
// how many whole ones came: *whole := that number, fewer than `count` only at the end of the
// file. A failed read gives its code, and then *whole is 0. The read of a scan that keeps what
// came before a failure.
Status ReadSomeRecords(File& file, int64_t first, int64_t count, char* into, int64_t* whole);
// The same read where every record must come: fewer than `count` fails with 100
// (kReadBeyondEnd).
Status ReadRecords(File& file, int64_t first, int64_t count, char* into);
// Reads record `index` into *record, as ReadRecords of one record.
Status ReadRecord(File& file, int64_t index, TvarWord* record);
// *count := the number of whole records of the file (its length / 25, rounded down).
Status CountRecords(File& file, int64_t* count);

// Byte order: < 0, 0 or > 0 as a sorts before, equals or sorts after b (unsigned bytes, the
// first difference decides, a proper prefix first).
int CompareWords(const std::string& a, const std::string& b);
// CompareWords(a, b) < 0: the ordering predicate of byte order.
bool SortsBefore(const std::string& a, const std::string& b);
// Sorts `words` in byte order and drops duplicates: the order of a list built from a word set.
void SortUnique(std::vector<std::string>* words);

}  // namespace vb
