#include "suggestion_prices.h"

#include <algorithm>
#include <limits>

#include "rank_file.h"
#include "record.h"
#include "sound_key.h"

namespace vb {
namespace {

// A word that sounds as what was typed is a likely meaning however it is spelt: the writer put
// down what they heard. By an English key, which holds the consonants only, its slips cost
// half, on top of what trusting the key costs, so that the key helps a word of several slips
// and changes nothing for one of a single slip (a plain edit would cost more alike than not:
// 60 + 100 / 2). A Russian key holds the vowels too and says more: two thirds of the slips.
constexpr int kSoundTrust = 60;
constexpr int kSoundShare = 2;
constexpr int kWholeSoundPart = 2, kWholeSoundOf = 3;
// A hyphen left out of a word written with one (где-то) is a character left out. Two words run
// together are a space left out, but the writer must also have meant two words where one was
// asked for, which is rarer than a word: as dear as a plain edit. A part of two letters joins
// another too easily to be trusted as much: most words of a language with endings are a shorter
// word and an ending of two letters that some list holds as a word. A part of one letter is one
// of the few words of one letter (SplitsOf), which people run into the next word most of all
// (a lot, вобщем, ксожалению).
constexpr int kHyphenLeftOut = 35;
constexpr int kJoined = 100;
constexpr int kShortPart = 30;
constexpr size_t kShortPartLength = 2;
constexpr int kJointLetter = 40;  // one of two equal letters at the joint, as a letter doubled
// How common a word is counts as a fraction of an edit for each step from the commonest words
// to the rarest of the tiers (kRarest), and one step more for a word the tiers do not hold: a
// common word is what a writer more likely meant, but a cheaper slip still wins.
constexpr int kCommonnessStep = 12;

}  // namespace

SoundMatch MatchOf(const std::string& query_key, const std::string& word_key) {
  if (query_key.empty() || query_key != word_key) return SoundMatch::kNone;
  return KeyHoldsVowels(query_key) ? SoundMatch::kWhole : SoundMatch::kConsonants;
}

int WordCost(int typing, int edits, SoundMatch sound) {
  const int slips = typing + (edits >= 2 ? kSecondEdit : 0);
  switch (sound) {
    case SoundMatch::kConsonants:
      return std::min(slips, kSoundTrust + slips / kSoundShare);
    case SoundMatch::kWhole:
      return slips * kWholeSoundPart / kWholeSoundOf;
    default:
      return slips;
  }
}

int SplitCost(const WordSplit& split) {
  if (split.Hyphenated()) return kHyphenLeftOut + (split.letter_left_out ? kJointLetter : 0);
  int cost = kJoined + (split.letter_left_out ? kJointLetter : 0);
  for (const std::string* part : {&split.left, &split.right})
    if (part->size() == kShortPartLength) cost += kShortPart;
  return cost;
}

int CommonnessCost(int commonness) {
  return kCommonnessStep * ((commonness == 0 ? kRarest + 1 : commonness) - 1);
}

void Pool::Add(const std::string& text, int cost, bool two_words) {
  auto at = best_.find(text);
  if (at == best_.end())
    best_.emplace(text, std::make_pair(cost, two_words));
  else
    at->second.first = std::min(at->second.first, cost);
}

int Pool::PriceOf(size_t count) const {
  if (count == 0 || best_.size() < count) return std::numeric_limits<int>::max();
  std::vector<int> prices;
  for (const auto& entry : best_) prices.push_back(entry.second.first);
  std::nth_element(prices.begin(), prices.begin() + (count - 1), prices.end());
  return prices[count - 1];
}

std::vector<std::string> Pool::Best(size_t count) const {
  std::vector<std::pair<std::pair<int, bool>, std::string>> all;
  for (const auto& [text, price] : best_) all.emplace_back(price, text);
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return CompareWords(a.second, b.second) < 0;
  });
  std::vector<std::string> words;
  for (size_t i = 0; i < all.size() && i < count; ++i) words.push_back(all[i].second);
  return words;
}

}  // namespace vb
