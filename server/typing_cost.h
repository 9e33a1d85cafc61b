// The cost of the typing edits that turn an intended word into what was typed. Single-byte text
// in the ANSI code page (code page 1251 for Russian).
#pragma once

#include <cstddef>
#include <string>

#include "record.h"

namespace vb {

struct TypingTables;  // the costs of letters and groups for each other, which keys touch

// The longest word that can be two edits from a word a record holds: no longer query can be
// suggested for.
constexpr size_t kLongestQuery = kMaxWordLength + 2;

// In hundredths of a plain edit (a letter replaced, left out or added, two neighbours swapped),
// the cheapest way; adjacent swaps included. The slips people make often cost less than a
// plain edit: a letter in the other case, a letter of a pair that sounds alike, a neighbouring
// key, two neighbours swapped, a letter typed two places early or late (boaut), one of a double
// left out, a letter doubled, a group of letters for another that spells the same sound (ph/f,
// тс/ц; typing_cost.cpp holds the tables and why). Letters are compared through the system's
// lowering (SystemLower), so the layouts and pairs hold for capitals too. Texts longer than
// kLongestQuery bytes are compared on their first kLongestQuery.
class TypingCost {
 public:
  TypingCost();
  // With `slips`, also the number of slips of that cheapest way (the fewest where several are
  // as cheap): a group of letters for another that spells its sound is one.
  int operator()(const std::string& typed, const std::string& intended, int* slips = nullptr) const;

 private:
  int Replace(unsigned char typed, unsigned char intended) const;
  int Add(unsigned char added, unsigned char before, unsigned char after) const;
  int Drop(unsigned char dropped, unsigned char before, unsigned char after) const;

  const TypingTables* tables_;  // built once, shared by every TypingCost
  unsigned char lower_[256];
};

}  // namespace vb
