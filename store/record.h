// One record of a word-list file and the byte order of words: what every reader and writer of
// the store shares.
//
// Record n starts at byte 25 * n: one length byte, then 24 character bytes of which the first
// `length` belong to the word; a writer zeroes the rest. A record whose length byte exceeds 24
// is read as its 24 character bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vb {

constexpr int kRecordSize = 25;
constexpr int kMaxWordLength = 24;

// One record of a word-list file.
struct TvarWord {
  std::uint8_t length = 0;
  char chars[kMaxWordLength] = {};
};

// The record for `word`, cut to 24 characters, the unused bytes zero.
TvarWord MakeRecord(const std::string& word);
// The record's word: its first min(length, 24) characters.
std::string RecordWord(const TvarWord& record);
// The word of the 25-byte record stored at `bytes`.
std::string RecordWord(const char* bytes);

// Byte order: < 0, 0 or > 0 as a sorts before, equals or sorts after b (unsigned bytes, the
// first difference decides, a proper prefix first).
int CompareWords(const std::string& a, const std::string& b);
// CompareWords(a, b) < 0: the ordering predicate of byte order.
bool SortsBefore(const std::string& a, const std::string& b);
// Sorts `words` in byte order and drops duplicates: the order of a list built from a word set.
void SortUnique(std::vector<std::string>* words);
// 'A'..'Z' become 'a'..'z'; every other byte, Cyrillic included, is unchanged.
std::string AsciiLower(const std::string& text);

}  // namespace vb
