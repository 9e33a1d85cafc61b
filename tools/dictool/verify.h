// The word-list tool's `verify`: what is wrong with the bytes of a list file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vb {

// One fault, at the record numbered from 1 (record n starts at byte 25 * (n - 1)); record 0
// stands for the file as a whole (its incomplete tail).
struct ListProblem {
  int64_t record;
  std::string what;  // in words, the words themselves as UTF-8
};

struct ListReport {
  int64_t records = 0;     // whole records
  int64_t tail_bytes = 0;  // bytes of an incomplete last record
  int64_t problem_count = 0;
  std::vector<ListProblem> problems;  // the first `kept` of them, in file order
};

// Checks every record of the list whose bytes are `bytes`: a length byte of at most 24, zero
// bytes after the word, each word sorting after the one before it in byte order (an equal word
// is reported as a duplicate instead), and no incomplete last record. Keeps the first `kept`
// problems and counts all of them.
ListReport VerifyList(const std::string& bytes, size_t kept);

}  // namespace vb
