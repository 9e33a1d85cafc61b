// The suggestion scan's rule written out word by word: the reference that the block-reading
// scan is held to by the store fuzzer and the benchmark.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "letter_case.h"
#include "wordlist.h"

// True when `word` scores above 70 against `query`: the positions holding the same byte, times
// 100, divided by the longer length (integer division). `query` is not empty.
inline bool ScoresAbove70(const std::string& query, const std::string& word) {
  size_t matches = 0;
  for (size_t i = 0; i < std::min(query.size(), word.size()); ++i) matches += query[i] == word[i];
  return matches * 100 / std::max(query.size(), word.size()) > 70;
}

// The words of a list, in list order, that suggest themselves for `query`, joined by ", ": each
// word capitalised first when the query starts with a capital, the query itself never listed.
inline std::string SimilarWordsDirectly(const std::string& query,
                                        const std::vector<std::string>& words) {
  const bool capital = vb::StartsWithCapital(query);
  std::string result;
  for (std::string word : words) {
    if (capital) word = vb::CapitalizeFirst(word).substr(0, vb::kMaxWordLength);
    if (word == query || !ScoresAbove70(query, word)) continue;
    if (!result.empty()) result += ", ";
    result += word;
  }
  return result;
}
