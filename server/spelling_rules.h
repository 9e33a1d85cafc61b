// The spelling rules: whether lists hold a word, and the suggestions for one, on single-byte
// text of the ANSI code page over paths already chosen. They keep no state; every list is
// opened, read and closed through the Env given, so a rule answers for the files it was handed
// and for nothing else. The spelling object answers its members through them, and so does the
// word-list tool.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "custom_slots.h"
#include "env.h"

namespace vb {

// True when the list `main` or, in order, one of `customs` holds `word` (FindWord with
// `ignore_case`); a word that starts with a capital (StartsWithCapital) also counts in its form
// with the first letter lowered, which is tried first in each list. The walk over `customs`
// ends at the first path of fewer than 2 characters (ConsultedLists). Like FindWord it never throws
// for a file step: a list that cannot be opened, sized or read holds nothing.
bool ListsHold(const std::string& word, const std::string& main,
               const std::vector<std::string>& customs, bool ignore_case, Env& env);

// "" for a query of fewer than 2 characters (no list is opened). Otherwise the similar words of
// `main` (CollectSimilarWords), in file order when `customs` is null; else followed by those of
// each of *customs in order, the visit ending before a path of exactly one space (ConsultedLists),
// and the whole
// put through NormalizeSuggestionList. Throws Failure as CollectSimilarWords does, for any of
// the lists.
std::string Suggestions(const std::string& query, const std::string& main,
                        const std::vector<std::string>* customs, bool ignore_case, Env& env);

// The words of the list at `path`, in file order, joined by ", ", whose positional score
// against `query` exceeds 70: the number of positions holding the same byte, times 100,
// divided by the longer length (integer division). When the query starts with a capital, every
// word is capitalised first (by the system's casing, as CapitalizeFirst) and compared and listed
// that way; a word equal to the query is never listed. `ignoreCase` has no effect. The list is
// read in blocks of whole records, a large one by several threads at once
// (CollectPositionalMatches). A list that cannot be opened gives ""; a failed read ends the scan
// and keeps what was collected. Throws Failure when the size cannot be learnt or the close fails.
// The query must not be empty.
std::string CollectSimilarWords(const std::string& query, const std::string& path, bool ignoreCase,
                                Env& env);

// The items of a suggestion text: `list` split at each ", ", as the text holds them (an empty
// item between two separators included; "" and a text's trailing separator give none).
std::vector<std::string> SplitSuggestionList(const std::string& list);

// Splits `list` into its items (SplitSuggestionList) cut to 24 characters, keeps the first of equal
// items and turns the others into the blank " ", sorts all of them in byte order and joins them
// again: a blank adds nothing, every other item is followed by ", " unless it is the last item.
std::string NormalizeSuggestionList(const std::string& list);

}  // namespace vb
