#include "ranked_suggestions.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>

#include "edit_scan.h"
#include "letter_case.h"
#include "rank_file.h"
#include "rank_rebuild.h"
#include "record.h"
#include "sound_key.h"
#include "typing_cost.h"
#include "word_batch.h"
#include "word_splits.h"

namespace vb {
namespace {

// A word of this many characters or more may be two edits from what was meant; a shorter one
// would be mostly rewritten.
constexpr size_t kTwoEditLength = 5;

// The costs are in hundredths of a plain edit, as TypingCost's.
//
// A word that sounds as what was typed is a likely meaning however it is spelt: the writer put
// down what they heard. By an English key, which holds the consonants only, its slips cost
// half, on top of what trusting the key costs, so that the key helps a word of several slips
// and changes nothing for one of a single slip (a plain edit would cost more alike than not:
// 60 + 100 / 2). A Russian key holds the vowels too and says more: two thirds of the slips.
constexpr int kSoundTrust = 60;
constexpr int kSoundShare = 2;
constexpr int kWholeSoundPart = 2, kWholeSoundOf = 3;
// Each edit past the first is a second slip in the same word, which is rarer than one however
// cheap the slips are: without this, two cheap slips would outrank one plain one.
constexpr int kSecondEdit = 60;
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
// The candidates kept from the scan before commonness reorders them: enough that a word one
// cheap edit further away but far more common can still rise into the answer.
constexpr size_t kKeptPerAnswer = 4;
constexpr size_t kKeptAtLeast = 20;
constexpr int kSlipsTheSoundVouchesFor = 2;
// A query of three or four letters is also looked for in its other orders; as two swaps.
constexpr size_t kShortestScramble = 3;
constexpr int kScrambled = 60;
// At most this many words of the query's sound: the commonest first.
constexpr size_t kMostSoundAlike = 32;
// A writer who hears a sound that the word's key has not (lawable: laughable, thoruffgoing:
// thoroughgoing) writes a key one sound longer than the word's: the
// query's key with one sound left out, but the first (how a word begins is seldom mistaken),
// finds it; the commonest few of each such key, for a key of at least four sounds (a shorter
// one left shorter says too little). Such a word is priced by its slips alone, with a third
// slip's charge from its third on: the sound vouches for nothing.
constexpr size_t kMostOneSoundShort = 8;
constexpr size_t kShortestKeyToShorten = 4;

// The query's key with one sound but the first left out, each once.
std::vector<std::string> KeysOneSoundShort(const std::string& key) {
  std::vector<std::string> keys;
  if (key.size() < kShortestKeyToShorten) return keys;
  for (size_t i = 1; i < key.size(); ++i) {
    std::string k = key.substr(0, i) + key.substr(i + 1);
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  }
  return keys;
}

// The scan keeps the cheapest words by the price they will have, so that the cut at `keep`
// falls where the ranking's own would.
class ScanCost : public EditCost {
 public:
  explicit ScanCost(const std::string& key) : key_(key) {}
  // A group of letters written for another of its sound (ph for f) is one slip, however many
  // edits it takes: the fewer of the two counts.
  int Cost(const std::string& query, const std::string& word, int edits) const override {
    int slips = 0;
    const int typing = cost_(query, word, &slips);
    return WordCost(typing, std::min(edits, slips), MatchOf(key_, SoundKey(word)));
  }

 private:
  TypingCost cost_;
  const std::string& key_;
};

int CommonnessCost(int commonness) {
  return kCommonnessStep * ((commonness == 0 ? kRarest + 1 : commonness) - 1);
}

// The candidates of all lists: each answer text once, at its lowest cost. At equal cost a word
// goes before two words run together, the likelier reading of what was typed, then byte order.
class Pool {
 public:
  void Add(const std::string& text, int cost, bool two_words = false) {
    auto at = best_.find(text);
    if (at == best_.end())
      best_.emplace(text, std::make_pair(cost, two_words));
    else
      at->second.first = std::min(at->second.first, cost);
  }
  // The price of the answer that would come `count`-th now, or INT_MAX when fewer are known.
  int PriceOf(size_t count) const {
    if (count == 0 || best_.size() < count) return std::numeric_limits<int>::max();
    std::vector<int> prices;
    for (const auto& entry : best_) prices.push_back(entry.second.first);
    std::nth_element(prices.begin(), prices.begin() + (count - 1), prices.end());
    return prices[count - 1];
  }
  std::vector<std::string> Best(size_t count) const {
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

 private:
  std::map<std::string, std::pair<int, bool>> best_;
};

// Scans one list and adds its candidates: the words of one and two edits, and, with a rank file
// that belongs to the list as it is, the words of the query's sound and how common each is. A
// rank file made for another state of the list is made again, once (RefreshRankFile), and the
// list scanned again with it. True when the list was ranked with a rank file that knows
// commonness.
bool AddListCandidates(const std::string& path, OpenList& list, const std::string& query,
                       int max_edits, const unsigned char* first, const ScanCost& cost,
                       size_t max_count, size_t keep, const std::string& key, Env& env, Pool* pool,
                       bool refreshed = false) {
  std::unique_ptr<RankFile> rank = RankFile::Open(path, env);
  EditScan scan(query, max_edits, first, cost, keep);
  const std::vector<std::string> short_keys = KeysOneSoundShort(key);
  if (rank) {
    std::vector<int64_t> alike = rank->SoundAlike(key, kMostSoundAlike);
    for (const std::string& k : short_keys) {
      const std::vector<int64_t> more = rank->SoundAlike(k, kMostOneSoundShort);
      alike.insert(alike.end(), more.begin(), more.end());
    }
    std::sort(alike.begin(), alike.end());
    alike.erase(std::unique(alike.begin(), alike.end()), alike.end());
    scan.Want(std::move(alike));
  }
  EditMatches found = CollectEditMatches(env, *list.file, list.count, scan);
  const bool ranked = rank && rank->BelongsTo(found.read, found.fingerprint);
  if (rank && !ranked && !refreshed) {
    rank.reset();
    if (RefreshRankFile(path, found.read, found.fingerprint, env))
      return AddListCandidates(path, list, query, max_edits, first, cost, max_count, keep, key, env,
                               pool, true);
  }
  std::vector<EditMatch> candidates = found.one_edit;
  candidates.insert(candidates.end(), found.two_edits.begin(), found.two_edits.end());
  if (ranked) {
    const TypingCost typing;
    for (EditMatch& stored : found.wanted) {
      if (!stored.word.empty() && first != nullptr)
        stored.word[0] = static_cast<char>(first[static_cast<unsigned char>(stored.word[0])]);
      if (stored.word.empty() || stored.word.size() > kLongestQuery) continue;
      const std::string stored_key = SoundKey(stored.word);
      const bool alike = stored_key == key;
      if (!alike && std::find(short_keys.begin(), short_keys.end(), stored_key) == short_keys.end())
        continue;
      int slips = 0;
      const int price = typing(query, stored.word, &slips);
      stored.edits = -1;  // not counted: the sound decides
      if (alike)          // the sound vouches for two slips (a double left out twice: comited)
        stored.cost = WordCost(price, slips > kSlipsTheSoundVouchesFor ? 2 : 1, MatchOf(key, key));
      else
        stored.cost =
            WordCost(price, slips >= 2 ? 2 : 1, SoundMatch::kNone) + (slips > 2 ? kSecondEdit : 0);
      candidates.push_back(stored);
    }
  }
  if (!(ranked && rank->knows_commonness())) {
    for (const EditMatch& c : candidates) pool->Add(c.word, c.cost);
    return false;
  }
  // Commonness adds at most CommonnessCost(0): a candidate dearer than that beyond the
  // max_count-th cheapest of this list cannot rank, and its commonness is not read.
  std::sort(candidates.begin(), candidates.end(), EditMatchBefore);
  if (candidates.size() > max_count) {
    const int bound = candidates[max_count - 1].cost + CommonnessCost(0);
    candidates.erase(std::find_if(candidates.begin(), candidates.end(),
                                  [bound](const EditMatch& c) { return c.cost > bound; }),
                     candidates.end());
  }
  std::vector<int64_t> records;
  for (const EditMatch& c : candidates) records.push_back(c.record);
  const std::vector<int> commonness = rank->Commonness(records);
  for (size_t i = 0; i < candidates.size(); ++i)
    pool->Add(candidates[i].word, candidates[i].cost + CommonnessCost(commonness[i]));
  return true;
}

// The words of `words` that one of the lists holds.
std::unordered_set<std::string> Listed(std::vector<std::string> words,
                                       std::vector<OpenList>& lists) {
  std::unordered_set<std::string> listed;
  SortUnique(&words);
  if (words.empty()) return listed;
  for (OpenList& list : lists) {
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

// A short query with its letters in another order, where the lists hold it: the right keys
// pressed in the wrong order (tyhe, fomr, hvea), which for a word this short is two edits or
// more and beyond the scan's one. Priced as two swaps, or its slips where they are cheaper.
void AddScrambles(const std::string& query, std::vector<OpenList>& lists, const std::string& key,
                  Pool* pool) {
  if (query.size() < kShortestScramble || query.size() >= kTwoEditLength) return;
  std::string letters = query;
  std::sort(letters.begin(), letters.end());
  std::vector<std::string> orders;
  do {
    if (!SameOrOneSwap(query, letters)) orders.push_back(letters);
  } while (std::next_permutation(letters.begin(), letters.end()));
  if (orders.empty()) return;
  const TypingCost typing;
  for (const std::string& word : Listed(orders, lists))
    pool->Add(word,
              WordCost(std::min(typing(query, word), kScrambled), 2, MatchOf(key, SoundKey(word))));
}

// The price of each pair: SplitCost, and, where the lists at `known` (whose rank files know
// commonness) tell it, the commonness of its rarer part, as a word pays its own: a pair is as
// likely a meaning as its rarer word is (a lot, in fact, as well: none). A part takes the
// commonest value any of the lists gives it; one of none is a word of none of the tiers, or,
// when some of the lists at `paths` know no commonness, a word such a list may hold, which pays
// nothing, as their words do.
std::vector<int> PairCosts(const std::vector<WordSplit>& pairs,
                           const std::vector<std::string>& paths,
                           const std::vector<std::string>& known, Env& env) {
  std::vector<int> costs;
  for (const WordSplit& s : pairs) costs.push_back(SplitCost(s));
  if (known.empty() || pairs.empty()) return costs;
  std::vector<std::string> parts;
  for (const WordSplit& s : pairs) parts.insert(parts.end(), {s.left, s.right});
  std::vector<int> best(parts.size(), 0);
  for (const std::string& path : known) {
    std::unique_ptr<RankFile> rank = RankFile::Open(path, env);
    if (!rank) continue;
    const std::vector<int> values = rank->CommonnessOfWords(parts);
    for (size_t i = 0; i < parts.size(); ++i)
      if (values[i] != 0 && (best[i] == 0 || values[i] < best[i])) best[i] = values[i];
  }
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].Hyphenated()) continue;
    int rarer = 0;
    for (const int value : {best[2 * i], best[2 * i + 1]})
      if (value != 0 || known.size() == paths.size())
        rarer = std::max(rarer, CommonnessCost(value));
    costs[i] += rarer;
  }
  return costs;
}

// The query as two words run together, where the lists hold both; `lists`, those at `paths`
// opened; `known`, the paths of those whose rank files know commonness.
void AddSplits(const std::string& query, std::vector<OpenList>& lists,
               const std::vector<std::string>& paths, const std::vector<std::string>& known,
               size_t max_count, Env& env, Pool* pool) {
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
  const std::vector<int> costs = PairCosts(pairs, paths, known, env);
  for (size_t i = 0; i < pairs.size(); ++i) pool->Add(pairs[i].Text(), costs[i], true);
}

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

std::vector<std::string> RankedSuggestions(const std::string& word,
                                           const std::vector<std::string>& paths, size_t max_count,
                                           Env& env) {
  if (word.empty() || max_count == 0 || word.size() > kLongestQuery) return {};

  size_t capitals = 0, smalls = 0;
  for (char c : word) {
    capitals += IsCapital(static_cast<unsigned char>(c));
    smalls += IsSmall(static_cast<unsigned char>(c));
  }
  const bool all_capitals = capitals >= 2 && smalls == 0;
  const bool capitalised = !all_capitals && IsCapital(static_cast<unsigned char>(word[0]));

  std::string query = word;
  if (all_capitals)
    for (char& c : query) c = static_cast<char>(SystemLower(static_cast<unsigned char>(c)));
  else if (capitalised)
    query[0] = static_cast<char>(SystemLower(static_cast<unsigned char>(query[0])));
  unsigned char lowered[256];
  for (int c = 0; c < 256; ++c) lowered[c] = SystemLower(static_cast<unsigned char>(c));
  const unsigned char* first = all_capitals || capitalised ? lowered : nullptr;

  const int max_edits = query.size() >= kTwoEditLength ? 2 : 1;
  const size_t keep = std::max(kKeptAtLeast, kKeptPerAnswer * max_count);
  const std::string key = SoundKey(query);
  const ScanCost cost(key);
  Pool pool;
  std::vector<OpenList> lists(paths.size());
  std::vector<std::string> known;  // the lists ranked with commonness
  for (size_t i = 0; i < paths.size(); ++i) {
    // Opened once for its scan and the look-ups of short and run-together words.
    OpenList& list = lists[i] = OpenForLookUps(paths[i], env);
    if (list.file && AddListCandidates(paths[i], list, query, max_edits, first, cost, max_count,
                                       keep, key, env, &pool))
      known.push_back(paths[i]);
  }
  AddScrambles(query, lists, key, &pool);
  AddSplits(query, lists, paths, known, max_count, env, &pool);
  for (OpenList& list : lists)
    if (list.file) ThrowIfFailed(list.file->Close());

  std::vector<std::string> answer;
  std::unordered_set<std::string> given;
  for (std::string text : pool.Best(keep)) {
    if (all_capitals)
      for (char& c : text) c = static_cast<char>(SystemUpper(static_cast<unsigned char>(c)));
    else if (capitalised)
      text[0] = static_cast<char>(SystemUpper(static_cast<unsigned char>(text[0])));
    if (given.insert(text).second) answer.push_back(std::move(text));
    if (answer.size() == max_count) break;
  }
  return answer;
}

}  // namespace vb
