// The cost of the typing edits that turn an intended word into what was typed. Single-byte text
// in the ANSI code page (code page 1251 for Russian).
#pragma once

#include <cstddef>
#include <string>

#include "record.h"

namespace vb {

// The longest word that can be two edits from a word a record holds: no longer query can be
// suggested for.
constexpr size_t kLongestQuery = kMaxWordLength + 2;

// In hundredths of a plain edit (a letter replaced, left out or added, two neighbours swapped),
// the cheapest way; adjacent swaps included. The slips people make often cost less than a
// plain edit: a letter in the other case, a letter of a pair that sounds alike, a neighbouring
// key, two neighbours swapped, one of a double left out, a letter doubled (typing_cost.cpp
// holds the table and why). Letters are compared through the system's lowering (SystemLower), so
// the layouts and pairs hold for capitals too. Texts longer than kLongestQuery bytes are compared
// on their first kLongestQuery.
class TypingCost {
 public:
  TypingCost();
  int operator()(const std::string& typed, const std::string& intended) const;

 private:
  int Replace(unsigned char typed, unsigned char intended) const;
  int Add(unsigned char added, unsigned char before, unsigned char after) const;
  int Drop(unsigned char dropped, unsigned char before, unsigned char after) const;

  unsigned char lower_[256];
};

}  // namespace vb
