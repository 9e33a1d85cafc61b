// The suggestion scan of one list step by step, as first written: the reference that the tests
// hold the fast scan to, and the benchmark's same-hits check on the real list.
#pragma once

#include <algorithm>
#include <fstream>
#include <string>

#include "letter_case.h"

// Every whole record of the list at `path` in file order, one read of 25 bytes each; a
// capitalised query compares and lists every word capitalised and cut to 24 characters; the
// query itself is skipped; a word qualifies when matches * 100 / the longer length exceeds 70.
// A list that cannot be opened gives "".
inline std::string ScanDirectly(const std::string& query, const std::string& path) {
  std::string result;
  std::ifstream in(path, std::ios::binary);
  const bool capital = vb::StartsWithCapital(query);
  char record[25];
  while (in.read(record, sizeof record)) {
    std::string word(record + 1, std::min<size_t>(static_cast<unsigned char>(record[0]), 24));
    if (capital) word = vb::CapitalizeFirst(word).substr(0, 24);
    if (word == query) continue;
    size_t matches = 0;
    for (size_t i = 0; i < word.size() && i < query.size(); ++i) matches += word[i] == query[i];
    const size_t longer = std::max(word.size(), query.size());
    if (longer == 0 || matches * 100 / longer <= 70) continue;
    if (result.size() >= 2) result += ", ";
    result += word;
  }
  return result;
}
