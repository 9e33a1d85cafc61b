#include "record.h"

#include <algorithm>
#include <cstring>

namespace vb {

TvarWord MakeRecord(const std::string& word) {
  TvarWord record;
  size_t n = std::min(word.size(), static_cast<size_t>(kMaxWordLength));
  record.length = static_cast<std::uint8_t>(n);
  std::memcpy(record.chars, word.data(), n);
  return record;
}

std::string RecordWord(const TvarWord& record) {
  return std::string(record.chars, std::min<size_t>(record.length, kMaxWordLength));
}

std::string RecordWord(const char* bytes) {
  const size_t length = static_cast<unsigned char>(bytes[0]);
  return std::string(bytes + 1, std::min<size_t>(length, kMaxWordLength));
}

bool SortsBefore(const std::string& a, const std::string& b) { return CompareWords(a, b) < 0; }

void SortUnique(std::vector<std::string>* words) {
  std::sort(words->begin(), words->end(), SortsBefore);
  words->erase(std::unique(words->begin(), words->end()), words->end());
}

int CompareWords(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);  // memcmp compares unsigned bytes
  if (c != 0) return c < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string AsciiLower(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace vb
