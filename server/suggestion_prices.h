// What the ranked suggestions (ranked_suggestions.h) price a candidate at, in hundredths of a
// plain edit as TypingCost's, and the pool that keeps each answer at its lowest price.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "word_splits.h"

namespace vb {

// Each edit past the first is a second slip in the same word, which is rarer than one however
// cheap the slips are: without this, two cheap slips would outrank one plain one.
constexpr int kSecondEdit = 60;

// What a word's sharing the query's sound key says: nothing when it does not share it (or the
// key is empty); some by an English key, which holds the consonants only; more by a Russian one,
// which holds the vowels too (KeyHoldsVowels).
enum class SoundMatch { kNone, kConsonants, kWhole };
SoundMatch MatchOf(const std::string& query_key, const std::string& word_key);

// The prices the ranking gives, before commonness: of a listed word whose slips TypingCost
// prices at `typing`, which `edits` edits (or fewer slips: a group of letters for another of its
// sound is one) turn into the query, alike in sound as `sound` says; and of two listed words run
// together. A word found by its sound alone counts as one edit up to two slips, as two beyond.
int WordCost(int typing, int edits, SoundMatch sound);
int SplitCost(const WordSplit& split);

// What a word of commonness `commonness` (rank_file.h: 1 the commonest to kRarest, 0 unknown)
// pays on top of its slips: nothing for the commonest, most for a word of no known commonness.
int CommonnessCost(int commonness);

// The candidates of all lists: each answer text once, at its lowest cost. At equal cost a word
// goes before two words run together, the likelier reading of what was typed, then byte order.
class Pool {
 public:
  void Add(const std::string& text, int cost, bool two_words = false);
  // The price of the answer that would come `count`-th now, or INT_MAX when fewer are known.
  int PriceOf(size_t count) const;
  // The first `count` answers in the order above.
  std::vector<std::string> Best(size_t count) const;

 private:
  std::map<std::string, std::pair<int, bool>> best_;
};

}  // namespace vb
