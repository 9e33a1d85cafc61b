// The benchmark's data, made from the expanded Russian dictionary (code page 1251 records): a
// list of 1,000,000 of its words spread evenly over it, subsets of 10,000 and 100,000 spread
// evenly over that list, and misspelled queries made from real words that none of the lists
// holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vb::bench {

struct BenchList {
  int64_t size = 0;
  std::string path;
  // Words the list holds, drawn at random.
  std::vector<std::string> present;
};

struct BenchData {
  std::string folder;
  std::vector<BenchList> lists;  // smallest first; the last is the full list
  // Eight-letter lower-case words: a real word left out of the lists with one letter changed,
  // so that the dictionary does not hold it either.
  std::vector<std::string> queries;
  // The same with the first letter capitalised.
  std::vector<std::string> capital_queries;

  const BenchList& full() const { return lists.back(); }
};

// Reads `dictionary` and writes the lists into `folder` (which must exist). Throws
// std::runtime_error when the dictionary is missing or holds too few words.
BenchData MakeBenchData(const std::string& dictionary, const std::string& folder);

// Code page 1251 text as UTF-8, for the peers.
std::string Cp1251ToUtf8(const std::string& text);

}  // namespace vb::bench
