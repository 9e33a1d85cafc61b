#include "spelling_rules.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "letter_case.h"
#include "positional_scan.h"
#include "record.h"
#include "wordlist.h"

namespace vb {
namespace {

constexpr char kSeparator[] = ", ";

// The look-up of one list: a capitalised word also counts in its lowered form, which is tried
// first.
bool ListHolds(const std::string& word, bool capital, const std::string& path, bool ignore_case,
               Env& env) {
  if (capital && FindWord(LowercaseFirst(word), path, ignore_case, env)) return true;
  return FindWord(word, path, ignore_case, env);
}

}  // namespace

bool ListsHold(const std::string& word, const std::string& main,
               const std::vector<std::string>& customs, bool ignore_case, Env& env) {
  const bool capital = StartsWithCapital(word);
  for (const std::string& path : ConsultedLists(main, customs, SlotEnd::kShortSlot))
    if (ListHolds(word, capital, path, ignore_case, env)) return true;
  return false;
}

std::string Suggestions(const std::string& query, const std::string& main,
                        const std::vector<std::string>* customs, bool ignore_case, Env& env) {
  if (query.size() < 2) return std::string();
  std::string collected = CollectSimilarWords(query, main, ignore_case, env);
  if (customs == nullptr) return collected;
  const std::vector<std::string> lists = ConsultedLists(main, *customs, SlotEnd::kOneSpace);
  for (size_t i = 1; i < lists.size(); ++i) {
    const std::string contribution = CollectSimilarWords(query, lists[i], ignore_case, env);
    if (collected.size() < 3) {
      collected = contribution;
    } else if (!contribution.empty()) {
      collected += kSeparator;
      collected += contribution;
    }
  }
  return NormalizeSuggestionList(collected);
}

std::string CollectSimilarWords(const std::string& query, const std::string& path,
                                bool /*ignoreCase*/, Env& env) {
  const bool capital = StartsWithCapital(query);
  // Only a capitalised query reads the table.
  std::array<unsigned char, 256> upper{};
  if (capital) upper = SystemUpperTable();
  return CollectPositionalMatches(path, PositionalScan(query, capital, upper.data()), env);
}

std::vector<std::string> SplitSuggestionList(const std::string& list) {
  std::vector<std::string> items;
  for (size_t start = 0; start < list.size();) {
    const size_t end = list.find(kSeparator, start);
    const size_t stop = end == std::string::npos ? list.size() : end;
    items.push_back(list.substr(start, stop - start));
    start = end == std::string::npos ? list.size() : end + 2;
  }
  return items;
}

std::string NormalizeSuggestionList(const std::string& list) {
  std::vector<std::string> items = SplitSuggestionList(list);
  for (std::string& item : items)
    if (item.size() > static_cast<size_t>(kMaxWordLength)) item.resize(kMaxWordLength);
  // Every repeat of an item becomes a blank; then all of them stand in byte order.
  const std::string blank = " ";
  const size_t count = items.size();
  SortUnique(&items);
  const size_t distinct = items.size();
  items.insert(items.end(), count - distinct, blank);
  std::inplace_merge(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(distinct),
                     items.end(), SortsBefore);
  std::string result;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == blank) continue;
    result += items[i];
    if (i + 1 < items.size()) result += kSeparator;
  }
  return result;
}

}  // namespace vb
