#include "looked_up_candidates.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "irregular_past.h"
#include "record.h"
#include "sound_key.h"
#include "typing_cost.h"
#include "word_splits.h"

namespace vb {
namespace {

// A query of three or four letters is also looked for in its other orders; as two swaps.
constexpr size_t kShortestScramble = 3;
constexpr int kScrambled = 60;
// An irregular verb's past for the regular one written (teached: taught) is one slip of a writer
// who knows the verb, as dear as a letter left out and a little more: likelier than most words
// two letters away. Its participle, where another word, a little dearer.
constexpr int kIrregularPast = 40;
constexpr int kParticiple = 10;

// The words of `words` that one of the lists holds.
std::unordered_set<std::string> Listed(std::vector<std::string> words,
                                       std::vector<ScannedList>& lists) {
  std::unordered_set<std::string> listed;
  SortUnique(&words);
  if (words.empty()) return listed;
  for (ScannedList& scanned : lists) {
    const OpenList& list = scanned.list;
    if (!list.file) continue;
    const std::vector<bool> found = FindWords(words, *list.file, list.count, false);
    for (size_t i = 0; i < words.size(); ++i)
      if (found[i]) listed.insert(words[i]);
  }
  return listed;
}

// Whether `b`, of the letters of `a`, is `a` or `a` with two neighbours swapped.
bool SameOrOneSwap(const std::string& a, const std::string& b) {
  size_t first = 0;
  while (first < a.size() && a[first] == b[first]) ++first;
  if (first == a.size()) return true;
  return first + 1 < a.size() && a[first] == b[first + 1] && a[first + 1] == b[first] &&
         a.compare(first + 2, std::string::npos, b, first + 2, std::string::npos) == 0;
}

// The price of each pair (AddSplits).
std::vector<int> PairCosts(const std::vector<WordSplit>& pairs, std::vector<ScannedList>& lists) {
  std::vector<int> costs;
  for (const WordSplit& s : pairs) costs.push_back(SplitCost(s));
  const size_t known = static_cast<size_t>(std::count_if(
      lists.begin(), lists.end(), [](const ScannedList& l) { return l.rank != nullptr; }));
  if (known == 0 || pairs.empty()) return costs;
  std::vector<std::string> parts;
  for (const WordSplit& s : pairs) parts.insert(parts.end(), {s.left, s.right});
  std::vector<int> best(parts.size(), 0);
  for (ScannedList& scanned : lists) {
    if (!scanned.rank) continue;
    const std::vector<int> values = scanned.rank->CommonnessOfWords(parts);
    for (size_t i = 0; i < parts.size(); ++i)
      if (values[i] != 0 && (best[i] == 0 || values[i] < best[i])) best[i] = values[i];
  }
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].Hyphenated()) continue;
    int rarer = 0;
    for (const int value : {best[2 * i], best[2 * i + 1]})
      if (value != 0 || known == lists.size()) rarer = std::max(rarer, CommonnessCost(value));
    costs[i] += rarer;
  }
  return costs;
}

}  // namespace

void AddScrambles(const std::string& query, int max_edits, std::vector<ScannedList>& lists,
                  const std::string& key, Pool* pool) {
  if (query.size() < kShortestScramble || max_edits > 1) return;
  std::string letters = query;
  std::sort(letters.begin(), letters.end());
  std::vector<std::string> orders;
  do {
    if (!SameOrOneSwap(query, letters)) orders.push_back(letters);
  } while (std::next_permutation(letters.begin(), letters.end()));
  if (orders.empty()) return;
  const TypingCost typing;
  for (const std::string& word : Listed(orders, lists)) {
    int slips = 0;
    const int price = typing(query, word, &slips);
    const SoundMatch sound = MatchOf(key, SoundKey(word));
    // A letter moved two places (tath: that) is one slip: its own price where it is cheaper.
    pool->Add(word, std::min(WordCost(std::min(price, kScrambled), 2, sound),
                             WordCost(price, slips, sound)));
  }
}

void AddIrregularPasts(const std::string& query, std::vector<ScannedList>& lists, Pool* pool) {
  const std::vector<std::string> pasts = IrregularPastsOf(query);
  if (pasts.empty()) return;
  std::vector<std::string> words = pasts;
  words.push_back(query);
  const std::unordered_set<std::string> listed = Listed(words, lists);
  if (listed.count(query)) return;  // a word of the lists as written (payed, digged)
  for (size_t i = 0; i < pasts.size(); ++i)
    if (listed.count(pasts[i])) pool->Add(pasts[i], kIrregularPast + (i == 0 ? 0 : kParticiple));
}

void AddSplits(const std::string& query, std::vector<ScannedList>& lists, size_t max_count,
               Pool* pool) {
  const std::vector<WordSplit> splits = SplitsOf(query);
  // No look-up when no pair could rank: max_count words already cost no more than the
  // cheapest, and a word goes before two at the same price.
  int cheapest = std::numeric_limits<int>::max();
  for (const WordSplit& s : splits) cheapest = std::min(cheapest, SplitCost(s));
  if (pool->PriceOf(max_count) <= cheapest) return;
  // The left parts first: all beginnings of the query, their searches share most of their
  // pages; then the right parts of those found, which may lie anywhere in a list.
  std::vector<std::string> lefts, rights;
  for (const WordSplit& s : splits) lefts.push_back(s.left);
  const std::unordered_set<std::string> left_listed = Listed(lefts, lists);
  for (const WordSplit& s : splits)
    if (left_listed.count(s.left)) rights.push_back(s.right);
  const std::unordered_set<std::string> right_listed = Listed(rights, lists);
  std::vector<WordSplit> pairs;
  for (const WordSplit& s : splits)
    if (left_listed.count(s.left) && right_listed.count(s.right)) pairs.push_back(s);
  const std::vector<int> costs = PairCosts(pairs, lists);
  for (size_t i = 0; i < pairs.size(); ++i) pool->Add(pairs[i].Text(), costs[i], true);
}

}  // namespace vb
