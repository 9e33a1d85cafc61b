#include "ranked_suggestions.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>

#include "edit_scan.h"
#include "letter_case.h"
#include "looked_up_candidates.h"
#include "rank_file.h"
#include "rank_rebuild.h"
#include "sound_key.h"
#include "suggestion_prices.h"
#include "typing_cost.h"
#include "word_batch.h"

namespace vb {
namespace {

// A word of this many characters or more may be two edits from what was meant; a shorter one
// would be mostly rewritten.
constexpr size_t kTwoEditLength = 5;

// The candidates kept from the scan before commonness reorders them: enough that a word one
// cheap edit further away but far more common can still rise into the answer.
constexpr size_t kKeptPerAnswer = 4;
constexpr size_t kKeptAtLeast = 20;
constexpr int kSlipsTheSoundVouchesFor = 2;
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

// Scans one list and adds its candidates: the words of one and two edits, and, with a rank file
// that belongs to the list as it is, the words of the query's sound and how common each is. A
// rank file made for another state of the list is made again, once (RefreshRankFile), and the
// list scanned again with it. Hands on the rank file the list was ranked with when it knows
// commonness (after a refresh, the one made again), else null.
std::unique_ptr<RankFile> AddListCandidates(const std::string& path, OpenList& list,
                                            const std::string& query, int max_edits,
                                            const unsigned char* first, const ScanCost& cost,
                                            size_t max_count, size_t keep, const std::string& key,
                                            Env& env, Pool* pool, bool refreshed = false) {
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
    rank.reset();  // let go before the new one takes its place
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
    return nullptr;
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
  return rank;
}

}  // namespace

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
  std::vector<ScannedList> lists(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    // Opened once for its scan and the look-ups of short and run-together words, and its rank
    // file once for the scan and the commonness of a pair's parts.
    ScannedList& scanned = lists[i];
    scanned.list = OpenForLookUps(paths[i], env);
    if (scanned.list.file)
      scanned.rank = AddListCandidates(paths[i], scanned.list, query, max_edits, first, cost,
                                       max_count, keep, key, env, &pool);
  }
  AddScrambles(query, max_edits, lists, key, &pool);
  AddIrregularPasts(query, lists, &pool);
  AddSplits(query, lists, max_count, &pool);
  for (ScannedList& scanned : lists) {
    scanned.rank.reset();  // read only: closed as it is let go
    if (scanned.list.file) ThrowIfFailed(scanned.list.file->Close());
  }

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
